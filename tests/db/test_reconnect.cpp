// SPDX-License-Identifier: GPL-3.0-or-later
// A session the server dropped (a restart, an idle session ended): the program's own reading
// statements are sent once more on a fresh connection; what a user typed, what already delivered
// rows, what was stopped and what timed out never are.
#include "core/console/consolestatement.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/datasets/pickerlists.h"
#include "core/db/hosxpdm.h"
#include "core/reports/reportquery.h"
#include "core/signin/signin.h"
#include "core/worktoken.h"
#include "tests/support/fakemysqlserver.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;
using DataSets::DataSetId;
using DataSets::QueryRole;
using Answer = FakeMysqlServer::Answer;

namespace {

// Names the calls that must survive a dropped session. Each data row picks one, and the test uses
// it twice: to find the connection whose session is ended, and to choose the call made afterwards.
enum class Path { Check, Export, Picker, HosxpSignIn, JhcisSignIn, QueryService, QueryValue, ReportRows };

// Ends a session on the server, as a restart or the server's idle timeout does; the client learns
// of it only when it next sends a statement.
void dropSession(quint64 id)
{
    // The KILL goes out on a session of its own. The connection under test is not involved and
    // keeps its dead socket, which is the state the tests need.
    Db::Connection admin("tis620");
    admin.setParams(TestServer::params());
    admin.execute(u"KILL CONNECTION "_s + QString::number(id));
}

// Counts statements, not occurrences: a statement that holds the text twice adds one. The
// comparison is case-sensitive, so the text must be written as it is sent.
int timesSeen(const FakeMysqlServer &fake, const QByteArray &text)
{
    int count = 0;
    for (const QByteArray &statement : fake.seen().statements)
        count += statement.contains(text) ? 1 : 0;
    return count;
}

} // namespace

// Stands outside the unnamed namespace because the macro must be used at global scope. It lets
// Path be a column of the data table.
Q_DECLARE_METATYPE(Path)

class TestReconnect : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void programReadsSurviveADroppedSession_data();
    void programReadsSurviveADroppedSession();
    void programReadIsSentOnceMoreOnly();
    void consoleTextIsNeverSentAgain_data();
    void consoleTextIsNeverSentAgain();
    void modifyingServiceStatementIsNeverSentAgain();
    void statementThatDeliveredRowsIsNotSentAgain();
    void stoppedStatementIsNotSentAgain();
    void statementStoppedBeforeItWasSentIsNotSentAgain();
    void timedOutStatementIsNotSentAgain();
};

void TestReconnect::init()
{
    startModule();
}

void TestReconnect::cleanup()
{
    QCOMPARE(endModule(), QStringList());
}

void TestReconnect::programReadsSurviveADroppedSession_data()
{
    QTest::addColumn<Path>("path");
    // The case name decides two things: the database to connect to and, by whether it contains
    // jhcis, the back end.
    QTest::addColumn<QString>("caseName");
    QTest::newRow("data set check") << Path::Check << u"pcu-hosxp"_s;
    QTest::newRow("data set export") << Path::Export << u"pcu-jhcis"_s;
    QTest::newRow("picker list") << Path::Picker << u"pcu-jhcis"_s;
    QTest::newRow("hosxp sign-in") << Path::HosxpSignIn << u"pcu-hosxp"_s;
    QTest::newRow("jhcis sign-in") << Path::JhcisSignIn << u"pcu-jhcis"_s;
    QTest::newRow("query service") << Path::QueryService << u"pcu-hosxp"_s;
    QTest::newRow("query value") << Path::QueryValue << u"pcu-jhcis"_s;
    QTest::newRow("report rows") << Path::ReportRows << u"report-hosxp"_s;
}

