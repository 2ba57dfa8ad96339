// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <QStringList>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

class TestMessages final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void threadHandlerServesItsOwnThreadOnly();

private:
    QStringList m_shown;
};

void TestMessages::cleanup()
{
    Messages::setHandler({});
    Messages::setThreadHandler({});
    m_shown.clear();
}

void TestMessages::threadHandlerServesItsOwnThreadOnly()
{
    Messages::setHandler([this](const QString &text) { m_shown << u"program: "_s + text; });

    QStringList collected;
    bool hadOne = true;
    bool restoredHadOne = true;
    QStringList afterRestore;
    std::thread worker {[&] {
        hadOne = bool(Messages::setThreadHandler([&](const QString &text) { collected << text; }));
        Messages::show(u"ต่อฐานข้อมูลไม่ได้"_s);
        Messages::show(u"second"_s);
        // Taking the handler away again hands the thread back to the program's handler.
        const Messages::Handler previous = Messages::setThreadHandler({});
        restoredHadOne = bool(Messages::setThreadHandler({}));
        if (previous)
            previous(u"through the returned handler"_s);
        Messages::show(u"after"_s);
    }};
    worker.join();
    Messages::show(u"from the main thread"_s);

    QVERIFY(!hadOne);
    QVERIFY(!restoredHadOne);
    QCOMPARE(collected, (QStringList {u"ต่อฐานข้อมูลไม่ได้"_s, u"second"_s, u"through the returned handler"_s}));
    QCOMPARE(m_shown, (QStringList {u"program: after"_s, u"program: from the main thread"_s}));
}

QTEST_APPLESS_MAIN(TestMessages)
#include "test_messages.moc"
