// SPDX-License-Identifier: GPL-3.0-or-later
// The month's delivery over the rows of tests/db/delivery-cases/month-*: the files are those of the
// data sets' own exports byte for byte, one per school and class with visits in the period, the
// summary counts what the files hold, and a cancel, a finding that stops an export or a file that
// cannot be put in place leaves the folder as it was.
#include "cli/monthcommand.h"
#include "core/datasets/datasetquery.h"
#include "core/db/hosxpdm.h"
#include "core/delivery/monthdelivery.h"
#include "core/export/sightaratextwriter.h"
#include "core/worktoken.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/workbookreader.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;
using DataSets::DataSetId;
using DataSets::QueryRole;

Q_DECLARE_METATYPE(Backend)
Q_DECLARE_METATYPE(DataSets::DataSetId)

namespace {

const QDate From(2026, 1, 1);
const QDate To(2026, 1, 31);

QString caseName(Backend backend)
{
    return backend == Backend::Hosxp ? u"month-hosxp"_s : u"month-jhcis"_s;
}

QString casesFolder()
{
    return QStringLiteral(OCUMARA_DELIVERY_CASES);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing " + path.toUtf8() + '>';
    return file.readAll();
}

// Every file under folder, relative to it, with its bytes; the staging folder would show here.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

QStringList foldersUnder(const QString &folder)
{
    QStringList folders;
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders.append(QDir(folder).relativeFilePath(it.next()));
    folders.sort();
    return folders;
}

qsizetype lineCount(const QByteArray &file)
{
    return file.count("\r\n");
}

// The header, then the rows sorted: a file whose query orders its rows only partly (the HOSxP
// register by village) or not at all (JHCIS) may list rows of equal keys in another order each time
// the server runs it.
QByteArrayList rowsInAnyOrder(const QByteArray &file)
{
    QByteArrayList lines = file.split('\n');
    if (lines.size() > 2)
        std::sort(lines.begin() + 1, lines.end());
    return lines;
}

void addBackends()
{
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << Backend::Hosxp;
    QTest::newRow("jhcis") << Backend::Jhcis;
}

// A copy of a case's database with one more statement run on it.
Db::ConnectionParams changedCopy(const QString &caseName, const QString &copyName, const QString &change)
{
    const Db::ConnectionParams source = TestServer::caseParams(caseName);
    Db::Connection connection("tis620");
    connection.setParams(source);
    connection.execute(u"SET SESSION sql_mode = ''"_s);
    connection.execute(u"DROP DATABASE IF EXISTS `%1`"_s.arg(copyName));
    connection.execute(u"CREATE DATABASE `%1` CHARACTER SET tis620"_s.arg(copyName));
    const Db::ResultSet tables = connection.query(u"SELECT TABLE_NAME FROM information_schema.TABLES "
                                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"_s);
    for (qsizetype row = 0; row < tables.rowCount(); ++row) {
        const QString table = tables.text(row, 0);
        connection.execute(u"CREATE TABLE `%1`.`%2` LIKE `%2`"_s.arg(copyName, table));
        connection.execute(u"INSERT INTO `%1`.`%2` SELECT * FROM `%2`"_s.arg(copyName, table));
    }
    Db::ConnectionParams params = source;
    params.database = copyName;
    Db::Connection copy("tis620");
    copy.setParams(params);
    copy.execute(u"SET SESSION sql_mode = ''"_s);
    copy.execute(change);
    return params;
}

} // namespace

class TestDelivery : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filesAreTheDataSetsOwn_data();
    void filesAreTheDataSetsOwn();
    void everyExaminedClassHasItsFile_data();
    void everyExaminedClassHasItsFile();
    void summaryCountsTheFiles_data();
    void summaryCountsTheFiles();
    void summaryWorkbook();
    void summaryAloneWritesNothing_data();
    void summaryAloneWritesNothing();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void stoppingFindingWritesNothing_data();
    void stoppingFindingWritesNothing();
    void failedPlacingPutsTheFolderBack();
    void periodWithoutDays();
    void previousMonth_data();
    void previousMonth();
    void folderNames_data();
    void folderNames();

private:
    // The delivery runs where the data-set windows run their lists: rows the server orders only
    // partly (the HOSxP register by village) come in the same order as in the window's result.
    Db::Connection &connection() { return DataSets::queryConnection(m_env->module, QueryRole::List); }
    Delivery::Result deliver(Backend backend, const QString &folder, const Delivery::RunOptions &options = {});
};

