// SPDX-License-Identifier: GPL-3.0-or-later
// Golden cases: each folder of tests/db/cases holds the rows of one data set and back end
// (seed.sql, loaded by the test server into a database of its own) and what its text export
// must write (expected.txt, exact bytes, and expected-name.txt) or the error that must stop it
// (expected-error.txt). A data set with a date range takes its dates from range.txt ("FROM TO",
// yyyy-mm-dd). Where rows of equal sort keys may come in any order, any-order.txt names the header
// of the column the rows are sorted by: the lines are then compared as a set, in that column's order.
// A data set without a text export holds expected-workbook.txt instead (see test_school.cpp).
// A data set with pickers takes their keys from keys.txt (lines "village=KEY", "school=KEY",
// "class=KEY"; a key may be empty). expected-list.tsv, where present, holds the list query's rows as
// the grid gets them: the column names, then one line per row, values tab-separated, NULL as \N; rows
// of a query without an order (JHCIS) are compared as a multiset.
#include "core/backendtraits.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/db/connection.h"
#include "core/db/hosxpdm.h"
#include "core/export/sightaratextwriter.h"
#include "tests/support/filetesting.h"
#include "tests/support/resultlines.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString casesFolder()
{
    return QStringLiteral(OCUMARA_TEST_CASES);
}

DataSets::DataSetDefinition definitionOf(const QString &caseName)
{
    const Backend backend = TestServer::caseBackend(caseName);
    for (const DataSets::DataSetDefinition &definition : DataSets::allDataSets()) {
        if (definition.backend == backend && caseName.startsWith(DataSets::commandLineName(definition.id) + u'-'))
            return definition;
    }
    qFatal("no data set for case %s", qPrintable(caseName));
}

// The picker keys of keys.txt.
void readKeys(const QDir &folder, DataSets::Filters &filters)
{
    const QStringList lines
        = QString::fromUtf8(readFile(folder.filePath(u"keys.txt"_s))).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        qFatal("%s needs a keys.txt", qPrintable(folder.path()));
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals);
        const QString key = line.mid(equals + 1);
        if (name == u"village"_s)
            filters.village = key;
        else if (name == u"school"_s)
            filters.school = key;
        else if (name == u"class"_s)
            filters.schoolClass = key;
        else
            qFatal("%s: no picker %s", qPrintable(folder.path()), qPrintable(name));
    }
}

// The case's filters: the dates of range.txt for a data set with a date range, the keys of
// keys.txt for one with pickers.
DataSets::Filters caseFilters(const QDir &folder, const DataSets::DataSetDefinition &definition)
{
    DataSets::Filters filters;
    if (definition.pickers.any())
        readKeys(folder, filters);
    if (!definition.dateRange)
        return filters;
    const QStringList range
        = QString::fromUtf8(readFile(folder.filePath(u"range.txt"_s))).split(u' ', Qt::SkipEmptyParts);
    if (range.size() != 2)
        qFatal("%s needs a range.txt", qPrintable(folder.path()));
    filters.from = QDate::fromString(range[0].trimmed(), u"yyyy-MM-dd"_s);
    filters.to = QDate::fromString(range[1].trimmed(), u"yyyy-MM-dd"_s);
    return filters;
}

// Lines of a text export whose rows may come in any order among equal values of sortColumn: the
// header first, the rows sorted; fails when the rows are not in sortColumn's order.
QList<QByteArray> anyOrderLines(const QByteArray &bytes, const QByteArray &sortColumn)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 2)
        return lines;
    const qsizetype key = lines.front().trimmed().split('|').indexOf(sortColumn);
    if (key < 0)
        qFatal("no column %s", sortColumn.constData());
    QByteArray last;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QByteArray value = lines[i].split('|').value(key);
        if (value < last) {
            qWarning("rows not in %s order: %s", sortColumn.constData(), lines[i].constData());
            return {};
        }
        last = value;
    }
    std::sort(lines.begin() + 1, lines.end());
    return lines;
}

// The list rows a case expects (expected-list.tsv), in the order listRows compares them.
QStringList expectedListLines(const QDir &folder, const DataSets::DataSetDefinition &definition)
{
    QStringList expected = QString::fromUtf8(readFile(folder.filePath(u"expected-list.tsv"_s))).split(u'\n');
    if (!expected.isEmpty() && expected.back().isEmpty())
        expected.removeLast();
    if (definition.backend == Backend::Jhcis)
        std::sort(expected.begin() + 1, expected.end());
    return expected;
}

// A list's rows as listRows compares them.
QStringList listLines(const Db::ResultSet &rows, const DataSets::DataSetDefinition &definition)
{
    QStringList lines = tsvLines(rows);
    if (definition.backend == Backend::Jhcis)
        std::sort(lines.begin() + 1, lines.end());
    return lines;
}

} // namespace

