// SPDX-License-Identifier: GPL-3.0-or-later
// The database check against the test databases of both back ends: what it lists is what each
// query reads (every query runs on a database that holds only those columns), the test databases
// are complete, and copies with a column or a table taken away, or a table in utf8, are named with
// the data sets they stop.
#include "core/backendtraits.h"
#include "core/check/databasecheck.h"
#include "core/datasets/datasetquery.h"
#include "core/error.h"
#include "tests/support/testserver.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Backend)

namespace {

QString quoted(const QString &name)
{
    return u'`' + name + u'`';
}

// A database of this suite's own, made anew; dropped by the next run that makes it.
Db::ConnectionParams freshDatabase(Db::Connection &admin, const QString &name, Backend backend)
{
    admin.execute(u"DROP DATABASE IF EXISTS "_s + quoted(name));
    admin.execute(u"CREATE DATABASE "_s + quoted(name) + u" CHARACTER SET tis620"_s);
    Db::ConnectionParams params = TestServer::params(TestServer::databaseOf(backend));
    params.database = name;
    return params;
}

// The back end's test database with every table's definition and no rows.
Db::ConnectionParams emptyCopy(Db::Connection &source, const QString &name, Backend backend)
{
    const Db::ConnectionParams params = freshDatabase(source, name, backend);
    const Db::ResultSet tables = source.query(u"SELECT TABLE_NAME FROM information_schema.TABLES "
                                              "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE'"_s);
    for (qsizetype row = 0; row < tables.rowCount(); ++row) {
        const QString table = quoted(tables.text(row, 0));
        source.execute(u"CREATE TABLE %1.%2 LIKE %2"_s.arg(quoted(name), table));
    }
    return params;
}

DataSets::Filters someFilters()
{
    return {.from = QDate(2026, 1, 1),
        .to = QDate(2026, 12, 31),
        .village = u"1"_s,
        .school = u"1"_s,
        .schoolClass = u"1"_s,
        .visit = u"1"_s};
}

QStringList stoppedDataSets(const Check::DatabaseCheck &check)
{
    QStringList names;
    for (const Check::DataSetVerdict &verdict : check.dataSets) {
        if (!verdict.canRun())
            names.append(DataSets::commandLineName(verdict.dataSet));
    }
    return names;
}

} // namespace

class TestDatabaseCheck final : public QObject
{
    Q_OBJECT

private slots:
    void everyQueryRunsOnWhatItIsSaidToRead_data();
    void everyQueryRunsOnWhatItIsSaidToRead();
    void testDatabasesAreComplete_data();
    void testDatabasesAreComplete();
    void damagedCopyIsNamed_data();
    void damagedCopyIsNamed();
    void setNamesLineIsWhatTheServerDoes();
};

void TestDatabaseCheck::everyQueryRunsOnWhatItIsSaidToRead_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<int>("use");
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const QList<Check::DatabaseUse> uses = Check::databaseUses(backend);
        for (int i = 0; i < uses.size(); ++i) {
            const QString name = u"%1-%2-%3"_s.arg(
                backendTraits(backend).name, DataSets::commandLineName(uses[i].dataSet), Check::roleKey(uses[i].role));
            QTest::newRow(name.toUtf8().constData()) << backend << i;
        }
    }
}

