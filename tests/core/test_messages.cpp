// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <QStringList>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

// Checks who receives a message: the handler of the current thread if it has one, otherwise that
// of the whole program. Handlers are installed through Messages, messages are sent with show() or
// inform(), and the tests compare what arrived. The program's handler outlives a single test, so
// cleanup() removes it after each one.
class TestMessages final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void threadHandlerServesItsOwnThreadOnly();
    void kindReachesTheHandler_data();
    void kindReachesTheHandler();
    void textOnlyHandlerStillServes();

private:
    QStringList m_shown;
};

void TestMessages::cleanup()
{
    // The handlers refer to this object or to locals of the test that set them, so they must be
    // gone before the next test shows a message.
    Messages::setHandler({});
    Messages::setThreadHandler({});
    m_shown.clear();
}

void TestMessages::threadHandlerServesItsOwnThreadOnly()
{
    Messages::setHandler([this](const QString &text) { m_shown << u"program: "_s + text; });

    QStringList collected;
    // Both start as true, so the checks below fail if the worker never gets to set them. The
    // results are compared after the join because QVERIFY only returns from the function it stands
    // in.
    bool hadOne = true;
    bool restoredHadOne = true;
    QStringList afterRestore;
    std::thread worker {[&] {
        // A new thread has no handler of its own, even though the program's handler is already
        // set.
        hadOne = bool(Messages::setThreadHandler([&](const QString &text) { collected << text; }));
        Messages::show(u"ต่อฐานข้อมูลไม่ได้"_s);
        Messages::show(u"second"_s);
        // Taking the handler away again hands the thread back to the program's handler.
        const Messages::Handler previous = Messages::setThreadHandler({});
        // Removing it a second time returns an empty handler, which shows that the first removal
        // took effect.
        restoredHadOne = bool(Messages::setThreadHandler({}));
        if (previous)
            previous(u"through the returned handler"_s);
        Messages::show(u"after"_s);
    }};
    // The worker writes to m_shown and to the locals, so they may be read only after it has ended.
    worker.join();
    Messages::show(u"from the main thread"_s);

    QVERIFY(!hadOne);
    QVERIFY(!restoredHadOne);
    QCOMPARE(collected, (QStringList {u"ต่อฐานข้อมูลไม่ได้"_s, u"second"_s, u"through the returned handler"_s}));
    QCOMPARE(m_shown, (QStringList {u"program: after"_s, u"program: from the main thread"_s}));
}

void TestMessages::kindReachesTheHandler_data()
{
    QTest::addColumn<bool>("onThread");
    QTest::newRow("program's handler") << false;
    QTest::newRow("thread's handler") << true;
}

void TestMessages::kindReachesTheHandler()
{
    QFETCH(bool, onThread);
    using Kind = Messages::Kind;
    QList<std::pair<QString, Kind>> received;
    const auto collect = [&received](const QString &text, Kind kind) { received.append({text, kind}); };
    const auto showAll = [] {
        // Without a kind show() sends a warning, while inform() sends information.
        Messages::show(u"Connect Error !!!"_s);
        Messages::show(u"ตรวจสายตาไม่ได้"_s, Kind::Warning);
        Messages::show(u" Save to /tmp"_s, Kind::Information);
        Messages::inform(u"Success"_s);
    };
    if (onThread) {
        std::thread worker {[&] {
            Messages::setThreadHandler(collect);
            showAll();
            // The handler is taken off by the thread that set it, as cleanup() runs on the main
            // thread and cannot reach it.
            Messages::setThreadHandler({});
        }};
        worker.join();
    } else {
        Messages::setHandler(collect);
        showAll();
    }
    QCOMPARE(received,
        (QList<std::pair<QString, Kind>> {{u"Connect Error !!!"_s, Kind::Warning}, {u"ตรวจสายตาไม่ได้"_s, Kind::Warning},
            {u" Save to /tmp"_s, Kind::Information}, {u"Success"_s, Kind::Information}}));
}

void TestMessages::textOnlyHandlerStillServes()
{
    // A handler that takes the text alone is given every message, whatever its kind.
    Messages::setHandler([this](const QString &text) { m_shown << text; });
    Messages::show(u"warning"_s);
    Messages::inform(u"information"_s);
    const Messages::Handler previous = Messages::setHandler({});
    QVERIFY(previous);
    // The stored handler is called with a kind although the lambda takes only the text; the kind
    // is dropped on the way.
    previous(u"called directly"_s, Messages::Kind::Information);
    QCOMPARE(m_shown, (QStringList {u"warning"_s, u"information"_s, u"called directly"_s}));
}

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