class TestDataSets : public QObject
{
    Q_OBJECT

private slots:
    void everyCaseFolderHasAnExpectation();
    void textExport_data();
    void textExport();
    void listRows_data();
    void listRows();
    void eachModuleReadsItsOwnDatabase();
    void everyNamedQueryRuns_data();
    void everyNamedQueryRuns();
    void exportingTwiceReplacesTheFile();
    void failedExportKeepsTheOlderFile_data();
    void failedExportKeepsTheOlderFile();
};

void TestDataSets::everyCaseFolderHasAnExpectation()
{
    const QStringList folders = QDir(casesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    for (const QString &name : folders) {
        const QDir folder(casesFolder() + u'/' + name);
        QVERIFY2(folder.exists(u"seed.sql"_s), qPrintable(name));
        if (folder.exists(u"expected-workbook.txt"_s))
            continue;
        QVERIFY2(folder.exists(u"expected.txt"_s) != folder.exists(u"expected-error.txt"_s), qPrintable(name));
    }
}

void TestDataSets::textExport_data()
{
    QTest::addColumn<QString>("caseName");
    for (const QString &name : QDir(casesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFileInfo::exists(casesFolder() + u'/' + name + u"/expected-workbook.txt"_s))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestDataSets::textExport()
{
    QFETCH(QString, caseName);
    const QDir folder(casesFolder() + u'/' + caseName);
    const DataSets::DataSetDefinition definition = definitionOf(caseName);
    Db::Connection db("tis620");
    db.setParams(TestServer::caseParams(caseName));
    const DataSets::Filters filters = caseFilters(folder, definition);

    for (const DataSets::TextExport &format : definition.textExports) {
        const Db::ResultSet held = DataSets::runQuery(definition, format.source, filters, db);
        // The window writes from its held result, the exporter from a streaming cursor: same bytes.
        for (const bool streaming : {false, true}) {
            QTemporaryDir out;
            const QString where = caseName + u' ' + format.extension + (streaming ? u" streaming"_s : u" held"_s);
            try {
                Export::TextExportResult result;
                if (streaming) {
                    Db::RowCursor rows = DataSets::openQuery(definition, format.source, filters, db);
                    result = Export::writeSightaraText(rows, out.path(), format, u"hospcode"_s);
                } else {
                    Db::ResultSet::Reader rows = held.reader();
                    result = Export::writeSightaraText(rows, out.path(), format, u"hospcode"_s);
                }
                QVERIFY2(folder.exists(u"expected.txt"_s), qPrintable(where + u": the export did not fail"_s));
                QString name = QString::fromUtf8(readFile(folder.filePath(u"expected-name.txt"_s)));
                name.replace(u".txt"_s, format.extension);
                QCOMPARE(result.path, out.path() + u'/' + name);
                const QByteArray expected = readFile(folder.filePath(u"expected.txt"_s));
                if (folder.exists(u"any-order.txt"_s)) {
                    const QByteArray column = readFile(folder.filePath(u"any-order.txt"_s)).trimmed();
                    const QList<QByteArray> lines = anyOrderLines(readFile(result.path), column);
                    QVERIFY(!lines.isEmpty());
                    QCOMPARE(lines, anyOrderLines(expected, column));
                } else {
                    QCOMPARE(readFile(result.path), expected);
                }
                QCOMPARE(result.rows, held.rowCount());
            } catch (const AppError &error) {
                QVERIFY2(folder.exists(u"expected-error.txt"_s), qPrintable(where + u": "_s + error.message()));
                QCOMPARE(error.message(), QString::fromUtf8(readFile(folder.filePath(u"expected-error.txt"_s))));
                QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // nothing left behind
            }
        }
    }
}

void TestDataSets::listRows_data()
{
    QTest::addColumn<QString>("caseName");
    for (const QString &name : QDir(casesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo::exists(casesFolder() + u'/' + name + u"/expected-list.tsv"_s))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestDataSets::listRows()
{
    QFETCH(QString, caseName);
    const QDir folder(casesFolder() + u'/' + caseName);
    const DataSets::DataSetDefinition definition = definitionOf(caseName);
    Db::Connection db("tis620");
    db.setParams(TestServer::caseParams(caseName));
    const Db::ResultSet rows
        = DataSets::runQuery(definition, DataSets::QueryRole::List, caseFilters(folder, definition), db);
    QCOMPARE(listLines(rows, definition), expectedListLines(folder, definition));
}

// The query path reads the database module it is handed and no other: two modules at once, each
// connected to a database of its own, each list from its own database.
void TestDataSets::eachModuleReadsItsOwnDatabase()
{
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, Backend::Jhcis);
    const QStringList caseNames {u"pcu-jhcis"_s, u"pcu-jhcis-va"_s};
    TestModule first;
    TestModule second;
    const QList<TestModule *> modules {&first, &second};
    for (qsizetype i = 0; i < modules.size(); ++i)
        modules[i]->connect(TestServer::caseParams(caseNames[i]));
    QList<QStringList> lists;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        THOSxPDM &module = modules[i]->module;
        const QDir folder(casesFolder() + u'/' + caseNames[i]);
        const DataSets::Filters filters = caseFilters(folder, definition);
        lists << listLines(DataSets::runQuery(definition, DataSets::QueryRole::List, filters,
                               DataSets::queryConnection(module, DataSets::QueryRole::List)),
            definition);
        QCOMPARE(lists.back(), expectedListLines(folder, definition));
    }
    QVERIFY(lists[0] != lists[1]);
    QCOMPARE(first.messages + second.messages, QStringList());
}

void TestDataSets::everyNamedQueryRuns_data()
{
    QTest::addColumn<DataSets::DataSetId>("id");
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<DataSets::QueryRole>("role");
    for (const DataSets::DataSetDefinition &definition : DataSets::allDataSets()) {
        for (auto it = definition.queries.cbegin(); it != definition.queries.cend(); ++it) {
            QTest::addRow("%s %s %s", qPrintable(backendTraits(definition.backend).name),
                qPrintable(DataSets::commandLineName(definition.id)), qPrintable(it.value().section(u'/', -1)))
                << definition.id << definition.backend << it.key();
        }
    }
}

// What fills each named query (its definition's inputs, or the data set's own filters) is what its
// file's placeholders take, and the statement runs on the back end's database.
void TestDataSets::everyNamedQueryRuns()
{
    QFETCH(DataSets::DataSetId, id);
    QFETCH(Backend, backend);
    QFETCH(DataSets::QueryRole, role);
    const DataSets::DataSetDefinition definition = DataSets::definition(id, backend);
    Db::Connection db("tis620");
    db.setParams(TestServer::params(TestServer::databaseOf(backend)));
    const DataSets::Filters filters {.from = QDate(2015, 10, 1),
        .to = QDate(2016, 9, 30),
        .village = u"40010101"_s,
        .school = u"1"_s,
        .schoolClass = u"1"_s,
        .visit = u"1"_s};
    try {
        DataSets::runQuery(definition, role, filters, db);
    } catch (const AppError &error) {
        QFAIL(qPrintable(error.message()));
    }
}

void TestDataSets::exportingTwiceReplacesTheFile()
{
    const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Person, Backend::Jhcis);
    Db::Connection db("tis620");
    db.setParams(TestServer::caseParams(u"person-jhcis"_s));
    const Db::ResultSet held = DataSets::runQuery(definition, DataSets::QueryRole::List, {}, db);
    QTemporaryDir out;
    const QString path = out.filePath(u"export_person_03779.txt"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    for (int round = 0; round < 2; ++round) {
        Db::ResultSet::Reader rows = held.reader();
        Export::writeSightaraText(rows, out.path(), definition.textExports[0], u"hospcode"_s);
        QCOMPARE(readFile(path), readFile(casesFolder() + u"/person-jhcis/expected.txt"_s));
    }
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"export_person_03779.txt"_s});
}

void TestDataSets::failedExportKeepsTheOlderFile_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("birth date that is no date") << u"person-hosxp-badbirth"_s << u"export_person_07477.txt"_s;
    QTest::newRow("value with a separator") << u"person-hosxp-pipe"_s << u"export_person_07477.txt"_s;
    QTest::newRow("value with a line break") << u"person-jhcis-linebreak"_s << u"export_person_03779.txt"_s;
}

void TestDataSets::failedExportKeepsTheOlderFile()
{
    QFETCH(QString, caseName);
    QFETCH(QString, fileName);
    const DataSets::DataSetDefinition definition = definitionOf(caseName);
    Db::Connection db("tis620");
    db.setParams(TestServer::caseParams(caseName));
    const Db::ResultSet held = DataSets::runQuery(definition, DataSets::QueryRole::List, {}, db);
    QTemporaryDir out;
    const QString path = out.filePath(fileName);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("last month's file");
    old.close();
    Db::ResultSet::Reader rows = held.reader();
    QVERIFY_THROWS_EXCEPTION(
        AppError, Export::writeSightaraText(rows, out.path(), definition.textExports[0], u"hospcode"_s));
    QCOMPARE(readFile(path), QByteArray("last month's file"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList {fileName});
}

QTEST_GUILESS_MAIN(TestDataSets)
#include "test_datasets.moc"