// A database with only the tables and columns the check lists for one query, copied from the test
// database: the query runs there, so no column it names is left out of the list.
void TestDatabaseCheck::everyQueryRunsOnWhatItIsSaidToRead()
{
    QFETCH(Backend, backend);
    QFETCH(int, use);
    Db::Connection source("tis620");
    source.setParams(TestServer::params(TestServer::databaseOf(backend)));
    const Check::DatabaseCheck full = Check::checkDatabase(source, backend);
    const Check::DatabaseUse &reads = full.uses[use];

    QMap<QString, QStringList> columnsOf;
    for (const QString &table : reads.tables)
        columnsOf[table];
    for (const Check::ReadColumn &read : reads.columns) {
        const auto state = std::find_if(full.columns.cbegin(), full.columns.cend(),
            [&](const Check::ColumnState &c) { return read.tables.contains(c.table) && c.column == read.column; });
        QVERIFY2(state != full.columns.cend() && state->present,
            qPrintable(u"%1 is not a column of %2"_s.arg(read.column, read.tables.join(u'/'))));
        if (!columnsOf[state->table].contains(quoted(state->column)))
            columnsOf[state->table].append(quoted(state->column));
    }
    const QString name = u"check_reads_%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()).replace(u'-', u'_'));
    Db::ConnectionParams params = freshDatabase(source, name, backend);
    for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
        const QString columns = it->isEmpty() ? u"1 AS only_column"_s : it->join(u',');
        source.execute(
            u"CREATE TABLE %1.%2 AS SELECT %3 FROM %2 LIMIT 0"_s.arg(quoted(name), quoted(it.key()), columns));
    }
    const DataSets::DataSetDefinition definition = DataSets::definition(reads.dataSet, backend);
    Db::Connection reduced("tis620");
    reduced.setParams(params);
    try {
        DataSets::runQuery(definition, reads.role, someFilters(), reduced);
    } catch (const AppError &error) {
        QFAIL(qPrintable(error.message()));
    }
    source.execute(u"DROP DATABASE "_s + quoted(name));
}

void TestDatabaseCheck::testDatabasesAreComplete_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << Backend::Hosxp;
    QTest::newRow("jhcis") << Backend::Jhcis;
}

void TestDatabaseCheck::testDatabasesAreComplete()
{
    QFETCH(Backend, backend);
    Db::Connection connection("tis620");
    connection.setParams(TestServer::params(TestServer::databaseOf(backend)));
    const Check::DatabaseCheck check = Check::checkDatabase(connection, backend);
    QCOMPARE(check.database, TestServer::params(TestServer::databaseOf(backend)).database);
    QVERIFY(!check.serverVersion.isEmpty());
    QVERIFY(!check.tables.isEmpty());
    for (const Check::TableState &table : check.tables)
        QVERIFY2(table.present, qPrintable(table.table));
    for (const Check::ColumnState &column : check.columns) {
        QVERIFY2(column.present, qPrintable(column.table + u'.' + column.column));
        QVERIFY(!column.type.isEmpty());
    }
    QCOMPARE(check.dataSets.size(), 5);
    QVERIFY(check.everyDataSetRuns());
    // The tables the sign-in needs are not the data sets': the check names only what they read.
    QVERIFY(std::none_of(check.tables.cbegin(), check.tables.cend(),
        [](const Check::TableState &t) { return t.table == u"opduser"_s || t.table == u"user"_s; }));
}

void TestDatabaseCheck::damagedCopyIsNamed_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("damage"); // a statement run in the copy
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // empty: the table is named
    QTest::addColumn<QStringList>("stopped");
    QTest::addColumn<bool>("tablePresent");
    // The table's and the column's, when the damage sets it (the server matrix has a configuration
    // whose tables are all utf8); empty: not compared.
    QTest::addColumn<QString>("characterSet");

    QTest::newRow("hosxp-no-column") << Backend::Hosxp << u"ALTER TABLE eye_screen DROP COLUMN r01"_s << u"eye_screen"_s
                                     << u"r01"_s << QStringList {u"screen-eye"_s, u"screen-va"_s, u"pcu"_s} << true
                                     << QString();
    QTest::newRow("hosxp-no-table") << Backend::Hosxp << u"DROP TABLE thaiaddress"_s << u"thaiaddress"_s << QString()
                                    << QStringList {u"pcu"_s} << false << QString();
    QTest::newRow("hosxp-table-in-utf8")
        << Backend::Hosxp << u"ALTER TABLE person CONVERT TO CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci"_s
        << u"person"_s << u"fname"_s << QStringList() << true << u"utf8mb3"_s;
    QTest::newRow("jhcis-no-column") << Backend::Jhcis << u"ALTER TABLE villageschool DROP COLUMN schoolname"_s
                                     << u"villageschool"_s << u"schoolname"_s << QStringList {u"school"_s, u"pcu"_s}
                                     << true << QString();
    QTest::newRow("jhcis-no-table") << Backend::Jhcis << u"DROP TABLE visitcataractofficer"_s
                                    << u"visitcataractofficer"_s << QString() << QStringList {u"screen-va"_s, u"pcu"_s}
                                    << false << QString();
    QTest::newRow("jhcis-table-in-utf8")
        << Backend::Jhcis << u"ALTER TABLE person CONVERT TO CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci"_s
        << u"person"_s << u"fname"_s << QStringList() << true << u"utf8mb3"_s;
}

