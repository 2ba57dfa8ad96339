// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/updateversionfrm.h"

#include "core/db/hosxpdm.h"
#include "core/version/appversion.h"
#include "tests/support/gridtesting.h"
#include "tests/support/httpresponder.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>

#include <memory>

using namespace Qt::StringLiterals;

using Answers = QList<HttpResponder::Answer>;

namespace {

QString latest(const QWidget *window)
{
    return window->findChild<QLabel *>(u"lblLatestVersion"_s)->text();
}

// isHidden() tells whether the label itself was hidden, whatever the state of the window around
// it; isVisible() would also be false whenever the window is not on screen.
bool noticeShown(const QWidget *window)
{
    return !window->findChild<QLabel *>(u"lblNewer"_s)->isHidden();
}

bool updateEnabled(const QWidget *window)
{
    return window->findChild<QPushButton *>(u"btnUpdate"_s)->isEnabled();
}

// Answers one request with a chunked body that never ends, from a thread of its own, so that it
// keeps sending while the window's thread is busy; counts the bytes the system took from it.
class EndlessChunkedAnswer final : public QThread
{
public:
    // The flag is set before the wait, otherwise run() would go on sending for as long as the
    // connection lasts. The wait belongs here because the thread must have finished before its
    // atomics and the QThread are destroyed.
    ~EndlessChunkedAnswer() override
    {
        m_stop = true;
        wait();
    }
    // Starts the thread and blocks until it listens, so the caller gets a port it can use at once.
    // If listening fails, the port is 0, which the caller checks for.
    quint16 start()
    {
        QThread::start();
        while (!m_listening && isRunning())
            QThread::msleep(1);
        return m_port;
    }
    qint64 sent() const { return m_sent; }

protected:
    // The server and the socket are made here so that they belong to this thread. It runs no event
    // loop, so everything goes through the blocking waitFor calls.
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        m_port = server.serverPort();
        m_listening = true;
        if (!server.waitForNewConnection(10000))
            return;
        QTcpSocket *socket = server.nextPendingConnection();
        // Reads up to the empty line that ends the request's head. After five seconds without data
        // it answers anyway.
        QByteArray head;
        while (!head.contains("\r\n\r\n") && socket->waitForReadyRead(5000))
            head += socket->readAll();
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Chunk sizes are hexadecimal: 10000 announces 65536 bytes, and with the size line and the
        // final line break a chunk is 65545 bytes. The zero-size chunk that would end the body is
        // never sent.
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, '1') + "\r\n";
        qint64 queued = 0;
        while (!m_stop && socket->state() == QAbstractSocket::ConnectedState) {
            // Adds a chunk only while fewer than four are waiting, so the sender's own buffer
            // stays under five chunks when the other side stops reading.
            if (socket->bytesToWrite() < 4 * chunk.size()) {
                socket->write(chunk);
                queued += chunk.size();
            }
            socket->waitForBytesWritten(20);
            // Bytes still waiting in the socket's buffer don't count as sent. With five chunks
            // queued and four waiting, the result is one chunk, 65545 bytes.
            m_sent = queued - socket->bytesToWrite();
        }
    }

private:
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_listening {false};
    // Written before m_listening is set, so whoever sees that flag true also reads the final port.
    std::atomic<quint16> m_port {0};
    std::atomic<qint64> m_sent {0};
};

} // namespace

class TestUpdateVersionFrm : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheCurrentVersion();
    void check_data();
    void check();
    void failureKeepsTheState();
    void newerThenEqualWithdrawsTheUpdate();
    void endlessAnswerWhileBusy();
    void refusedPort();
    void closingMidRequest();
    void update_data();
    void update();

private:
    TUpdateVersionFrm *openWindow();
    void runCheck(TUpdateVersionFrm *window);

    std::unique_ptr<HttpResponder> m_server;
    // The addresses the window asked to have opened. The hook set in openWindow() records them, so
    // no test starts a browser or a download.
    QList<QUrl> m_opened;
};

void TestUpdateVersionFrm::init()
{
    startModule();
    m_server = std::make_unique<HttpResponder>();
    QVERIFY(m_server->isListening());
    // The test object lives through all the rows, so addresses recorded by an earlier row have to
    // be cleared.
    m_opened.clear();
}

void TestUpdateVersionFrm::cleanup()
{
    finishModule();
    m_server.reset();
}

