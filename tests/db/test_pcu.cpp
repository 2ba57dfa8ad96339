// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil examination list of both back ends over the rows of tests/db/cases/pcu-*: the columns
// of its two queries, the class labels, picker keys that hold quotes, and the JHCIS school list of
// every village. The rows and files themselves are the golden cases of test_datasets.cpp.
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/datasets/pickerlists.h"
#include "core/db/hosxpdm.h"
#include "tests/support/injectionkeys.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QTest>

using namespace Qt::StringLiterals;
using DataSets::QueryRole;

// Registers the type with QVariant, which lets the data tables carry a Backend column and QFETCH
// read it back.
Q_DECLARE_METATYPE(Backend)

namespace {

// The returned name selects the database through TestServer::caseParams. Each value other than
// Hosxp falls through to the JHCIS case.
QString caseName(Backend backend)
{
    return backend == Backend::Hosxp ? u"pcu-hosxp"_s : u"pcu-jhcis"_s;
}

// The main case's keys for class c, and its range.
DataSets::Filters filtersFor(Backend backend, const QString &c)
{
    // The range covers 1 January to 31 March 2026. The village stays a null string for HOSxP, and
    // keyWithQuotesStaysAValue skips the village key for that back end accordingly.
    return {.from = QDate(2026, 1, 1),
        .to = QDate(2026, 3, 31),
        .village = backend == Backend::Jhcis ? u"40010101"_s : QString(),
        .school = u"1"_s,
        .schoolClass = c};
}

// Keeps the order in which the query returns its columns, so a comparison of two lists also checks
// the order.
QStringList names(const Db::ResultSet &rows)
{
    QStringList list;
    for (const Db::Column &column : rows.columns())
        list << column.name;
    return list;
}

// Reads one column top to bottom. SQL NULL becomes the text <null>, which keeps it apart from an
// empty string when a test compares the list.
QStringList column(const Db::ResultSet &rows, const QString &name)
{
    QStringList values;
    const int index = rows.requireColumn(name);
    for (qsizetype row = 0; row < rows.rowCount(); ++row)
        values << (rows.isNull(row, index) ? u"<null>"_s : rows.text(row, index));
    return values;
}

} // namespace

// Runs the pupil queries against the case database of each back end and compares column names,
// labels and row counts. Qt Test calls init() and cleanup() around every data row, so each row
// starts with a fresh module. Most checks go through run(), which connects and queries in one
// step; the picker test connects by itself because it needs no role.
class TestPcu : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void queryColumns_data();
    void queryColumns();
    void classLabels_data();
    void classLabels();
    void keyWithQuotesStaysAValue_data();
    void keyWithQuotesStaysAValue();
    void jhcisSchoolsOfEveryVillage();

private:
    Db::ResultSet run(Backend backend, QueryRole role, const DataSets::Filters &filters);
};

void TestPcu::init()
{
    startModule();
}

void TestPcu::cleanup()
{
    // A list that is not empty fails the test here, even when all checks in its body passed.
    QCOMPARE(endModule(), QStringList());
}

Db::ResultSet TestPcu::run(Backend backend, QueryRole role, const DataSets::Filters &filters)
{
    // Connecting comes before queryConnection(), which takes its connection from the same module.
    // The role is used twice: it selects the query and the connection it runs on. Since every call
    // connects again, a test can call run() for several roles and filters in a row.
    m_env->connect(TestServer::caseParams(caseName(backend)));
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, backend);
    return DataSets::runQuery(definition, role, filters, DataSets::queryConnection(m_env->module, role));
}

// Both lists give the exact order of the select, so adding, dropping or moving a column in a query
// means changing the list here too. The list query is the narrower one: 15 columns against 24 for
// HOSxP, 13 against 23 for JHCIS.
void TestPcu::queryColumns_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("exported");
    QTest::newRow("hosxp") << Backend::Hosxp
                           << QStringList {u"hospcode"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"sex"_s,
                                  u"birthday"_s, u"level_edu"_s, u"hn"_s, u"vn"_s, u"room"_s, u"va_r"_s, u"va_rph"_s,
                                  u"va_l"_s, u"va_lph"_s}
                           << QStringList {u"hospcode"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"sex"_s,
                                  u"birthday"_s, u"screen_date"_s, u"unit"_s, u"aid"_s, u"address"_s, u"moo"_s,
                                  u"level_edu"_s, u"hn"_s, u"vn"_s, u"room"_s, u"va_r"_s, u"ph_r"_s, u"va_l"_s,
                                  u"ph_l"_s, u"va_r_reading"_s, u"ph_r_reading"_s, u"va_l_reading"_s,
                                  u"ph_l_reading"_s};
    // JHCIS has no hn or vn; its list query carries visitno instead, which its export leaves out.
    // The list gives with_glass_r and with_glass_l where the export gives ph_r and ph_l.
    QTest::newRow("jhcis") << Backend::Jhcis
                           << QStringList {u"hospcode"_s, u"cid"_s, u"fname"_s, u"lname"_s, u"birthday"_s, u"sex"_s,
                                  u"level_edu"_s, u"room"_s, u"va_r"_s, u"with_glass_r"_s, u"va_l"_s, u"with_glass_l"_s,
                                  u"visitno"_s}
                           << QStringList {u"hospcode"_s, u"cid"_s, u"fname"_s, u"lname"_s, u"pname"_s, u"birthday"_s,
                                  u"age_y"_s, u"sex"_s, u"address"_s, u"moo"_s, u"aid"_s, u"screen_date"_s, u"unit"_s,
                                  u"level_edu"_s, u"room"_s, u"va_r"_s, u"ph_r"_s, u"va_l"_s, u"ph_l"_s,
                                  u"va_r_reading"_s, u"ph_r_reading"_s, u"va_l_reading"_s, u"ph_l_reading"_s};
}

