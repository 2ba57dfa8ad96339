// SPDX-License-Identifier: GPL-3.0-or-later
// Thai text on every connection of a session: statements, results and the login itself. The suite
// also runs against the server configurations of the server matrix (tests/db/server/matrix-server),
// where a server that does not report SET NAMES shows whether the client and the server agree.
#include "core/console/consolestatement.h"
#include "core/db/connectionsettings.h"
#include "core/db/hosxpdm.h"
#include "core/worktoken.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "ตาดี" in TIS-620.
constexpr QLatin1StringView GoodEyesHex {"B5D2B4D5"};

} // namespace

class TestThaiSession : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mainConnectionTalksTis620();
    void thaiWrittenThroughTheMainConnectionIsStoredAsTis620_data();
    void thaiWrittenThroughTheMainConnectionIsStoredAsTis620();
    void thaiDatabasePasswordSignsInOnEveryConnection_data();
    void thaiDatabasePasswordSignsInOnEveryConnection();
    void wrongThaiPasswordIsRefusedOnce();
};

void TestThaiSession::init()
{
    startModule(TestServer::params());
}

void TestThaiSession::cleanup()
{
    endModule();
}

void TestThaiSession::mainConnectionTalksTis620()
{
    Db::Connection &main = GetMainConnection(m_env->module);
    QCOMPARE(main.encoding(), Db::TextEncoding::Tis620);
    // What the client encodes and what the server takes are the same character set.
    const Db::ResultSet answer
        = main.query(u"SELECT @@character_set_client, @@character_set_results, HEX('ตาดี'), 'ตาดี'"_s);
    QCOMPARE(answer.text(0, 0), u"tis620"_s);
    QCOMPARE(answer.text(0, 1), u"tis620"_s);
    QCOMPARE(answer.text(0, 2), QString(GoodEyesHex));
    QCOMPARE(answer.text(0, 3), u"ตาดี"_s);
}

void TestThaiSession::thaiWrittenThroughTheMainConnectionIsStoredAsTis620_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("update") << u"update thai_notes set note = \"ตาดี\" where id = 1"_s;
    QTest::newRow("insert") << u"insert into thai_notes values (2, \"ตาดี\")"_s;
}

void TestThaiSession::thaiWrittenThroughTheMainConnectionIsStoredAsTis620()
{
    QFETCH(QString, statement);
    THOSxPDM &module = m_env->module;
    OpenQueryData(module, u"CREATE TEMPORARY TABLE thai_notes (id int, note varchar(20)) CHARACTER SET tis620"_s);
    OpenQueryData(module, u"insert into thai_notes values (1, \"-\")"_s);
    OpenQueryData(module, statement);
    const std::optional<Db::ResultSet> stored
        = OpenQueryData(module, u"select hex(note), note from thai_notes where note <> \"-\""_s);
    QVERIFY(stored);
    QCOMPARE(stored->rowCount(), 1);
    QCOMPARE(stored->text(0, 0), QString(GoodEyesHex));
    QCOMPARE(stored->text(0, 1), u"ตาดี"_s);

    // The console's own connection, with the console's own statement path, the same.
    Db::Connection console("tis620");
    console.setParams(GetMainConnection(module).params());
    WorkToken token;
    Console::runConsoleStatement(console,
        u"CREATE TEMPORARY TABLE console_notes (id int, note varchar(20)) CHARACTER SET tis620"_s, 1 << 20, token);
    Console::runConsoleStatement(console, u"insert into console_notes values (1, \"-\")"_s, 1 << 20, token);
    Console::runConsoleStatement(console, u"update console_notes set note = \"ตาดี\" where id = 1"_s, 1 << 20, token);
    const Console::ConsoleOutcome read
        = Console::runConsoleStatement(console, u"select hex(note) from console_notes"_s, 1 << 20, token);
    QVERIFY(read.rows);
    QCOMPARE(read.rows->text(0, 0), QString(GoodEyesHex));
}

