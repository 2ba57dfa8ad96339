// SPDX-License-Identifier: GPL-3.0-or-later
// The class-teacher worksheet of both back ends over the rows of tests/db/cases/school-*: the pupil
// query with its class labels and Buddhist-era birth dates, the picker lists, picker keys that hold
// quotes, and the worksheet as a workbook reader sees it.
#include "core/backendtraits.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/datasets/pickerlists.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/export/workbookexport.h"
#include "tests/support/injectionkeys.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/workbookreader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using DataSets::SchoolPicker;

// Runs the school data set's queries on the seeded database of each back end and compares the
// rows, the statement text, the picker lists and the written workbook with fixed values. Every
// test row runs between init and cleanup, which start and end the module environment m_env that
// the helpers share. A connection to the case's database has to be made before MyConnection1 is
// used: pupils makes it itself, while tests that call pupilSql or loadPickerList directly call
// useCase first. Most checks start from firstSchool, whose class 4 is known to hold one pupil, and
// then change one key at a time.
Q_DECLARE_METATYPE(Backend)

namespace {

// The school pickers' lists are named queries of the data set's definition.
DataSets::DataSetDefinition schoolDefinition(Backend backend)
{
    return DataSets::definition(DataSets::DataSetId::School, backend);
}

// The values a user would pick before the worksheet is listed. Village matters to JHCIS only; for
// HOSxP it stays empty.
struct Keys
{
    QString village;
    QString school;
    QString schoolClass;
};

// The name is used twice: TestServer::caseParams finds the database by it, and worksheet reads
// expected-workbook.txt from the folder of the same name.
QString caseName(Backend backend)
{
    return backend == Backend::Hosxp ? u"school-hosxp"_s : u"school-jhcis"_s;
}

// The keys of class c in the first school of the seed rows.
Keys firstSchool(Backend backend, const QString &c)
{
    // HOSxP gets an empty village and must still find its pupils, whereas an empty village gives
    // no rows in JHCIS (see emptyKeysGiveNoRows).
    return {backend == Backend::Jhcis ? u"40010101"_s : QString(), u"1"_s, c};
}

// Collects one column in row order. NULL becomes "<null>", so that a missing value cannot pass for
// an empty string in a comparison.
QStringList column(const Db::ResultSet &rows, const QString &name)
{
    QStringList values;
    const int index = rows.requireColumn(name);
    for (qsizetype row = 0; row < rows.rowCount(); ++row)
        values << (rows.isNull(row, index) ? u"<null>"_s : rows.text(row, index));
    return values;
}

} // namespace

class TestSchool : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void classLabels_data();
    void classLabels();
    void pupilColumns_data();
    void pupilColumns();
    void emptyKeysGiveNoRows_data();
    void emptyKeysGiveNoRows();
    void keyWithQuotesStaysAValue_data();
    void keyWithQuotesStaysAValue();
    void hosxpPickerLists();
    void jhcisPickerLists();
    void pickerKeyWithQuotes_data();
    void pickerKeyWithQuotes();
    void worksheet_data();
    void worksheet();

private:
    void useCase(Backend backend);
    QString pupilSql(Backend backend, const Keys &keys);
    Db::ResultSet pupils(Backend backend, const Keys &keys);
};

void TestSchool::init()
{
    startModule();
}

void TestSchool::cleanup()
{
    // Whatever endModule returns must be an empty list, so a test row can still fail here after
    // its own checks have passed.
    QCOMPARE(endModule(), QStringList());
}

void TestSchool::useCase(Backend backend)
{
    m_env->connect(TestServer::caseParams(caseName(backend)));
}

// Builds the statement without running it. The query is built with MyConnection1, so the caller
// must have called useCase for the same back end.
QString TestSchool::pupilSql(Backend backend, const Keys &keys)
{
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::School, backend);
    return DataSets::querySql(definition, DataSets::QueryRole::List,
        {.village = keys.village, .school = keys.school, .schoolClass = keys.schoolClass}, m_env->module.MyConnection1);
}