void TestDatabaseCheck::damagedCopyIsNamed()
{
    QFETCH(Backend, backend);
    QFETCH(QString, damage);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QStringList, stopped);
    QFETCH(bool, tablePresent);
    QFETCH(QString, characterSet);

    Db::Connection source("tis620");
    source.setParams(TestServer::params(TestServer::databaseOf(backend)));
    const QString name = u"check_damaged_%1"_s.arg(QString::fromUtf8(QTest::currentDataTag()).replace(u'-', u'_'));
    const Db::ConnectionParams params = emptyCopy(source, name, backend);
    Db::Connection copy("tis620");
    copy.setParams(params);
    copy.execute(damage);

    const Check::DatabaseCheck check = Check::checkDatabase(copy, backend);
    QCOMPARE(stoppedDataSets(check), stopped);
    QCOMPARE(check.everyDataSetRuns(), stopped.isEmpty());

    const auto tableState = std::find_if(
        check.tables.cbegin(), check.tables.cend(), [&](const Check::TableState &t) { return t.table == table; });
    QVERIFY(tableState != check.tables.cend());
    QCOMPARE(tableState->present, tablePresent);
    if (!characterSet.isEmpty())
        QCOMPARE(tableState->characterSet, characterSet);
    if (tableState->present) {
        const auto columnState = std::find_if(check.columns.cbegin(), check.columns.cend(),
            [&](const Check::ColumnState &c) { return c.table == table && c.column == column; });
        QVERIFY(columnState != check.columns.cend());
        QCOMPARE(columnState->present, stopped.isEmpty());
        if (columnState->present && !characterSet.isEmpty())
            QCOMPARE(columnState->characterSet, characterSet);
        else
            QVERIFY(!columnState->stops.isEmpty());
    } else {
        QVERIFY(!tableState->stops.isEmpty());
    }
    // Each stopped data set says what stops it, naming the piece.
    const QString piece = column.isEmpty() ? table : table + u'.' + column;
    for (const Check::DataSetVerdict &verdict : check.dataSets) {
        if (!verdict.canRun())
            QVERIFY2(verdict.stopped.join(u' ').contains(piece), qPrintable(verdict.stopped.join(u' ')));
    }
    source.execute(u"DROP DATABASE "_s + quoted(name));
}

// What the check says of SET NAMES is what a connection sees: one that starts in the library's
// character set and sends "set names tis620" learns of the change only from a server that reports it.
void TestDatabaseCheck::setNamesLineIsWhatTheServerDoes()
{
    Db::Connection plain;
    plain.setParams(TestServer::params());
    plain.open();
    QVERIFY(plain.encoding() != Db::TextEncoding::Tis620);
    plain.execute(u"SET NAMES tis620"_s);
    const bool seen = plain.encoding() == Db::TextEncoding::Tis620;

    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    const Check::DatabaseCheck check = Check::checkDatabase(connection, Backend::Hosxp);
    QCOMPARE(check.reportsSetNames, seen);
}

QTEST_GUILESS_MAIN(TestDatabaseCheck)
#include "test_databasecheck.moc"