void TestDelivery::init()
{
    startModule();
}

void TestDelivery::cleanup()
{
    QCOMPARE(endModule(), QStringList());
}

Delivery::Result TestDelivery::deliver(Backend backend, const QString &folder, const Delivery::RunOptions &options)
{
    const Delivery::Plan plan = Delivery::planDelivery(backend, From, To, connection());
    Delivery::RunOptions run = options;
    run.today = QDate(2026, 2, 3);
    return Delivery::runDelivery(plan, folder, connection(), run);
}

void TestDelivery::filesAreTheDataSetsOwn_data()
{
    QTest::addColumn<Backend>("backend");
    // The files whose rows the query puts in one order: compared byte for byte.
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("hosxp") << Backend::Hosxp
                           << QStringList {u"export_eye_osm_07477.txt"_s,
                                  u"pcu/1_4 โรงเรียนบ้านหนึ่ง ป.1/Eye_Examination_for_pcu_07477.txt"_s,
                                  u"pcu/1_5 โรงเรียนบ้านหนึ่ง ป.2/Eye_Examination_for_pcu_07477.txt"_s,
                                  u"pcu/2_4 โรงเรียนวัดสอง ป.1/Eye_Examination_for_pcu_07477.txt"_s};
    QTest::newRow("jhcis") << Backend::Jhcis << QStringList();
}

// Each file holds the bytes the data set's window writes for the same filters, under its name.
void TestDelivery::filesAreTheDataSetsOwn()
{
    QFETCH(Backend, backend);
    QFETCH(QStringList, ordered);
    useCase(caseName(backend));
    QTemporaryDir out;
    const Delivery::Result result = deliver(backend, out.path());
    QVERIFY(result.written);
    QCOMPARE(result.stoppingRows(), 0);

    QMap<QString, QByteArray> expected;
    for (int i = 0; i < result.plan.items.size(); ++i) {
        const Delivery::PlanItem &item = result.plan.items[i];
        const DataSets::DataSetDefinition definition = DataSets::definition(item.dataSet, backend);
        // The window writes each of its text files from the one result it holds.
        const DataSets::QueryRole source = definition.textExports[item.textExports.front()].source;
        const Db::ResultSet rows
            = DataSets::runQuery(definition, source, item.filters, DataSets::queryConnection(m_env->module, source));
        for (const int index : item.textExports) {
            const DataSets::TextExport &text = definition.textExports[index];
            QCOMPARE(text.source, source);
            QTemporaryDir single;
            Db::ResultSet::Reader reader = rows.reader();
            const Export::TextExportResult written
                = Export::writeSightaraText(reader, single.path(), text, definition.unitCodeColumn);
            const QString name = QFileInfo(written.path).fileName();
            expected.insert(item.subFolder.isEmpty() ? name : item.subFolder + u'/' + name, readFile(written.path));
        }
    }
    // The population's two files, screening, VA and three classes.
    QCOMPARE(expected.size(), 7);
    const QMap<QString, QByteArray> delivered = filesUnder(out.path());
    QCOMPARE(delivered.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (ordered.contains(it.key()))
            QVERIFY2(delivered.value(it.key()) == it.value(), qPrintable(it.key()));
        else
            QCOMPARE(rowsInAnyOrder(delivered.value(it.key())), rowsInAnyOrder(it.value()));
    }
    // The population's .csv holds the bytes of its .txt, as the window's two commands write them.
    const QString unit = backend == Backend::Hosxp ? u"07477"_s : u"03779"_s;
    QCOMPARE(delivered.value(u"export_person_"_s + unit + u".csv"_s),
        delivered.value(u"export_person_"_s + unit + u".txt"_s));
    QCOMPARE(result.files.size(), expected.size());
    for (const Delivery::DeliveredFile &file : result.files) {
        QCOMPARE(file.path, out.path() + u'/' + file.relativePath);
        QCOMPARE(file.bytes, expected.value(file.relativePath).size());
        QCOMPARE(file.rows, lineCount(expected.value(file.relativePath)) - 1);
    }
}

void TestDelivery::everyExaminedClassHasItsFile_data()
{
    addBackends();
}

