// SPDX-License-Identifier: GPL-3.0-or-later
// The failures a unit meets on its database link, as the program in Thai reports them: a Thai line
// that says what happened and what to do, above the server's or the client library's own text.
#include "core/config/programfiles.h"
#include "core/config/translations.h"
#include "core/db/connection.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/testserver.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Answer = FakeMysqlServer::Answer;

namespace {

// Each value is one way the link can fail. The switch in thaiLineAboveTheServersText() turns it
// into changed parameters, a fake server, a read timeout or a statement, so a new value needs a
// case there as well as a row in the data function.
enum class Failure {
    NoServer,
    UnknownDatabase,
    WrongPassword,
    LoginNotAnswered,
    TooManyConnections,
    ShuttingDown,
    MissingTable,
    MissingColumn,
    ConnectionLost,
    ReadTimeout,
};

} // namespace

// QTest::addColumn and QFETCH pass the value through Qt's meta-type system. The macro specialises
// a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Failure)

class TestFailureMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void thaiLineAboveTheServersText_data();
    void thaiLineAboveTheServersText();
};

// Qt Test runs this once before the rows. If a check here fails, no row is run, so none is
// compared against untranslated messages.
void TestFailureMessages::initTestCase()
{
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_BINARY_APP_DIR));
    QVERIFY(Translations::installThai());
    QVERIFY(Translations::thaiInstalled());
}

// thaiStart has to begin the message's first line, while serverText may stand anywhere below it.
// The two rows for a missing table and a missing column share one Thai start, so only serverText
// tells them apart.
void TestFailureMessages::thaiLineAboveTheServersText_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("thaiStart"); // how the Thai line begins
    QTest::addColumn<QString>("serverText"); // part of the text below it

    QTest::newRow("no server on the port")
        << Failure::NoServer << u"โปรแกรมติดต่อเครื่องแม่ข่ายฐานข้อมูลไม่ได้"_s << u"Can't connect"_s;
    QTest::newRow("unknown database") << Failure::UnknownDatabase << u"ไม่มีฐานข้อมูลที่ระบุ"_s
                                      << u"Unknown database 'hos_nope'"_s;
    QTest::newRow("access denied") << Failure::WrongPassword << u"เครื่องแม่ข่ายฐานข้อมูลไม่รับชื่อผู้ใช้หรือรหัสผ่าน"_s
                                   << u"Access denied for user"_s;
    QTest::newRow("login not answered") << Failure::LoginNotAnswered << u"เครื่องแม่ข่ายฐานข้อมูลไม่ตอบการเข้าสู่ระบบ"_s
                                        << u"Lost connection"_s;
    QTest::newRow("too many connections")
        << Failure::TooManyConnections << u"เครื่องแม่ข่ายฐานข้อมูลมีการเชื่อมต่อเต็มจำนวน"_s << u"Too many connections"_s;
    QTest::newRow("server shutting down")
        << Failure::ShuttingDown << u"เครื่องแม่ข่ายฐานข้อมูลกำลังปิดการทำงาน"_s << u"Server shutdown in progress"_s;
    // The server puts the database before the table's name, so this row holds only while
    // TestServer::params() names hos_test.
    QTest::newRow("table missing") << Failure::MissingTable << u"ฐานข้อมูลไม่มีตารางหรือคอลัมน์"_s
                                   << u"Table 'hos_test.no_such_table' doesn't exist"_s;
    QTest::newRow("column missing") << Failure::MissingColumn << u"ฐานข้อมูลไม่มีตารางหรือคอลัมน์"_s
                                    << u"Unknown column 'no_such_column'"_s;
    QTest::newRow("connection lost") << Failure::ConnectionLost << u"การเชื่อมต่อกับเครื่องแม่ข่ายฐานข้อมูลขาดหาย"_s
                                     << u"Lost connection"_s;
    // The lower text is Thai here too. Its 1 second is the value the ReadTimeout case gives
    // setReadTimeout(), so the two change together.
    QTest::newRow("read timeout") << Failure::ReadTimeout << u"เครื่องแม่ข่ายฐานข้อมูลตอบช้าเกินไป"_s
                                  << u"เครื่องแม่ข่ายฐานข้อมูลไม่ตอบนาน 1 วินาที"_s;
}

void TestFailureMessages::thaiLineAboveTheServersText()
{
    QFETCH(Failure, failure);
    QFETCH(QString, thaiStart);
    QFETCH(QString, serverText);

    Db::ConnectionParams params = TestServer::params();
    // Stays empty for the cases that use the real server. It is declared before the connection, so
    // a fake server is still there when the query runs and when the connection is destroyed.
    std::optional<FakeMysqlServer> fake;
    const auto refusingLogin = [&](quint16 code, const QByteArray &text) {
        fake.emplace(FakeMysqlServer::Script {.refuseLogin = code, .refusal = text}, TestServer::params());
        params = fake->params();
    };
    QString statement = u"SELECT 1"_s;
    Db::Connection connection("tis620");
    switch (failure) {
    case Failure::NoServer:
        params.port = TestServer::unusedPort();
        break;
    case Failure::UnknownDatabase:
        params.database = u"hos_nope"_s;
        break;
    case Failure::WrongPassword:
        params.password = u"wrong"_s;
        break;
    case Failure::LoginNotAnswered:
        refusingLogin(0, {});
        break;
    case Failure::TooManyConnections:
        refusingLogin(1040, "Too many connections");
        break;
    case Failure::ShuttingDown:
        refusingLogin(1053, "Server shutdown in progress");
        break;
    case Failure::MissingTable:
        statement = u"SELECT * FROM no_such_table"_s;
        break;
    case Failure::MissingColumn:
        statement = u"SELECT no_such_column FROM opduser"_s;
        break;
    case Failure::ConnectionLost:
        // The fake gets the real server's parameters first, and only then does params point at the
        // fake. The hangup waits for a statement that holds the trigger, so the link breaks at the
        // query and not at the login.
        fake.emplace(FakeMysqlServer::Script {.trigger = "from person", .answer = Answer::Hangup}, params);
        params = fake->params();
        statement = u"SELECT fname FROM person"_s;
        break;
    case Failure::ReadTimeout:
        // The client gives up after 1 second, while the server would need 4 to answer.
        connection.setReadTimeout(1);
        statement = u"SELECT SLEEP(4)"_s;
        break;
    }
    connection.setParams(params);
    try {
        // Nothing opens the connection before this, so a refused login and a failing statement
        // both have to come out of this one call.
        connection.query(statement);
        QFAIL("the statement must fail");
    } catch (const Db::DbError &error) {
        const QString message = error.message();
        // A message "A\nB" gives lineEnd 1, "A" as the Thai line and "B" as the text below.
        // Requiring more than 0 rules out a missing line break (-1) and an empty first line (0)
        // before first() and sliced() use the position.
        const qsizetype lineEnd = message.indexOf(u'\n');
        QVERIFY2(lineEnd > 0, qPrintable(message));
        QVERIFY2(message.first(lineEnd).startsWith(thaiStart), qPrintable(message));
        QVERIFY2(message.sliced(lineEnd + 1).contains(serverText), qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestFailureMessages)
#include "test_failuremessages.moc"