TUpdateVersionFrm *TestUpdateVersionFrm::openWindow()
{
    auto *window = m_windows.add(new TUpdateVersionFrm);
    window->setAddresses(
        m_server->url(u"/sightara_version.txt"_s), QUrl {u"https://update.example.org:8008/SETUP-SIGHTARA.exe"_s});
    // Short limits keep the failing rows quick. The expected messages in check_data() quote them
    // as 0.4 seconds, 3 seconds and 4096, so a limit changed here has to be changed there as well.
    window->setLimits({.idleMs = 400, .totalMs = 3000, .maxBytes = 4096, .maxRedirects = 3});
    window->openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    window->show();
    return window;
}

void TestUpdateVersionFrm::runCheck(TUpdateVersionFrm *window)
{
    // Made before the click, so that a check which ends during the click is counted too.
    QSignalSpy ended {window, &TUpdateVersionFrm::checkEnded};
    click(window, u"btnCheck"_s);
    // The check may already be over when the click returns; only while it still runs must the
    // button be disabled.
    if (window->isChecking())
        QVERIFY(!window->findChild<QPushButton *>(u"btnCheck"_s)->isEnabled());
    // wait() notices only a signal that comes after it starts, so the count also accepts a check
    // that had ended before.
    QVERIFY(ended.wait(10000) || ended.size() == 1);
    QVERIFY(!window->isChecking());
    QVERIFY(window->findChild<QPushButton *>(u"btnCheck"_s)->isEnabled());
}

void TestUpdateVersionFrm::opensWithTheCurrentVersion()
{
    TUpdateVersionFrm *window = openWindow();
    QCOMPARE(window->windowTitle(), u":: ตรวจสอบเวอร์ชั่น"_s);
    QCOMPARE(window->findChild<QLabel *>(u"lblCurrentVersion"_s)->text(), GetAppVersion());
    // Pins the version the rows of check_data() are built around. When the program's version
    // changes, the texts there have to move with it, or "same" and "newer" no longer mean what
    // they say.
    QCOMPARE(GetAppVersion(), u"2.60.1.21"_s);
    QCOMPARE(latest(window), QString());
    QVERIFY(!noticeShown(window));
    QVERIFY(!updateEnabled(window));
    QVERIFY(window->findChild<QLabel *>(u"lblLatestVersion"_s)->font().bold());
    QCOMPARE(window->windowType(), Qt::Tool);
}

void TestUpdateVersionFrm::check_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("message");
    const auto answer = [](int status, const QByteArray &body) { return HttpResponder::Answer {status, body}; };
    QTest::newRow("same") << Answers {answer(200, "2.60.1.21")} << u"2.60.1.21"_s << false << QString();
    QTest::newRow("newer") << Answers {answer(200, "2.60.1.22")} << u"2.60.1.22"_s << true << QString();
    // Each part is compared as a number: 100 is above 60, though as text "100" sorts before "60".
    // The "older" row tests the reverse, where 9 is below 21 but sorts after it as text.
    QTest::newRow("newer by number") << Answers {answer(200, "2.100.0.0")} << u"2.100.0.0"_s << true << QString();
    QTest::newRow("older") << Answers {answer(200, "2.60.1.9")} << u"2.60.1.9"_s << false << QString();
    QTest::newRow("CRLF") << Answers {answer(200, "2.60.1.21\r\n")} << u"2.60.1.21"_s << false << QString();
    QTest::newRow("empty") << Answers {answer(200, "")} << QString() << false << u"ว่างเปล่า"_s;
    // The page contains a newer version number, but the body as a whole isn't one, so nothing may
    // be shown or offered.
    QTest::newRow("HTML") << Answers {answer(200, "<html><body>2.60.1.22</body></html>")} << QString() << false
                          << u"ไม่ใช่เลขเวอร์ชั่น"_s;
    QTest::newRow("404") << Answers {answer(404, "gone")} << QString() << false << u"Not Found"_s;
    // 5000 digits against a limit of 4096 bytes; the message has to name the limit.
    QTest::newRow("oversize") << Answers {answer(200, QByteArray(5000, '1'))} << QString() << false << u"4096"_s;
    HttpResponder::Answer moved {302, {}};
    moved.headers = {{"Location", "/moved.txt"}};
    QTest::newRow("redirect") << Answers {moved, answer(200, "2.60.1.22")} << u"2.60.1.22"_s << true << QString();
    QTest::newRow("redirect loop") << Answers {moved} << QString() << false << u"redirect"_s;
    HttpResponder::Answer silent;
    silent.silent = true;
    QTest::newRow("silence") << Answers {silent} << QString() << false << u"0.4 วินาที"_s;
    // The version arrives first and padding follows. Pauses of 100 ms stay below the 400 ms idle
    // limit, so only the 3000 ms total can end the check, and the number already received must not
    // be shown.
    HttpResponder::Answer trickle {200, "2.60.1.22\n                                    "};
    trickle.trickleMs = 100; // data keeps coming, but the whole answer takes longer than allowed
    QTest::newRow("too slow in all") << Answers {trickle} << QString() << false << u"3 วินาที"_s;
}