void TestPcu::queryColumns()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, list);
    QFETCH(QStringList, exported);
    // Class 4 is the one with the main rows, so both queries have something to return.
    const Db::ResultSet listed = run(backend, QueryRole::List, filtersFor(backend, u"4"_s));
    QCOMPARE(names(listed), list);
    const Db::ResultSet rows = run(backend, QueryRole::Export, filtersFor(backend, u"4"_s));
    QCOMPARE(names(rows), exported);
    // The same pupils and visits in both.
    QCOMPARE(rows.rowCount(), listed.rowCount());
    // Two empty results would also have equal counts, so the comparison above proves something
    // only together with this check.
    QVERIFY(listed.rowCount() > 0);
    // The grid's columns are all in the list query.
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, backend);
    for (const DataSets::Column &c : definition.columns)
        QVERIFY2(list.contains(c.column), qPrintable(c.column));
    // Takes the first text export, so the definition must hold at least one. Every field has to
    // name a column that the export query really returns.
    for (const DataSets::Field &field : definition.textExports.front().fields) {
        QVERIFY2(exported.contains(field.column), qPrintable(field.column));
        // A field may have no reading column. The empty test stands first so that an empty name is
        // not looked up in the list.
        QVERIFY2(field.reading.isEmpty() || exported.contains(field.reading), qPrintable(field.reading));
    }
}

void TestPcu::classLabels_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("classNumber");
    QTest::addColumn<QString>("label");
    // Indexed by class number minus one: class 1 gives index 0, อ1; class 5 gives index 4, ป2;
    // class 15 gives index 14, ม6.
    const QStringList labels {u"อ1"_s, u"อ2"_s, u"อ3"_s, u"ป1"_s, u"ป2"_s, u"ป3"_s, u"ป4"_s, u"ป5"_s, u"ป6"_s, u"ม1"_s,
        u"ม2"_s, u"ม3"_s, u"ม4"_s, u"ม5"_s, u"ม6"_s};
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const char *name = backend == Backend::Hosxp ? "hosxp" : "jhcis";
        // Fourteen classes and the two numbers below make 16 rows for each back end, 32 in all.
        for (int c = 1; c <= 15; ++c) {
            if (c != 4) // class 4 holds the main rows
                QTest::addRow("%s %d", name, c) << backend << QString::number(c) << labels[c - 1];
        }
        // 16 is the first number past the labelled classes and 99 lies far beyond them; both must
        // fall back to the same label.
        for (const int outside : {16, 99})
            QTest::addRow("%s %d", name, outside) << backend << QString::number(outside) << u"ก่อนวัยเรียน"_s;
    }
}

void TestPcu::classLabels()
{
    QFETCH(Backend, backend);
    QFETCH(QString, classNumber);
    QFETCH(QString, label);
    for (const QueryRole role : {QueryRole::List, QueryRole::Export}) {
        const Db::ResultSet rows = run(backend, role, filtersFor(backend, classNumber));
        // Comparing with a list of one entry checks two things: the label, and that exactly one
        // pupil matches the class.
        QCOMPARE(column(rows, u"level_edu"_s), QStringList {label});
    }
}

void TestPcu::keyWithQuotesStaysAValue_data()
{
    addInjectionKeyRows();
}

void TestPcu::keyWithQuotesStaysAValue()
{
    QFETCH(Backend, backend);
    QFETCH(QString, key);
    // The counter picks the key to replace: 0 the village, 1 the school, 2 the class. HOSxP starts
    // at 1 because its filters hold no village.
    for (int which = 0; which < 3; ++which) {
        if (which == 0 && backend == Backend::Hosxp)
            continue;
        // Built anew on each pass so that the other keys keep their matching values. Zero rows can
        // then be put down to the replaced key alone. A quote that ended the literal early would
        // change the condition or break the statement, and the count or an exception would show
        // it.
        DataSets::Filters filters = filtersFor(backend, u"4"_s);
        (which == 0 ? filters.village : which == 1 ? filters.school : filters.schoolClass) = key;
        for (const QueryRole role : {QueryRole::List, QueryRole::Export})
            QCOMPARE(run(backend, role, filters).rowCount(), 0);
    }
}

void TestPcu::jhcisSchoolsOfEveryVillage()
{
    m_env->connect(TestServer::caseParams(caseName(Backend::Jhcis)));
    using DataSets::SchoolPicker;
    const DataSets::DataSetDefinition pcu = DataSets::definition(DataSets::DataSetId::Pcu, Backend::Jhcis);
    // Without a village: every village's schools.
    const Db::ResultSet all = DataSets::loadPickerList(m_env->module, pcu, SchoolPicker::School);
    // Going through column() also requires the schoolname column to be there. The case has three
    // schools, two of them in village 40010101.
    QCOMPARE(column(all, u"schoolname"_s).size(), 3);
    QCOMPARE(DataSets::loadPickerList(m_env->module, pcu, SchoolPicker::School, u"40010101"_s).rowCount(), 2);
    // A null village is not the same as leaving the argument out: it counts as a key that matches
    // nothing and gives 0 rows, not all 3.
    QCOMPARE(DataSets::loadPickerList(m_env->module, pcu, SchoolPicker::School, QString()).rowCount(), 0);
    for (const InjectionKey &key : injectionKeys())
        QVERIFY2(DataSets::loadPickerList(m_env->module, pcu, SchoolPicker::School, key.key).rowCount() == 0, key.name);
}

// Runs the tests without a GUI, so no display is needed. The moc file included below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPcu)
#include "test_pcu.moc"