// The classes planned are exactly those whose export, run for every school and class the pickers
// offer, has rows in the period.
void TestDelivery::everyExaminedClassHasItsFile()
{
    QFETCH(Backend, backend);
    useCase(caseName(backend));
    const DataSets::DataSetDefinition pcu = DataSets::definition(DataSetId::Pcu, backend);
    const auto list = [&](QueryRole role, const DataSets::Filters &filters, const QString &key) {
        const Db::ResultSet rows
            = DataSets::runQuery(pcu, role, filters, DataSets::queryConnection(m_env->module, role));
        QStringList keys;
        for (qsizetype row = 0; row < rows.rowCount(); ++row)
            keys.append(rows.text(row, rows.requireColumn(key)));
        return keys;
    };
    QSet<QString> withRows;
    const bool hosxp = backend == Backend::Hosxp;
    const QStringList villages = hosxp ? QStringList {QString()} : list(QueryRole::Villages, {}, u"villcode"_s);
    for (const QString &village : villages) {
        const QStringList schools = hosxp ? list(QueryRole::Schools, {}, u"village_school_id"_s)
                                          : list(QueryRole::SchoolsOfVillage, {.village = village}, u"schoolno"_s);
        for (const QString &school : schools) {
            const QStringList classes = hosxp
                ? list(QueryRole::ClassesOfSchool, {.school = school}, u"village_school_class_id"_s)
                : list(QueryRole::Classes, {}, u"classcode"_s);
            for (const QString &schoolClass : classes) {
                const DataSets::Filters filters {
                    .from = From, .to = To, .village = village, .school = school, .schoolClass = schoolClass};
                const Db::ResultSet rows = DataSets::runQuery(
                    pcu, QueryRole::Export, filters, DataSets::queryConnection(m_env->module, QueryRole::Export));
                if (rows.rowCount() > 0)
                    withRows.insert(village + u'|' + school + u'|' + schoolClass);
            }
        }
    }
    QSet<QString> planned;
    for (const Delivery::PlanItem &item : Delivery::planDelivery(backend, From, To, connection()).items) {
        if (item.dataSet == DataSetId::Pcu)
            planned.insert(item.filters.village + u'|' + item.filters.school + u'|' + item.filters.schoolClass);
    }
    QCOMPARE(planned.size(), 3);
    QCOMPARE(planned, withRows);
}

void TestDelivery::summaryCountsTheFiles_data()
{
    addBackends();
}

// The summary of the case, where every village, band and grade is known, and its counts against
// the rows of the files written.
void TestDelivery::summaryCountsTheFiles()
{
    QFETCH(Backend, backend);
    useCase(caseName(backend));
    QTemporaryDir out;
    const Delivery::Result result = deliver(backend, out.path());
    QVERIFY(result.written);
    const Delivery::MonthSummary &summary = result.summary;

    QByteArray lines;
    for (const QByteArray &line : summaryLines(summary))
        lines += line;
    QCOMPARE(
        lines.split('\n'), readFile(casesFolder() + u'/' + caseName(backend) + u"/expected-summary.tsv"_s).split('\n'));

    const auto rowsOf = [&](const QString &prefix) {
        qsizetype rows = 0;
        for (const Delivery::DeliveredFile &file : result.files) {
            if (QFileInfo(file.relativePath).fileName().startsWith(prefix))
                rows += lineCount(readFile(file.path)) - 1;
        }
        return rows;
    };
    const auto total = [](const Delivery::SummaryTable &table, const QString &key) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (table.columns[column].key == key)
                return qsizetype(table.total.values[column]);
        }
        return qsizetype(-1);
    };
    QCOMPARE(total(summary.population, u"total"_s), rowsOf(u"export_person_"_s) / 2);
    QCOMPARE(total(summary.screening, u"screened"_s), rowsOf(u"export_eye_osm_"_s));
    QCOMPARE(total(summary.va, u"total"_s), rowsOf(u"export_eye_va_"_s));
    QCOMPARE(total(summary.pupils, u"total"_s), rowsOf(u"Eye_Examination_for_pcu_"_s));
    // Each class's row counts its own file.
    int pupilFiles = 0;
    for (const Delivery::DeliveredFile &file : result.files) {
        const Delivery::PlanItem &item = result.plan.items[file.item];
        if (item.dataSet != DataSetId::Pcu)
            continue;
        const qsizetype row = pupilFiles++;
        QCOMPARE(summary.pupils.rows[row].labels, (QStringList {item.schoolName, item.className}));
        QCOMPARE(qsizetype(summary.pupils.rows[row].values.last()), lineCount(readFile(file.path)) - 1);
    }
    QCOMPARE(pupilFiles, summary.pupils.rowCount());
}