namespace {

// A database account whose Thai password is the bytes of one encoding, as the tool that made it
// sent them; dropped when it goes.
class ThaiAccount final
{
public:
    ThaiAccount(const QString &name, const QString &password, Db::TextEncoding madeIn)
        : m_name {name}
    {
        m_admin.setParams(TestServer::params());
        m_admin.execute(u"DROP USER IF EXISTS '%1'@'%'"_s.arg(name));
        // The statement's bytes are the password's: a tis620 connection sends TIS-620, one in
        // the library's default character set UTF-8.
        Db::Connection maker(madeIn == Db::TextEncoding::Tis620 ? QByteArray("tis620") : QByteArray());
        maker.setParams(TestServer::params());
        QCOMPARE_EQ(maker.encoding() == Db::TextEncoding::Tis620, madeIn == Db::TextEncoding::Tis620);
        maker.execute(u"CREATE USER '%1'@'%' IDENTIFIED BY '%2'"_s.arg(name, password));
        m_admin.execute(u"GRANT SELECT ON `%1`.* TO '%2'@'%'"_s.arg(TestServer::params().database, name));
    }
    ~ThaiAccount()
    {
        try {
            m_admin.execute(u"DROP USER IF EXISTS '%1'@'%'"_s.arg(m_name));
        } catch (const AppError &) {
        }
    }
    ThaiAccount(const ThaiAccount &) = delete;
    ThaiAccount &operator=(const ThaiAccount &) = delete;

private:
    QString m_name;
    Db::Connection m_admin {"tis620"};
};

} // namespace

Q_DECLARE_METATYPE(Db::TextEncoding)

void TestThaiSession::thaiDatabasePasswordSignsInOnEveryConnection_data()
{
    QTest::addColumn<Db::TextEncoding>("madeIn");
    QTest::newRow("account made by a Thai program (TIS-620)") << Db::TextEncoding::Tis620;
    QTest::newRow("account made by a UTF-8 tool") << Db::TextEncoding::Utf8;
}

void TestThaiSession::thaiDatabasePasswordSignsInOnEveryConnection()
{
    QFETCH(Db::TextEncoding, madeIn);
    const QString password = u"รหัสตาดี"_s;
    const ThaiAccount account(u"ocumara_thai_pw"_s, password, madeIn);
    Db::ConnectionParams params = TestServer::params();
    params.user = u"ocumara_thai_pw"_s;
    params.password = password;
    connectModule(params);

    THOSxPDM &module = m_env->module;
    for (Db::Connection *connection : {&module.HOSxPDBConnection, &module.MyConnection1, &module.MyConnection2}) {
        connection->open();
        QCOMPARE(connection->query(u"SELECT name FROM opduser WHERE loginname = 'admin'"_s).text(0, 0), u"ผู้ดูแลระบบ"_s);
    }
    const Db::ConnectionParams &session = GetMainConnection(module).params();
    QCOMPARE(session.login->value.load(), madeIn);

    // A console follows the main connection's values, the settings window's test and the KILL
    // QUERY of a stop make connections of their own: all of them sign in.
    Db::Connection console("tis620");
    console.setParams(session);
    console.open();
    Db::testConnection({.host = params.host,
                           .database = params.database,
                           .user = params.user,
                           .password = password,
                           .port = QString::number(params.port)},
        {});
    Db::killQuery(session, GetMainConnection(module).serverThreadId());
    QCOMPARE(m_env->messages, QStringList());
}

void TestThaiSession::wrongThaiPasswordIsRefusedOnce()
{
    const ThaiAccount account(u"ocumara_thai_pw"_s, u"รหัสตาดี"_s, Db::TextEncoding::Tis620);
    Db::ConnectionParams params = TestServer::params();
    params.user = u"ocumara_thai_pw"_s;
    params.password = u"รหัสผิด"_s;
    Db::Connection connection("tis620");
    connection.setParams(params);
    try {
        connection.open();
        QFAIL("a wrong password must not connect");
    } catch (const Db::DbError &error) {
        QCOMPARE(error.code(), 1045u);
    }
    QVERIFY(!connection.isOpen());
    QCOMPARE(params.login->value.load(), Db::TextEncoding::Tis620);
}

QTEST_GUILESS_MAIN(TestThaiSession)
#include "test_thaisession.moc"
