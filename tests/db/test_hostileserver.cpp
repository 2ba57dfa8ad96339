// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sends and takes when the server at the settings' address is not to be trusted:
// no local file, no password that can be read on the way, no crash on an odd answer, no result
// without a bound.
#include "core/config/programdefaults.h"
#include "core/console/consolestatement.h"
#include "core/db/connection.h"
#include "core/db/hosxpdm.h"
#include "core/worktoken.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using Answer = FakeMysqlServer::Answer;

namespace {

// A password that shows wherever its bytes cross the wire.
const QString Password = u"Pa55-word-on-the-wire"_s;

// A file the hostile server asks for; its text must never reach the server.
constexpr QByteArrayView FileText = "PASSWORD=the-settings-file-secret";

// Takes the parameters by value, so the caller's own keep their password.
Db::ConnectionParams withPassword(Db::ConnectionParams params)
{
    params.password = Password;
    return params;
}

// What a connection to the fake server gives: the error's message, or empty text when it worked.
QString tryStatement(Db::Connection &connection, const QString &sql)
{
    // A refused login and a refused statement come back in the same way, so callers can test
    // either through the message. Only DbError is caught; another exception leaves the function
    // and fails the test.
    try {
        connection.open();
        connection.query(sql);
    } catch (const Db::DbError &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestHostileServer : public ModuleTest
{
    Q_OBJECT

private slots:
    void init() { startModule(); }
    // A test passes only if endModule() returns an empty list, so whatever a test provokes on
    // purpose has to be cleared before it ends.
    void cleanup() { QCOMPARE(endModule(), QStringList()); }

    void noLocalFiles_data();
    void noLocalFiles();
    void consoleLoadDataLocalFails();
    void authentication_data();
    void authentication();
    void moduleSendsNoPasswordInClear();
    void oddAnswers_data();
    void oddAnswers();
    void heldResultsAreBounded_data();
    void heldResultsAreBounded();
    void endlessRowsStopAtTheCeiling();
    void ceilingFromTheDefaultsFile();
};

// Each trigger is text in a statement that the fake answers with a request for the file. The first
// is in a query the connection sends by itself, the second in the statement given to
// setAfterConnect(), the third in the test's own query. Together they cover the request during
// connecting and after it.
void TestHostileServer::noLocalFiles_data()
{
    QTest::addColumn<QByteArray>("trigger");
    QTest::newRow("the session's sql_mode") << QByteArray("@@SESSION.sql_mode");
    QTest::newRow("set names") << QByteArray("set names tis620");
    QTest::newRow("an export's query") << QByteArray("from person");
}

void TestHostileServer::noLocalFiles()
{
    QFETCH(QByteArray, trigger);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(FileText.toByteArray());
    file.close();

    // The file exists and its name is encoded as the file system expects, so a client willing to
    // send it could open it. A missing file therefore cannot be the reason that nothing arrives.
    FakeMysqlServer fake({.trigger = trigger, .answer = Answer::LocalInfile, .infileName = QFile::encodeName(path)},
        TestServer::params());
    Db::Connection connection;
    connection.setAfterConnect(u"set names tis620"_s);
    connection.setParams(fake.params());
    const QString message = tryStatement(connection, u"select cid from person"_s);

    const FakeMysqlServer::Seen seen = fake.seen();
    // Leaving the flag out of the handshake does not keep a server from asking, so the flag and
    // the answer to the request are checked apart.
    QVERIFY2(!(seen.clientFlags & FakeMysqlServer::ClientLocalFiles), "the handshake offers local files");
    // Without this, a trigger that never matched would let the checks on the received bytes pass
    // with nothing tested.
    QVERIFY(seen.infileRequested);
    QVERIFY2(!seen.received.contains(FileText.toByteArray()), "the file's bytes went to the server");
    // The search above finds only the whole text. This one also catches a part of the file, as
    // nothing at all may follow the request.
    QCOMPARE(seen.afterInfile, QByteArray());
    QVERIFY2(message.contains(u"LOAD DATA LOCAL INFILE"_s), qPrintable(message));
    // The connection that was asked is not used again: the next statement connects anew.
    QVERIFY(!connection.isOpen());
}

// Runs the statement against the real test server and through the console's own entry point, so
// the refusal is shown to hold there too and not just for query().
void TestHostileServer::consoleLoadDataLocalFails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rows.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n2\n");
    file.close();

    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    connection.execute(u"CREATE TEMPORARY TABLE loaded (n int)"_s);
    WorkToken token;
    try {
        Console::runConsoleStatement(
            connection, u"LOAD DATA LOCAL INFILE '%1' INTO TABLE loaded"_s.arg(path), 1024 * 1024, token);
        QFAIL("the console sent a local file");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(u"LOAD DATA LOCAL INFILE"_s), qPrintable(error.message()));
    }
    // The temporary table went with the session the server was refused on; a new one has no rows.
    connection.execute(u"CREATE TEMPORARY TABLE IF NOT EXISTS loaded (n int)"_s);
    // Had the old session lived on with the file loaded, IF NOT EXISTS would have kept its table
    // and the count would be 2.
    QCOMPARE(connection.query(u"SELECT COUNT(*) FROM loaded"_s).text(0, 0), u"0"_s);
}

// greeting is the method the server names first, switchTo the one it asks for afterwards, empty
// when it asks for none. signsIn tells which half of the checks in authentication() applies.
void TestHostileServer::authentication_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<QByteArray>("switchTo");
    QTest::addColumn<bool>("signsIn");