// Connects to the back end's case on each call, so tests can ask for pupils of either back end
// without calling useCase first.
Db::ResultSet TestSchool::pupils(Backend backend, const Keys &keys)
{
    useCase(backend);
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::School, backend);
    return DataSets::runQuery(definition, DataSets::QueryRole::List,
        {.village = keys.village, .school = keys.school, .schoolClass = keys.schoolClass}, m_env->module.MyConnection1);
}

void TestSchool::classLabels_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("classNumber");
    QTest::addColumn<QString>("label");
    // Entry c - 1 is the label of class c: class 4 takes labels[3], "ป1", the first primary year.
    const QStringList labels {u"อ1"_s, u"อ2"_s, u"อ3"_s, u"ป1"_s, u"ป2"_s, u"ป3"_s, u"ป4"_s, u"ป5"_s, u"ป6"_s, u"ม1"_s,
        u"ม2"_s, u"ม3"_s, u"ม4"_s, u"ม5"_s, u"ม6"_s};
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const QByteArray name = backendTraits(backend).name.toLatin1();
        for (int c = 1; c <= 15; ++c)
            QTest::addRow("%s %d", name.constData(), c) << backend << QString::number(c) << labels[c - 1];
        // Numbers outside 1 to 15 share one label. 16 lies just past the last named class, and 99
        // lies far from it.
        for (const int outside : {16, 99})
            QTest::addRow("%s %d", name.constData(), outside) << backend << QString::number(outside) << u"ก่อนวัยเรียน"_s;
    }
}

void TestSchool::classLabels()
{
    QFETCH(Backend, backend);
    QFETCH(QString, classNumber);
    QFETCH(QString, label);
    const Db::ResultSet rows = pupils(backend, firstSchool(backend, classNumber));
    // Comparing the whole column with a list of one also proves that the class has exactly one
    // pupil in this school.
    QCOMPARE(column(rows, u"level_edu"_s), QStringList {label});
}

// The back ends differ in more than the unit code: the birth date column has another name, and
// JHCIS adds the school's name, its number and the village code.
void TestSchool::pupilColumns_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("unitCode");
    QTest::newRow("hosxp") << Backend::Hosxp
                           << QStringList {u"hospcode"_s, u"cid"_s, u"fname"_s, u"lname"_s, u"sex"_s, u"birth"_s,
                                  u"level_edu"_s, u"room"_s}
                           << u"birth"_s << u"07477"_s;
    QTest::newRow("jhcis") << Backend::Jhcis
                           << QStringList {u"hospcode"_s, u"cid"_s, u"fname"_s, u"lname"_s, u"sex"_s, u"birthday"_s,
                                  u"schoolname"_s, u"level_edu"_s, u"room"_s, u"schoolno"_s, u"villcode"_s}
                           << u"birthday"_s << u"03779"_s;
}

void TestSchool::pupilColumns()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, columns);
    QFETCH(QString, birth);
    QFETCH(QString, unitCode);

    const Db::ResultSet born = pupils(backend, firstSchool(backend, u"4"_s));
    QStringList names;
    for (const Db::Column &c : born.columns())
        names << c.name;
    // Compares names and order together, so a column added, dropped or moved in the query fails
    // here.
    QCOMPARE(names, columns);
    QCOMPARE(born.rowCount(), 1);
    // The year is Buddhist-era, 543 ahead of the Gregorian one: 5 March 2010 gives 2010 + 543 =
    // 2553.
    QCOMPARE(column(born, birth), QStringList {u"05/03/2553"_s});
    QCOMPARE(column(born, u"hospcode"_s), QStringList {unitCode});
    QCOMPARE(column(born, u"cid"_s), QStringList {u"1100100000004"_s});
    QCOMPARE(column(born, u"fname"_s), QStringList {u"นักเรียน4"_s});
    QCOMPARE(column(born, u"room"_s), QStringList {u"1"_s});

    const Db::ResultSet unknown = pupils(backend, firstSchool(backend, u"5"_s));
    // The one pupil of class 5 has no birth date. NULL has to come through as NULL and must not
    // turn into a date text or drop the row.
    QCOMPARE(column(unknown, birth), QStringList {u"<null>"_s});

    // The second school has two pupils in class 4, and none of the first school's.
    Keys second = firstSchool(backend, u"4"_s);
    second.school = u"2"_s;
    QStringList pupilNames = column(pupils(backend, second), u"fname"_s);
    // Sorted here so that the check does not depend on the order in which the query returns the
    // two pupils.
    pupilNames.sort();
    // The parentheses keep the commas inside the braces from being read as separate arguments of
    // the macro.
    QCOMPARE(pupilNames, (QStringList {u"วัด18"_s, u"วัด19"_s}));
}