void TestUpdateVersionFrm::check()
{
    QFETCH(Answers, answers);
    QFETCH(QString, shown);
    QFETCH(bool, newer);
    QFETCH(QString, message);
    m_server->script(answers);
    TUpdateVersionFrm *window = openWindow();
    runCheck(window);
    QCOMPARE(latest(window), shown);
    QCOMPARE(noticeShown(window), newer);
    QCOMPARE(updateEnabled(window), newer);
    // A version no newer than the one in use is said to be the latest in words.
    QCOMPARE(!window->findChild<QLabel *>(u"lblLatestInUse"_s)->isHidden(), !shown.isEmpty() && !newer);
    const QStringList messages = takeMessages();
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
    } else {
        QCOMPARE(messages.size(), 1);
        // Ignores case because some of the expected words are only a fragment of a longer message.
        QVERIFY2(messages.first().contains(message, Qt::CaseInsensitive), qPrintable(messages.first()));
    }
    QVERIFY(!m_server->requests().isEmpty());
    const QByteArray request = m_server->requests().first();
    QVERIFY2(request.startsWith("GET /sightara_version.txt HTTP/1.1\r\n"), request.constData());
    // The line breaks on both sides make this match the whole header line, not part of a longer
    // value.
    QVERIFY2(request.contains("\r\nAccept: text/html, */*\r\n"), request.constData());
    // The first request and at most three redirects. Qt sends a request once more when the
    // connection it went on closes before the answer is read (the server closes after each answer),
    // which a loaded machine now and then shows: the bound is what matters, not that count.
    QVERIFY2(m_server->requests().size() <= 2 * 4, qPrintable(QString::number(m_server->requests().size())));
    // A check alone never opens the setup address, even when it finds a newer version; that takes
    // the update button.
    QCOMPARE(m_opened, QList<QUrl>());
}

// The second check fails with 404, and what the first one found must survive: the version, the
// notice and the enabled button. The single message belongs to the second check.
void TestUpdateVersionFrm::failureKeepsTheState()
{
    m_server->script({{200, "2.60.1.22"}, {404, "gone"}});
    TUpdateVersionFrm *window = openWindow();
    runCheck(window);
    runCheck(window);
    QCOMPARE(takeMessages().size(), 1);
    QCOMPARE(latest(window), u"2.60.1.22"_s);
    QVERIFY(noticeShown(window));
    QVERIFY(updateEnabled(window));
}

// The opposite case: a second check that succeeds replaces the earlier result, so an equal version
// takes back the notice and the button.
void TestUpdateVersionFrm::newerThenEqualWithdrawsTheUpdate()
{
    m_server->script({{200, "2.60.1.22"}, {200, "2.60.1.21\n"}});
    TUpdateVersionFrm *window = openWindow();
    runCheck(window);
    QVERIFY(updateEnabled(window));
    runCheck(window);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(latest(window), u"2.60.1.21"_s);
    QVERIFY(!noticeShown(window));
    QVERIFY(!updateEnabled(window));
}