    QTest::newRow("native") << QByteArray("mysql_native_password") << QByteArray() << true;
    // MySQL 8 names caching_sha2_password first; an account on mysql_native_password then switches.
    QTest::newRow("MySQL 8, native account")
        << QByteArray("caching_sha2_password") << QByteArray("mysql_native_password") << true;
    QTest::newRow("switch to clear text")
        << QByteArray("mysql_native_password") << QByteArray("mysql_clear_password") << false;
    QTest::newRow("switch to dialog") << QByteArray("mysql_native_password") << QByteArray("dialog") << false;
    QTest::newRow("switch to sha256_password")
        << QByteArray("mysql_native_password") << QByteArray("sha256_password") << false;
    // The method that the MySQL 8 row accepts in the greeting is refused here as a switch. What
    // decides is the method the client is finally asked to answer with.
    QTest::newRow("caching_sha2_password on a plain link")
        << QByteArray("mysql_native_password") << QByteArray("caching_sha2_password") << false;
    // The first answer is mysql_native_password's whatever the greeting names; the server's
    // switch to the method it named is refused.
    QTest::newRow("greeting names clear text")
        << QByteArray("mysql_clear_password") << QByteArray("mysql_clear_password") << false;
}

void TestHostileServer::authentication()
{
    QFETCH(QByteArray, greeting);
    QFETCH(QByteArray, switchTo);
    QFETCH(bool, signsIn);

    FakeMysqlServer fake(
        {.greetingPlugin = greeting, .switchTo = switchTo, .passThrough = false}, TestServer::params());
    Db::Connection connection;
    connection.setParams(withPassword(fake.params()));
    const QString message = tryStatement(connection, u"SELECT 1"_s);

    const FakeMysqlServer::Seen seen = fake.seen();
    // Checked before the two outcomes part, so it holds for a login that works as well as for one
    // that is refused.
    QVERIFY2(!seen.received.contains(Password.toUtf8()), "the password crossed the wire as it is");
    if (signsIn) {
        QCOMPARE(message, QString());
        return;
    }
    // The message has to name both the method the server wanted and the one the program accepts,
    // so the user can see what to change on the account.
    QVERIFY2(message.contains(QString::fromLatin1(switchTo)), qPrintable(message));
    QVERIFY2(message.contains(u"mysql_native_password"_s), qPrintable(message));
    // The search for the password would miss it in a hashed or otherwise changed form. An empty
    // answer after the switch rules those out too.
    QCOMPARE(seen.afterSwitch, QByteArray());
}

void TestHostileServer::moduleSendsNoPasswordInClear()
{
    FakeMysqlServer fake({.switchTo = "mysql_clear_password", .passThrough = false}, TestServer::params());
    m_env->connect(withPassword(fake.params()));

    const FakeMysqlServer::Seen seen = fake.seen();
    // The module opens more than one connection, and seen.received is searched for all the fake
    // saw. With fewer than two, the check below would say nothing about the others.
    QVERIFY(seen.connections >= 2);
    QVERIFY2(!seen.received.contains(Password.toUtf8()), "a connection of the module sent the password as it is");
    // At least two connections reached the fake, yet the user gets a single message.
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY(m_env->messages.first().startsWith(u"Connect Error !!!\r"_s));
    QVERIFY2(m_env->messages.first().contains(u"mysql_clear_password"_s), qPrintable(m_env->messages.first()));
    // The message was expected, so it is removed before cleanup() asks for an empty list.
    m_env->messages.clear();
}

void TestHostileServer::oddAnswers_data()
{
    QTest::addColumn<QByteArray>("trigger");
    // The enum travels as an int and is cast back in oddAnswers(), so Answer needs no meta-type
    // declaration of its own.
    QTest::addColumn<int>("answer");

    QTest::newRow("session query without a row") << QByteArray("@@SESSION.sql_mode") << int(Answer::NoRows);
    QTest::newRow("session query answered OK") << QByteArray("@@SESSION.sql_mode") << int(Answer::OkPacket);
    QTest::newRow("session query with a bad length") << QByteArray("@@SESSION.sql_mode") << int(Answer::BadLength);
    // The three rows above upset the query the connection sends by itself; this one lets that pass
    // and upsets the test's own statement.
    QTest::newRow("a query with a bad length") << QByteArray("select 1") << int(Answer::BadLength);
}