void TestReconnect::programReadsSurviveADroppedSession()
{
    QFETCH(Path, path);
    QFETCH(QString, caseName);
    connectModule(TestServer::caseParams(caseName));
    THOSxPDM &module = m_env->module;
    const Backend backend = caseName.contains(u"jhcis"_s) ? Backend::Jhcis : Backend::Hosxp;
    const DataSets::DataSetDefinition pcu = DataSets::definition(DataSetId::Pcu, backend);
    const DataSets::Filters filters {.from = QDate(2026, 1, 1),
        .to = QDate(2026, 3, 31),
        .village = backend == Backend::Jhcis ? u"40010101"_s : QString(),
        .school = u"1"_s,
        .schoolClass = u"4"_s};

    // Must name the connection that the chosen call really uses. With another one the KILL would
    // hit a session the call never touches, and the thread id check at the end would fail. The
    // list query and the report read on MyConnection1, the export on MyConnection2, the rest on
    // the main connection.
    Db::Connection &used = path == Path::Check || path == Path::ReportRows ? module.MyConnection1
        : path == Path::Export                                             ? module.MyConnection2
                                                                           : module.HOSxPDBConnection;
    // A live session is needed here, since its thread id is both the target of the KILL and the
    // value compared at the end.
    used.open();
    const quint64 before = used.serverThreadId();
    dropSession(before);

    switch (path) {
    case Path::Check:
        QVERIFY(DataSets::runQuery(pcu, QueryRole::List, filters, used).rowCount() > 0);
        break;
    case Path::Export: {
        // Unlike runQuery(), this hands back a cursor. Reading its first row shows that the cursor
        // belongs to a working session.
        Db::RowCursor rows = DataSets::openQuery(pcu, QueryRole::Export, filters, used);
        QVERIFY(rows.next());
        break;
    }
    case Path::Picker: {
        const Db::ResultSet schools = DataSets::loadPickerList(module, pcu, DataSets::SchoolPicker::School);
        // The displayed column differs by back end, so its name comes from pickerColumns(). A
        // value in it shows that real data arrived and not just a row count.
        const int shown = schools.requireColumn(DataSets::pickerColumns(DataSets::SchoolPicker::School, backend).shown);
        QVERIFY(schools.rowCount() > 0);
        QVERIFY(!schools.text(0, shown).isEmpty());
        break;
    }
    case Path::HosxpSignIn:
        QCOMPARE(SignIn::signInHosxp(used, u"admin"_s, u"1234"_s).outcome, SignIn::Outcome::SignedIn);
        break;
    case Path::JhcisSignIn:
        QCOMPARE(SignIn::signInJhcis(used, u"adm"_s, u"1111"_s).outcome, SignIn::Outcome::SignedIn);
        break;
    case Path::QueryService:
        QCOMPARE(
            OpenQueryData(module, u"select name from opduser where loginname=\"admin\""_s)->text(0, 0), u"ผู้ดูแลระบบ"_s);
        break;
    case Path::QueryValue:
        QVERIFY(GetQueryValue(module, u"select count(*) As cc from user"_s).toLongLong() > 0);
        break;
    case Path::ReportRows: {
        // Both ends of the range are 20 February 2026, a single day, on which the case holds one
        // matching row.
        const DataSets::Filters day {.from = QDate(2026, 2, 20), .to = QDate(2026, 2, 20)};
        QCOMPARE(
            Reports::runPrintQuery(Reports::Report::ParentLetter, backend, day, u"690220080011"_s, used).rowCount(), 1);
        break;
    }
    }
    QVERIFY(used.isOpen());
    // The call succeeding and the connection being open would also be true if the KILL had missed.
    // A new thread id proves that the old session was lost and replaced.
    QVERIFY(used.serverThreadId() != before);
}

void TestReconnect::programReadIsSentOnceMoreOnly()
{
    // A server that drops the session at every try: one more try, then the error reaches the caller.
    FakeMysqlServer fake({.trigger = "from opduser", .answer = Answer::Hangup}, TestServer::params());
    // The module talks to the fake server, which is given the real server's parameters as well.
    // The hang-up is tied to statements that contain the trigger text.
    connectModule(fake.params());
    QVERIFY_THROWS_EXCEPTION(
        Db::DbError, OpenQueryData(m_env->module, u"select name from opduser where loginname=\"admin\""_s));
    // Two means the first try and one repeat. One would mean no repeat at all, three or more a
    // loop that goes on against a failing server.
    QCOMPARE(timesSeen(fake, "from opduser"), 2);
}

void TestReconnect::consoleTextIsNeverSentAgain_data()
{
    QTest::addColumn<QString>("text");
    // Even a plain select is sent once here: for console text it does not matter whether the
    // statement reads or modifies.
    QTest::newRow("select") << u"select * from person"_s;
    QTest::newRow("update") << u"update person set fname = fname"_s;
    QTest::newRow("replace") << u"replace into person select * from person"_s;
}

void TestReconnect::consoleTextIsNeverSentAgain()
{
    QFETCH(QString, text);
    FakeMysqlServer fake({.trigger = "person", .answer = Answer::Hangup}, TestServer::params());
    Db::Connection console("tis620");
    console.setParams(fake.params());
    WorkToken token;
    // The loss must reach the caller as an exception, since the console does not hide it with a
    // second try.
    QVERIFY_THROWS_EXCEPTION(AppError, Console::runConsoleStatement(console, text, 1 << 20, token));
    QCOMPARE(timesSeen(fake, "person"), 1);
}