// The column "which" says which key is emptied: 0 the village, 1 the school, 2 the class. The
// village is tried for JHCIS only, since HOSxP's keys have none to begin with.
void TestSchool::emptyKeysGiveNoRows_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("which");
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const QByteArray name = backendTraits(backend).name.toLatin1();
        QTest::addRow("%s no school", name.constData()) << backend << 1;
        QTest::addRow("%s no class", name.constData()) << backend << 2;
        if (backend == Backend::Jhcis)
            QTest::addRow("%s no village", name.constData()) << backend << 0;
    }
}

void TestSchool::emptyKeysGiveNoRows()
{
    QFETCH(Backend, backend);
    QFETCH(int, which);
    // These keys find one pupil as they stand (see pupilColumns), so a count of zero can only come
    // from the key emptied on the next line.
    Keys keys = firstSchool(backend, u"4"_s);
    (which == 0 ? keys.village : which == 1 ? keys.school : keys.schoolClass).clear();
    QCOMPARE(pupils(backend, keys).rowCount(), 0);
}

void TestSchool::keyWithQuotesStaysAValue_data()
{
    // The rows come from a helper shared with pickerKeyWithQuotes; both tests fetch the columns
    // backend and key from them.
    addInjectionKeyRows();
}

// Puts the awkward key in the place of village, school and class in turn. Each time the statement
// is compared with one built from a plain key and is then run on the server, so both the text and
// the server's reading of it are checked.
void TestSchool::keyWithQuotesStaysAValue()
{
    QFETCH(Backend, backend);
    QFETCH(QString, key);
    for (int which = 0; which < 3; ++which) {
        Keys keys = firstSchool(backend, u"4"_s);
        (which == 0 ? keys.village : which == 1 ? keys.school : keys.schoolClass) = key;
        // HOSxP has no village picker (hosxpPickerLists expects an AppError for it), so there is
        // no such key to try.
        if (which == 0 && backend == Backend::Hosxp)
            continue;
        useCase(backend);
        const QString sql = pupilSql(backend, keys);
        // The statement around the key is the same as with a plain key.
        Keys plain = keys;
        (which == 0 ? plain.village : which == 1 ? plain.school : plain.schoolClass) = u"KEY"_s;
        const QString escaped = m_env->module.MyConnection1.escape(key);
        // The key must be changed by escaping exactly when escapingChanges says so. Without this,
        // an escape that did nothing would go unnoticed, because the expected statement below is
        // built with the same function.
        QCOMPARE(escaped != key, escapingChanges(key));
        // The text replaced includes the double quotes around KEY. If the statement held the key
        // without them, nothing would be replaced and the comparison would fail.
        QCOMPARE(sql, pupilSql(backend, plain).replace(u"\"KEY\""_s, u'"' + escaped + u'"'));
        // The other keys do match a pupil, so a row here would mean that the server took part of
        // the key as a condition.
        QCOMPARE(m_env->module.MyConnection1.query(sql).rowCount(), 0);
    }
}

