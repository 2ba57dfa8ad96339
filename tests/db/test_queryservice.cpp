// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/worktoken.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Counts at run time, so the expected result of SHOW TABLES follows the test database instead of a
// fixed number. It queries over the module and therefore needs a server that can be reached.
int tablesOfDatabase(THOSxPDM &module)
{
    return GetQueryValue(module, u"select count(*) from information_schema.tables where table_schema = database()"_s)
        .toInt();
}

} // namespace

// Checks the module's connection setup and the two query helpers, OpenQueryData and GetQueryValue,
// against a real server. Settings travel through a file: init() writes it, CheckConnection() reads
// it and opens the connections, and the helpers then use the main one. A test that needs other
// settings must change the file or its path before it calls CheckConnection().
class TestQueryService : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checkConnectionConnectsAllThree();
    void openQueryData_data();
    void openQueryData();
    void openQueryDataOnItsOwnConnection_data();
    void openQueryDataOnItsOwnConnection();
    void modifyingStatementRunsWithConvertedQuotes();
    void statementErrorReachesCaller();
    void closedMainConnectionIsReopenedInTis620();
    void getQueryValue_data();
    void getQueryValue();
    void unreachableServerShowsMessageEachTime();
    void missingSettingsFileUsesDefaults();
};

void TestQueryService::init()
{
    startModule();
    // Must follow startModule(), which provides m_env. Nothing is connected yet; each test does
    // that itself.
    TestServer::writeSettings(m_env->module.app_ini_file, TestServer::params());
}

void TestQueryService::cleanup()
{
    // The returned list is not compared here. Tests that care about messages look at
    // m_env->messages themselves, and two of them provoke connect errors.
    endModule();
}

void TestQueryService::checkConnectionConnectsAllThree()
{
    m_env->module.CheckConnection();
    QCOMPARE(m_env->messages, QStringList());
    const Db::ConnectionParams expected = TestServer::params();
    for (Db::Connection *connection :
        {&m_env->module.HOSxPDBConnection, &m_env->module.MyConnection1, &m_env->module.MyConnection2}) {
        QVERIFY(connection->isOpen());
        QCOMPARE(connection->params(), expected);
        QCOMPARE(connection->encoding(), Db::TextEncoding::Tis620);
        // The encoding property alone would not show that the session really uses it. A Thai name
        // that arrives intact does.
        QCOMPARE(
            connection->query(u"SELECT fname FROM person WHERE person_id = 1"_s).value(0, 0), QVariant(u"สมชาย"_s));
    }
    // Compares addresses: the helper must return the module's own connection and not another one
    // with equal settings.
    QCOMPARE(&GetMainConnection(m_env->module), &m_env->module.HOSxPDBConnection);
}

void TestQueryService::openQueryData_data()
{
    QTest::addColumn<QString>("sql");
    // False means that OpenQueryData returns no result set at all, which differs from a result set
    // with 0 rows. A row count of -1 asks the test to count the tables at run time.
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<int>("rows");

    // The leading blanks must not hide the modifying statement. Setting pname to itself leaves the
    // data as the other tests expect it.
    QTest::newRow("update with leading blanks") << u"  update person set pname=pname where person_id=1"_s << false << 0;
    QTest::newRow("select") << u"select * from person"_s << true << 3;
    QTest::newRow("show tables") << u"SHOW TABLES"_s << true << -1;
    // Begins with explain, so it counts as a reading statement although it contains delete. The
    // server returns a plan of one row and deletes nothing.
    QTest::newRow("explain delete") << u"explain delete from person"_s << true << 1;
    QTest::newRow("double-quoted literal") << u"select fname from person where lname=\"ใจดี\""_s << true << 2;
}

void TestQueryService::openQueryData()
{
    QFETCH(QString, sql);
    QFETCH(bool, fetched);
    QFETCH(int, rows);
    m_env->module.CheckConnection();

    const std::optional<Db::ResultSet> result = OpenQueryData(m_env->module, sql);
    QCOMPARE(result.has_value(), fetched);
    if (!result)
        return;
    if (rows < 0) {
        // SHOW TABLES: one row per table of the database.
        rows = tablesOfDatabase(m_env->module);
        // Keeps the comparison below from passing on an empty or nearly empty database.
        QVERIFY(rows >= 5);
    }
    QCOMPARE(result->rowCount(), rows);
}