void TestReconnect::modifyingServiceStatementIsNeverSentAgain()
{
    FakeMysqlServer fake({.trigger = "person", .answer = Answer::Hangup}, TestServer::params());
    connectModule(fake.params());
    // The fake hangs up on the first text, so the second one arrives only because the service
    // connects again. Reconnecting for a new statement is allowed; repeating the old one is not.
    for (const QString &text : {u"update person set fname = fname"_s, u"replace into person select * from person"_s})
        QVERIFY_THROWS_EXCEPTION(Db::DbError, OpenQueryData(m_env->module, text));
    // Two texts, each sent once. A repeat of either would raise the count to 3 or 4.
    QCOMPARE(timesSeen(fake, "person"), 2);
}

void TestReconnect::statementThatDeliveredRowsIsNotSentAgain()
{
    // Here the fake answers by itself: it sends the rows a and b and then hangs up, so the loss
    // falls in the middle of a result. A repeat could deliver the same rows twice.
    FakeMysqlServer fake({.passThrough = false,
                             .trigger = "from person",
                             .answer = Answer::RowsThenHangup,
                             .columns = {"fname"},
                             .rows = {{"a"}, {"b"}}},
        TestServer::params());
    Db::Connection connection("tis620");
    connection.setParams(fake.params());
    // Counts how often readAgainIfLost() runs the function it is given, while timesSeen() counts
    // what reached the server. Both must be 1.
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(Db::DbError, connection.readAgainIfLost([&] {
        ++calls;
        return connection.query(u"select fname from person"_s);
    }));
    QCOMPARE(calls, 1);
    QCOMPARE(timesSeen(fake, "from person"), 1);
}

void TestReconnect::stoppedStatementIsNotSentAgain()
{
    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    // Opened before the thread starts, so that serverThreadId() already belongs to the session
    // that will run the statement.
    connection.open();
    // Atomic because this thread sets it while the stopper reads it. It ends the polling if the
    // statement finishes before it was ever seen running.
    std::atomic<bool> done {false};
    std::thread stopper([&] {
        // Stops the statement once the server runs it, as the stop button does.
        const Db::ThreadScope scope;
        // A second connection is needed, as the first one is busy with the statement. Declared
        // after scope, it is also destroyed before it.
        Db::Connection watcher("tis620");
        watcher.setParams(TestServer::params());
        // The id alone would match the session while it is idle. The condition on INFO makes the
        // stopper wait until the sleep is really running, so the stop cannot come too early.
        const QString running = u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = "_s
            + QString::number(connection.serverThreadId()) + u" AND INFO LIKE 'SELECT SLEEP%'"_s;
        while (!done && watcher.query(running).value(0, 0).toLongLong() == 0)
            std::this_thread::yield();
        connection.endStatement();
    });
    int calls = 0;
    // Both outcomes are accepted, a returned result or a DbError; only the number of calls decides
    // the test.
    try {
        connection.readAgainIfLost([&] {
            ++calls;
            return connection.query(u"SELECT SLEEP(30)"_s);
        });
    } catch (const Db::DbError &) {
    }
    // Must be set before join(), or a stopper still in its loop could keep the test waiting
    // forever.
    done = true;
    stopper.join();
    QCOMPARE(calls, 1);
}

// The stop came while the statement was being put together: its socket is shut when it is sent.
void TestReconnect::statementStoppedBeforeItWasSentIsNotSentAgain()
{
    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    connection.open();
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(Db::DbError, connection.readAgainIfLost([&] {
        ++calls;
        // Called within the function itself and on the same thread, so the stop comes before the
        // query on every run, without depending on timing.
        connection.endStatement();
        return connection.query(u"SELECT 1"_s);
    }));
    // The failure looks like a lost connection, but it follows a stop and must not lead to a
    // second call.
    QCOMPARE(calls, 1);
}

void TestReconnect::timedOutStatementIsNotSentAgain()
{
    Db::Connection connection("tis620");
    connection.setParams(TestServer::params());
    // The read limit runs out before the 4 seconds of sleep are over, so the client gives up while
    // the server is still working. A repeat would put the same slow statement on the server again
    // and double the wait.
    connection.setReadTimeout(1);
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(Db::DbError, connection.readAgainIfLost([&] {
        ++calls;
        return connection.query(u"SELECT SLEEP(4)"_s);
    }));
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestReconnect)
#include "test_reconnect.moc"