// The summary as a workbook: a sheet naming the unit, back end and period, then one sheet a table
// with its captions, its rows and the totals row.
void TestDelivery::summaryWorkbook()
{
    useCase(caseName(Backend::Hosxp));
    const Delivery::Result result = deliver(Backend::Hosxp, QString(), {.write = false});
    QTemporaryDir out;
    const QString path = out.filePath(Delivery::summaryWorkbookName(result.summary));
    QCOMPARE(QFileInfo(path).fileName(), u"summary_07477_20260101_20260131.xlsx"_s);
    Delivery::writeSummaryWorkbook(result.summary, path);
    const QJsonObject workbook = WorkbookReader::read(path);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(WorkbookReader::sheetNames(workbook),
        (QStringList {u"สรุป"_s, u"ประชากร"_s, u"คัดกรองโดย อสม."_s, u"วัดสายตา Snellen"_s, u"นักเรียน"_s}));
    QCOMPARE(WorkbookReader::texts(WorkbookReader::rows(workbook, 0)[1].toArray()),
        (QStringList {u"รหัสหน่วยบริการ"_s, u"07477"_s}));
    const QJsonArray screening = WorkbookReader::rows(workbook, 2);
    QCOMPARE(WorkbookReader::texts(screening[0].toArray()),
        (QStringList {u"หมู่ที่"_s, u"คัดกรอง"_s, u"ผิดปกติ (ตาข้างใดข้างหนึ่ง)"_s, u"ประชากรอายุ 60 ปีขึ้นไป"_s,
            u"คัดกรองแล้ว อายุ 60 ปีขึ้นไป"_s, u"ร้อยละที่คัดกรอง"_s}));
    // Villages 1 and 2, the people not in the register, the totals.
    QCOMPARE(screening.size(), 5);
    const QJsonArray second = screening[2].toArray();
    QCOMPARE(second[0].toObject().value(u"v"_s).toString(), u"2"_s);
    QCOMPARE(second[5].toObject().value(u"v"_s).toDouble(), 50.0);
    const QJsonArray totals = screening[4].toArray();
    QCOMPARE(totals[0].toObject().value(u"v"_s).toString(), u"รวม"_s);
    QCOMPARE(totals[1].toObject().value(u"v"_s).toDouble(), 5.0);
    QCOMPARE(totals[5].toObject().value(u"v"_s).toDouble(), 75.0);
    // A share of nobody is an empty cell.
    QCOMPARE(screening[3].toArray()[5].toObject().value(u"t"_s).toString(), u"empty"_s);
}

void TestDelivery::summaryAloneWritesNothing_data()
{
    addBackends();
}

void TestDelivery::summaryAloneWritesNothing()
{
    QFETCH(Backend, backend);
    useCase(caseName(backend));
    QTemporaryDir written;
    const Delivery::Result delivered = deliver(backend, written.path());
    const Delivery::Result counted = deliver(backend, QString(), {.write = false});
    QVERIFY(!counted.written);
    QVERIFY(counted.files.isEmpty());
    QCOMPARE(summaryLines(counted.summary), summaryLines(delivered.summary));
}

void TestDelivery::cancelWritesNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("atItem");
    // Before the first file, after the population's files were staged, at the last class.
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const char *name = backend == Backend::Hosxp ? "hosxp" : "jhcis";
        for (const int item : {0, 1, 5})
            QTest::addRow("%s item %d", name, item) << backend << item;
    }
}

// A cancel at any point throws Cancelled; the folder keeps what it held, an older delivery's file
// included, and no staging folder.
void TestDelivery::cancelWritesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(int, atItem);
    useCase(caseName(backend));
    QTemporaryDir out;
    const QString unit = backend == Backend::Hosxp ? u"07477"_s : u"03779"_s;
    QFile older(out.filePath(u"export_person_"_s + unit + u".txt"_s));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("last month\r\n");
    older.close();
    const QMap<QString, QByteArray> before = filesUnder(out.path());

    WorkToken token;
    bool threw = false;
    try {
        deliver(backend, out.path(),
            {.progress =
                    [&](const Delivery::Progress &progress) {
                        if (progress.item == atItem)
                            token.cancel();
                    },
                .token = &token});
    } catch (const Cancelled &) {
        threw = true;
    }
    QVERIFY(threw);
    QCOMPARE(filesUnder(out.path()), before);
    QCOMPARE(foldersUnder(out.path()), QStringList());
}