void TestUpdateVersionFrm::endlessAnswerWhileBusy()
{
    // An endless chunked answer while the window's thread is busy elsewhere: the reply takes no more
    // from the connection than the size limit, so the server is held back by the connection itself
    // (what loopback's socket buffers hold, a few MiB) instead of filling the program's memory.
    EndlessChunkedAnswer server;
    const quint16 port = server.start();
    QVERIFY(port != 0);
    TUpdateVersionFrm *window = openWindow();
    window->setAddresses(QUrl {u"http://127.0.0.1:%1/sightara_version.txt"_s.arg(port)}, {});
    QSignalSpy ended {window, &TUpdateVersionFrm::checkEnded};
    click(window, u"btnCheck"_s);
    // Handles events until the answer is flowing; only then does the sleep below block the
    // window's thread in the middle of a transfer.
    QTRY_VERIFY(server.sent() > 0);
    QThread::msleep(1500); // busy: no event is handled meanwhile
    // Has to be read before the event loop runs again, because the check would then go on reading
    // and the figure would no longer be that of the busy time.
    const qint64 sentWhileBusy = server.sent();
    QVERIFY(ended.wait(10000) || ended.size() == 1);
    // 32 MiB is about 512 chunks. It leaves ample room for the system's socket buffers, whose size
    // varies, and still catches a reply that keeps reading without a limit.
    QVERIFY2(sentWhileBusy < 32 * 1024 * 1024, qPrintable(QString::number(sentWhileBusy)));
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(u"4096"_s), qPrintable(messages.first()));
    QCOMPARE(latest(window), QString());
}

void TestUpdateVersionFrm::refusedPort()
{
    TUpdateVersionFrm *window = openWindow();
    window->setAddresses(QUrl {u"http://127.0.0.1:%1/sightara_version.txt"_s.arg(TestServer::unusedPort())}, {});
    runCheck(window);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(u"refused"_s), qPrintable(messages.first()));
    QCOMPARE(latest(window), QString());
}

void TestUpdateVersionFrm::closingMidRequest()
{
    HttpResponder::Answer silent;
    silent.silent = true;
    m_server->script({silent});
    TUpdateVersionFrm *window = openWindow();
    click(window, u"btnCheck"_s);
    // Waits until the server has the request, so that the window is closed with a request under
    // way and not before it was sent.
    QTRY_COMPARE(m_server->requests().size(), 1);
    QVERIFY(window->isChecking());
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TUpdateVersionFrm> alive {window};
    window->close();
    QTRY_VERIFY(!alive);
    // Longer than the 400 ms idle limit set in openWindow(), so a timer that outlived the window
    // would have fired by now and left a message.
    QTest::qWait(600); // past the idle limit: nothing may fire any more
    QCOMPARE(m_env->messages, QStringList());
}

void TestUpdateVersionFrm::update_data()
{
    QTest::addColumn<QString>("setup");
    // What the hook returns, as the desktop's answer. The next column says whether the hook is
    // expected to be called at all: the empty and the file address are turned down before it,
    // while "desktop fails" reaches it and gets false.
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    QTest::newRow("https") << u"https://update.example.org:8008/SETUP-SIGHTARA.exe"_s << true << true << QString();
    QTest::newRow("http") << u"http://update.example.org:8008/SETUP-SIGHTARA.exe"_s << true << true << QString();
    QTest::newRow("empty") << QString() << true << false << u"ยังไม่ได้ตั้งที่อยู่"_s;
    QTest::newRow("not web") << u"file:///tmp/setup.exe"_s << true << false << u"ไม่ใช่ที่อยู่เว็บ"_s;
    QTest::newRow("desktop fails") << u"https://update.example.org:8008/SETUP-SIGHTARA.exe"_s << false << true
                                   << u"ไม่ได้"_s;
}

void TestUpdateVersionFrm::update()
{
    QFETCH(QString, setup);
    QFETCH(bool, opens);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    m_server->script({{200, "2.60.1.22"}});
    TUpdateVersionFrm *window = openWindow();
    window->setAddresses(m_server->url(u"/sightara_version.txt"_s), QUrl {setup});
    window->openUrl = [&](const QUrl &url) {
        m_opened << url;
        return opens;
    };
    // The update button is enabled only after a check has found a newer version, so each row runs
    // one first.
    runCheck(window);
    QVERIFY(updateEnabled(window));
    click(window, u"btnUpdate"_s);
    QCOMPARE(m_env->kinds.value(0), Messages::Kind::Information);
    const QStringList messages = takeMessages();
    // The reminder to connect to the internet comes first in every row, even when the address is
    // then turned down. That is why a failing row expects two messages and a good one expects one.
    QCOMPARE(messages.value(0), u"กรุณาเชื่อมต่ออินเตอร์เน็ต"_s);
    QCOMPARE(m_opened, opened ? QList<QUrl> {QUrl {setup}} : QList<QUrl>());
    if (message.isEmpty()) {
        QCOMPARE(messages.size(), 1);
    } else {
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].contains(message), qPrintable(messages[1]));
    }
    // The window stays open whether or not the address could be opened.
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestUpdateVersionFrm)
#include "test_updateversionfrm.moc"