void TestQueryService::openQueryDataOnItsOwnConnection_data()
{
    // Shares the rows of openQueryData, so a statement added there is tested on both kinds of
    // connection.
    openQueryData_data();
}

// As the SQL console runs a statement: the same rule on a connection of the caller's own, the rows
// counted to a token as they arrive.
void TestQueryService::openQueryDataOnItsOwnConnection()
{
    QFETCH(QString, sql);
    QFETCH(bool, fetched);
    QFETCH(int, rows);
    // Needed although the statement runs on another connection: the thread id comparison and
    // tablesOfDatabase() both use the module's main one.
    m_env->module.CheckConnection();
    // Given parameters but not opened here; the isOpen() check further down shows that the run
    // opened it.
    Db::Connection own {"tis620"};
    own.setParams(TestServer::params());
    WorkToken token;
    // With the largest possible ceiling no row count in the test can reach it, so ceilingReached
    // has to stay false.
    QueryDataRun run(token, std::numeric_limits<qint64>::max());

    const std::optional<Db::ResultSet> result = OpenQueryData(own, sql, run);
    QCOMPARE(result.has_value(), fetched);
    QVERIFY(!run.stopped);
    QVERIFY(!run.ceilingReached);
    QVERIFY(own.isOpen());
    // Different thread ids mean two separate server sessions, so the caller's connection is not
    // the main one under another name.
    QVERIFY(own.serverThreadId() != GetMainConnection(m_env->module).serverThreadId());
    if (!result)
        return;
    if (rows < 0)
        rows = tablesOfDatabase(m_env->module);
    QCOMPARE(result->rowCount(), rows);
    // The token must have counted exactly the rows that were returned, for example 3 for the
    // select on person.
    QCOMPARE(token.progress().done, qint64(rows));
}

void TestQueryService::modifyingStatementRunsWithConvertedQuotes()
{
    m_env->module.CheckConnection();
    // A temporary table exists only within its session, so all four statements must run on the
    // same open connection. The server drops it with the session, and no clean-up is needed.
    QVERIFY(!OpenQueryData(
        m_env->module, u"CREATE TEMPORARY TABLE notes (id int, note varchar(40)) CHARACTER SET tis620"_s));
    // Two conversions happen here: the double quotes around the literal become valid string
    // quotes, and each ^^ inside becomes a double quote. The stored text is therefore ตา "บอด", as
    // compared below.
    QVERIFY(!OpenQueryData(m_env->module, u"insert into notes values (1, \"ตา ^^บอด^^\")"_s));
    QVERIFY(!OpenQueryData(m_env->module, u"UPDATE notes SET id = 2"_s));
    const std::optional<Db::ResultSet> result = OpenQueryData(m_env->module, u"select id, note from notes"_s);
    QVERIFY(result);
    QCOMPARE(result->rowCount(), 1);
    // The row went in with id 1, so reading 2 proves that the update ran as well.
    QCOMPARE(result->value(0, u"id"_s), QVariant(qlonglong(2)));
    QCOMPARE(result->value(0, u"note"_s), QVariant(u"ตา \"บอด\""_s));
}

void TestQueryService::statementErrorReachesCaller()
{
    m_env->module.CheckConnection();
    try {
        OpenQueryData(m_env->module, u"select * from missing_table"_s);
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        QFAIL("a missing table must fail");
    } catch (const Db::DbError &error) {
        QVERIFY2(error.message().contains(u"missing_table"_s), qPrintable(error.message()));
    }
    QVERIFY_THROWS_EXCEPTION(Db::DbError, OpenQueryData(m_env->module, u"update missing_table set a = 1"_s));
    QCOMPARE(m_env->messages, QStringList()); // the service itself shows nothing
    // A failed statement must leave the connection usable for the next one.
    QCOMPARE(OpenQueryData(m_env->module, u"select 1"_s)->rowCount(), 1);
}