void TestDelivery::stoppingFindingWritesNothing_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("change");
    QTest::addColumn<DataSetId>("stoppedIn");
    QTest::addColumn<QString>("rule");
    // A HOSxP person without a birth date stops the population's file; a JHCIS pupil's room with a
    // "|" stops the last class's file, after the other files were staged.
    QTest::newRow("hosxp birth date") << Backend::Hosxp << u"UPDATE person SET birthdate = NULL WHERE person_id = 8"_s
                                      << DataSetId::Person << u"birthdate-unreadable"_s;
    QTest::newRow("jhcis room") << Backend::Jhcis << u"UPDATE personstudent SET classroom = '1|2' WHERE pid = 12"_s
                                << DataSetId::Pcu << u"separator-in-value"_s;
}

void TestDelivery::stoppingFindingWritesNothing()
{
    QFETCH(Backend, backend);
    QFETCH(QString, change);
    QFETCH(DataSetId, stoppedIn);
    QFETCH(QString, rule);
    const QString copy = u"case_month_stop_"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    connectModule(changedCopy(caseName(backend), copy, change));
    QTemporaryDir out;
    const Delivery::Result result = deliver(backend, out.path());
    QVERIFY(!result.written);
    QVERIFY(result.files.isEmpty());
    QCOMPARE(result.stoppingRows(), 1);
    QCOMPARE(filesUnder(out.path()), (QMap<QString, QByteArray>()));
    QCOMPARE(foldersUnder(out.path()), QStringList());
    QStringList found;
    for (int i = 0; i < result.checks.size(); ++i) {
        for (const Check::Finding &finding : result.checks[i].findings) {
            if (finding.stops())
                found.append(
                    DataSets::commandLineName(result.plan.items[i].dataSet) + u' ' + Check::ruleKey(finding.rule));
        }
    }
    QCOMPARE(found, QStringList {DataSets::commandLineName(stoppedIn) + u' ' + rule});
    // Every item was still read and checked.
    QCOMPARE(result.checks.size(), result.plan.items.size());
}

// A file that cannot be put in its place (a folder holds its name) undoes the files put before it:
// the older file of the population is back, nothing new stays.
void TestDelivery::failedPlacingPutsTheFolderBack()
{
    useCase(caseName(Backend::Hosxp));
    QTemporaryDir out;
    QFile older(out.filePath(u"export_person_07477.txt"_s));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("last month\r\n");
    older.close();
    QVERIFY(QDir(out.path()).mkpath(u"export_eye_va_07477.txt/inside"_s));
    const QMap<QString, QByteArray> before = filesUnder(out.path());
    const QStringList foldersBefore = foldersUnder(out.path());
    bool threw = false;
    try {
        deliver(Backend::Hosxp, out.path());
    } catch (const AppError &error) {
        threw = true;
        QVERIFY2(error.message().contains(u"export_eye_va_07477.txt"_s), qPrintable(error.message()));
    }
    QVERIFY(threw);
    QCOMPARE(filesUnder(out.path()), before);
    QCOMPARE(foldersUnder(out.path()), foldersBefore);
}

void TestDelivery::periodWithoutDays()
{
    useCase(caseName(Backend::Hosxp));
    QVERIFY_THROWS_EXCEPTION(AppError, Delivery::planDelivery(Backend::Hosxp, To, From, connection()));
}

void TestDelivery::previousMonth_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("january") << QDate(2026, 1, 15) << QDate(2025, 12, 1) << QDate(2025, 12, 31);
    QTest::newRow("leap march") << QDate(2028, 3, 1) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::newRow("last day") << QDate(2026, 5, 31) << QDate(2026, 4, 1) << QDate(2026, 4, 30);
}

void TestDelivery::previousMonth()
{
    QFETCH(QDate, today);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    const Delivery::Period period = Delivery::previousMonth(today);
    QCOMPARE(period.from, from);
    QCOMPARE(period.to, to);
}

void TestDelivery::folderNames_data()
{
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << u"1"_s << u"โรงเรียนบ้านหนึ่ง"_s << u"pcu/1_4 โรงเรียนบ้านหนึ่ง ป.1"_s;
    QTest::newRow("separators") << u"../1"_s << u"a/b\\c:d"_s << u"pcu/__1_4 a_b_c_d ป.1"_s;
    QTest::newRow("control characters") << u"1"_s << u"x\ty\nz"_s << u"pcu/1_4 x_y_z ป.1"_s;
}

// A school's key and name from the database never make a path of their own.
void TestDelivery::folderNames()
{
    QFETCH(QString, school);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(Delivery::examinationFolder(school, name, u"4"_s, u"ป.1"_s), expected);
}

QTEST_GUILESS_MAIN(TestDelivery)
#include "test_delivery.moc"