void TestSchool::hosxpPickerLists()
{
    useCase(Backend::Hosxp);
    const DataSets::DataSetDefinition hosxp = schoolDefinition(Backend::Hosxp);
    // Pairs the values a picker passes on (first) with the texts it shows (second), using the
    // column names that pickerColumns gives for HOSxP.
    const auto shown = [](SchoolPicker picker, const Db::ResultSet &rows) {
        const DataSets::PickerColumns names = DataSets::pickerColumns(picker, Backend::Hosxp);
        return QPair {column(rows, names.key), column(rows, names.shown)};
    };
    const auto schools
        = shown(SchoolPicker::School, DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::School));
    QCOMPARE(schools.first, (QStringList {u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(schools.second.front(), u"โรงเรียนบ้านหนองแวง"_s);

    const QStringList every
        = shown(SchoolPicker::SchoolClass, DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::SchoolClass))
              .first;
    // No school was passed at all, which gives the full class list. An empty school key is a
    // different case and gives no classes, as checked below.
    QCOMPARE(every.size(), 17);
    // Once a school is chosen: only the classes in which it has pupils.
    const auto second = shown(
        SchoolPicker::SchoolClass, DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::SchoolClass, u"2"_s));
    QCOMPARE(second.first, QStringList {u"4"_s});
    QCOMPARE(second.second, QStringList {u"ชั้น 4"_s});
    // School 3 is in the picker list above but has no pupils, so it offers no classes.
    QCOMPARE(DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::SchoolClass, u"3"_s).rowCount(), 0);
    QCOMPARE(DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::SchoolClass, QString()).rowCount(), 0);
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::loadPickerList(m_env->module, hosxp, SchoolPicker::Village));
}

void TestSchool::jhcisPickerLists()
{
    useCase(Backend::Jhcis);
    const DataSets::DataSetDefinition jhcis = schoolDefinition(Backend::Jhcis);
    const Db::ResultSet villages = DataSets::loadPickerList(m_env->module, jhcis, SchoolPicker::Village);
    QCOMPARE(column(villages, u"villcode"_s), (QStringList {u"40010101"_s, u"40010103"_s}));
    QCOMPARE(column(villages, u"villname"_s), (QStringList {u"บ้านหนองแวง"_s, u"บ้านโนนสะอาด"_s}));

    const Db::ResultSet schools = DataSets::loadPickerList(m_env->module, jhcis, SchoolPicker::School, u"40010101"_s);
    QCOMPARE(column(schools, u"schoolno"_s), (QStringList {u"1"_s, u"2"_s}));
    QCOMPARE(column(schools, u"schoolname"_s), (QStringList {u"โรงเรียนบ้านหนองแวง"_s, u"โรงเรียนวัดหนองแวง"_s}));
    // Village 40010102 is not in the village list above and has no schools. An empty village must
    // give none either, not the schools of all villages.
    QCOMPARE(DataSets::loadPickerList(m_env->module, jhcis, SchoolPicker::School, u"40010102"_s).rowCount(), 0);
    QCOMPARE(DataSets::loadPickerList(m_env->module, jhcis, SchoolPicker::School, QString()).rowCount(), 0);

    // Every class whatever the school.
    QCOMPARE(DataSets::loadPickerList(m_env->module, jhcis, SchoolPicker::SchoolClass, u"2"_s).rowCount(), 17);
}

void TestSchool::pickerKeyWithQuotes_data()
{
    addInjectionKeyRows();
}

// Uses the list that an earlier choice narrows: HOSxP's classes by school, JHCIS's schools by
// village. The JHCIS class list would not serve here, as it returns its 17 rows whatever the key.
void TestSchool::pickerKeyWithQuotes()
{
    QFETCH(Backend, backend);
    QFETCH(QString, key);
    useCase(backend);
    // The key is escaped on the connection the list runs on and sent between double quotes.
    const SchoolPicker picker = backend == Backend::Hosxp ? SchoolPicker::SchoolClass : SchoolPicker::School;
    QCOMPARE(DataSets::loadPickerList(m_env->module, schoolDefinition(backend), picker, key).rowCount(), 0);
}

void TestSchool::worksheet_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << Backend::Hosxp;
    QTest::newRow("jhcis") << Backend::Jhcis;
}