void TestQueryService::closedMainConnectionIsReopenedInTis620()
{
    m_env->module.CheckConnection();
    // Closes the connection on the client side only, leaving the helper to open it again without
    // another CheckConnection().
    GetMainConnection(m_env->module).close();
    const std::optional<Db::ResultSet> result
        = OpenQueryData(m_env->module, u"select name from opduser where loginname=\"admin\""_s);
    QVERIFY(GetMainConnection(m_env->module).isOpen());
    // The Thai text would come back garbled if the reopened session had lost its character set.
    QCOMPARE(result->value(0, 0), QVariant(u"ผู้ดูแลระบบ"_s));
}

void TestQueryService::getQueryValue_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");

    // A query without rows and a NULL value, the last row of this table, both give an invalid
    // QVariant, so a caller cannot tell them apart.
    QTest::newRow("no row is null") << u"select name from opduser where loginname=\"nobody\""_s << QVariant();
    QTest::newRow("count") << u"select count(*) As cc from person"_s << QVariant(qlonglong(3));
    QTest::newRow("first column, first row")
        << u"select fname, lname from person order by person_id"_s << QVariant(u"สมชาย"_s);
    QTest::newRow("date keeps its type") << u"select birthdate from person where person_id=1"_s
                                         << QVariant(QDate(1980, 3, 5));
    QTest::newRow("NULL value") << u"select birthdate from person where person_id=3"_s << QVariant();
}

void TestQueryService::getQueryValue()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    m_env->module.CheckConnection();
    const QVariant value = GetQueryValue(m_env->module, sql);
    QCOMPARE(value, expected);
    // QVariant compares numbers by value across types, so an int 3 would equal a qlonglong 3. The
    // type check catches that difference.
    QCOMPARE(value.typeId(), expected.typeId());
    if (!expected.isValid())
        QCOMPARE(value.toString(), QString());
}

void TestQueryService::unreachableServerShowsMessageEachTime()
{
    Db::ConnectionParams params = TestServer::params();
    // Everything but the port stays valid, so the failure comes from the connection attempt.
    params.port = TestServer::unusedPort();
    TestServer::writeSettings(m_env->module.app_ini_file, params);

    m_env->module.CheckConnection();
    m_env->module.CheckConnection();
    // Two calls give two messages: a repeated failure is reported again, and one call reports once
    // although it sets up three connections.
    QCOMPARE(m_env->messages.size(), 2);
    for (const QString &message : std::as_const(m_env->messages)) {
        QVERIFY2(message.startsWith(u"Connect Error !!!\r"_s), qPrintable(message));
        // The fixed beginning is 18 characters long, counting the carriage return.
        QVERIFY(message.size() > 18); // the server's own message follows
        QVERIFY(!message.contains(params.password)); // and never the password
    }
    QVERIFY(!GetMainConnection(m_env->module).isOpen());
    // A query on the closed connection throws to its caller instead of adding a message.
    QVERIFY_THROWS_EXCEPTION(Db::DbError, OpenQueryData(m_env->module, u"select 1"_s));
}

void TestQueryService::missingSettingsFileUsesDefaults()
{
    // Points to a file in a folder that the test does not create, replacing the path that init()
    // wrote to.
    m_env->module.app_ini_file = m_env->dir.filePath(u"absent/SIGHTARA-WIN32.ini"_s);
    m_env->module.CheckConnection();
    QCOMPARE(GetMainConnection(m_env->module).params(), (Db::ConnectionParams {.port = 3306}));
    QCOMPARE(m_env->module.MyConnection2.params(), (Db::ConnectionParams {.port = 3306}));
    // A missing file is not reported as such; the one message comes from the failed connection
    // with the default values.
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY(m_env->messages[0].startsWith(u"Connect Error !!!\r"_s));
}

QTEST_GUILESS_MAIN(TestQueryService)
#include "test_queryservice.moc"