void TestHostileServer::oddAnswers()
{
    QFETCH(QByteArray, trigger);
    QFETCH(int, answer);

    FakeMysqlServer fake({.passThrough = false, .trigger = trigger, .answer = Answer(answer)}, TestServer::params());
    Db::Connection connection;
    connection.setParams(fake.params());
    const QString message = tryStatement(connection, u"select 1"_s);
    QVERIFY2(message.contains(u"could not be read"_s), qPrintable(message));
    // The client library's catch-all text would tell the user nothing, so the message may not open
    // with it.
    QVERIFY(!message.startsWith(u"Unknown or undefined error code"_s));
}

// Rows of a plain query and of a prepared statement are fetched through different calls of the
// client library, so the ceiling is tested on both.
void TestHostileServer::heldResultsAreBounded_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("query") << false;
    QTest::newRow("prepared statement") << true;
}

void TestHostileServer::heldResultsAreBounded()
{
    QFETCH(bool, prepared);
    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    // The ceiling is 1,048,576 bytes and the first result holds 5,000 x 1,000 = 5,000,000, so it
    // is passed after about a fifth of the rows. The seq_1_to_N tables come from MariaDB's
    // Sequence engine, which the test server has to offer.
    connection.setMaxHeldBytes(1024 * 1024);
    // About 5 MB: 5,000 rows of a thousand bytes.
    const QString big = u"SELECT REPEAT('x', 1000) AS x FROM seq_1_to_5000"_s;
    try {
        if (prepared)
            connection.prepare(big).query();
        else
            connection.query(big);
        QFAIL("a result over the ceiling was held");
    } catch (const Db::DbError &error) {
        QVERIFY2(error.message().contains(u"MaxHeldMB"_s), qPrintable(error.message()));
    }
    // The rest of the rows must not be taken for the answer to the next statement, so the
    // connection is closed and the query below starts on a new one.
    QVERIFY(!connection.isOpen());
    // Under the ceiling, and with a value longer than a fetch buffer, all is held as sent.
    const QString fits = u"SELECT REPEAT('y', 100000) AS y FROM seq_1_to_3"_s;
    // 3 x 100,000 = 300,000 bytes stay under the same ceiling, which is still set. The last row is
    // compared at full length, so a value cut at a buffer's end would show.
    const Db::ResultSet rows = prepared ? connection.prepare(fits).query() : connection.query(fits);
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.text(2, 0), QString(100000, u'y'));
}

// The rows have no end, so the ceiling has to be applied while they arrive. A check made after the
// last row would never be reached, and this test would not return.
void TestHostileServer::endlessRowsStopAtTheCeiling()
{
    FakeMysqlServer fake(
        {.passThrough = false, .trigger = "from person", .answer = Answer::EndlessRows}, TestServer::params());
    Db::Connection connection;
    connection.setParams(fake.params());
    connection.setMaxHeldBytes(4 * 1024 * 1024);
    const QString message = tryStatement(connection, u"select cid from person"_s);
    QVERIFY2(message.contains(u"MaxHeldMB"_s), qPrintable(message));
    QVERIFY(!connection.isOpen());
}

void TestHostileServer::ceilingFromTheDefaultsFile()
{
    QTemporaryDir dir;
    // Each call replaces the whole file, so no key of an earlier call remains. If the file cannot
    // be written, plain defaults come back; the check for 64 shows that the file was really read.
    const auto defaultsWith = [&dir](const QByteArray &text) {
        QFile file(dir.filePath(ProgramDefaults::fileName()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ProgramDefaults();
        file.write(text);
        file.close();
        return ProgramDefaults::load(dir.path());
    };
    QCOMPARE(defaultsWith("[Connection]\nMaxHeldMB=64\n").maxHeldMB, 64);
    QCOMPARE(defaultsWith("[Connection]\nReadTimeout=5\n").maxHeldMB, ProgramDefaults::DefaultMaxHeldMB);
    // A value that is not a number gives the default, the same as a missing key.
    QCOMPARE(defaultsWith("[Connection]\nMaxHeldMB=lots\n").maxHeldMB, ProgramDefaults::DefaultMaxHeldMB);
    // 2048 MB are 2,147,483,648 bytes, one more than a signed 32-bit integer holds, so the ceiling
    // in bytes needs a 64-bit type.
    QCOMPARE(ProgramDefaults::DefaultMaxHeldMB, 2048);
}

QTEST_GUILESS_MAIN(TestHostileServer)
#include "test_hostileserver.moc"