// Checks the definition's export settings first, then writes two pupils in reversed order and
// reads the saved file back. Reversing them lets the test tell the grid's order from the query's.
void TestSchool::worksheet()
{
    QFETCH(Backend, backend);
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::School, backend);
    QCOMPARE(definition.workbook.format, Export::WorkbookFormat::Xlsx);
    // The two prefixes differ only in the case of their letters, "For_School" against
    // "for_school", so the comparison must stay case-sensitive.
    QCOMPARE(definition.workbook.prefix,
        backend == Backend::Hosxp ? u"Eye_Examination_For_School_"_s : u"Eye_Examination_for_school_"_s);
    QCOMPARE(definition.queryTextFile,
        backend == Backend::Hosxp ? u"help/qry_hosxp_goal.txt"_s : u"help/qry_jhcis_goal.txt"_s);
    QVERIFY(definition.textExports.isEmpty());
    QVERIFY(!definition.dateRange);

    Keys keys = firstSchool(backend, u"4"_s);
    // The second school has two pupils in class 4, and it takes at least two to show a change of
    // order.
    keys.school = u"2"_s;
    const Db::ResultSet rows = pupils(backend, keys);
    QCOMPARE(rows.rowCount(), 2);
    // Typed as .xls, saved as .xlsx.
    const QString path = Export::workbookPath(m_env->dir.filePath(u"class.xls"_s), definition.workbook.format);
    QVERIFY(path.endsWith(u"class.xlsx"_s));
    // The list {1, 0} holds row indexes of the result in the order to write them: the second
    // pupil, then the first. The return value is the number of pupils written.
    QCOMPARE(Export::writeWorkbook(rows, {1, 0}, definition, path, definition.workbook.format), 2);

    const QJsonObject workbook = WorkbookReader::read(path);
    // A check that fails inside a helper returns from the helper only, so the test has to stop
    // here itself before it uses an unread workbook.
    if (QTest::currentTestFailed())
        return;
    const QJsonArray sheetRows = WorkbookReader::rows(workbook);
    // One row of captions and two pupils.
    QCOMPARE(sheetRows.size(), 3);
    // Row and column count from 0, and row 0 holds the captions. The range is not checked, so
    // callers must stay within the cells that were read.
    const auto cell = [&](int row, int c) { return sheetRows[row].toArray()[c].toObject(); };

    QFile expected(QStringLiteral(OCUMARA_TEST_CASES) + u'/' + caseName(backend) + u"/expected-workbook.txt"_s);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QStringList captions = QString::fromUtf8(expected.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(captions.size(), 12);
    QCOMPARE(WorkbookReader::texts(sheetRows[0].toArray()), captions);

    // In the grid's order (second pupil first), numbered by place in the result.
    QCOMPARE(cell(1, 0)[u"v"_s].toDouble(), 2.0);
    const QStringList names = column(rows, u"fname"_s);
    QCOMPARE(cell(1, 2)[u"v"_s].toString(), names[1]);
    QCOMPARE(cell(2, 2)[u"v"_s].toString(), names[0]);
    // toString gives an empty string for a JSON number, so this also proves that the citizen
    // number was saved as text.
    QCOMPARE(cell(1, 1)[u"v"_s].toString(), column(rows, u"cid"_s)[1]);
    // 31 December 2009 in the Buddhist era: 2009 + 543 = 2552.
    QCOMPARE(cell(1, 5)[u"v"_s].toString(), u"31/12/2552"_s);
    QCOMPARE(cell(1, 6)[u"v"_s].toString(), u"ป1"_s);
    for (int row = 1; row <= 2; ++row) {
        const QJsonArray cells = sheetRows[row].toArray();
        // The last four of the 12 columns have captions but no values. The reader's row may end
        // before them, and the size check keeps cell from indexing past its end.
        for (int c = 8; c < 12; ++c) {
            if (c < cells.size())
                QCOMPARE(cell(row, c)[u"t"_s].toString(), u"empty"_s);
        }
    }
}

QTEST_GUILESS_MAIN(TestSchool)
#include "test_school.moc"
