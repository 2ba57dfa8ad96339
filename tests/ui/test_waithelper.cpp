// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/waithelper.h"
#include "widgets/waitstatusform.h"
#include "core/error.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Releases a semaphore when a window has handled an expose event. Expose events travel in the
// same queue as mouse input, so once one posted after the input is handled, the event loop has
// gone past the input.
class ExposeWatcher final : public QObject
{
public:
    explicit ExposeWatcher(QSemaphore &seen)
        : m_seen {seen}
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            m_seen.release();
        return false;
    }

private:
    QSemaphore &m_seen;
};

// Queues a click at the button's centre as the window system would deliver it.
void queueClick(QPushButton &button)
{
    QWindow *window = button.window()->windowHandle();
    const QPointF local = button.mapTo(button.window(), button.rect().center());
    const QPointF global = button.mapToGlobal(button.rect().center());
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

} // namespace

class TestWaitHelper final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void indicatorShape();
    void animatesDuringWork();
    void returnsResult();
    void workRunsOnAnotherThread();
    void exceptionReachesCaller();
    void userInputIsNotDeliveredDuringWait();
    void windowClosedDuringWaitClosesAfterwards();

private:
    TWaitStatusForm *m_indicator = nullptr;
};

void TestWaitHelper::init()
{
    m_indicator = new TWaitStatusForm;
    QCOMPARE(TWaitStatusForm::instance(), m_indicator);
}

void TestWaitHelper::cleanup()
{
    delete m_indicator;
    m_indicator = nullptr;
    QVERIFY(!TWaitStatusForm::instance());
}

void TestWaitHelper::indicatorShape()
{
    QCOMPARE(m_indicator->size(), QSize(150, 114));
    QVERIFY(m_indicator->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_indicator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(m_indicator->isHidden());

    // Only the picture's own pixels are part of the window: the white corners are cut away, the
    // picture's centre (the eye's pupil) is kept.
    const QRegion shape = m_indicator->mask();
    QVERIFY(!shape.isEmpty());
    QVERIFY(TWaitStatusForm::PictureRect.contains(shape.boundingRect()));
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(TWaitStatusForm::PictureRect.topLeft()));
    QVERIFY(shape.contains(TWaitStatusForm::PictureRect.center()));
}

void TestWaitHelper::animatesDuringWork()
{
    const quint64 before = m_indicator->framesShown();
    QWidget owner;
    Wait::run(&owner, [] { QThread::msleep(1000); });
    QVERIFY2(m_indicator->framesShown() >= before + 3,
        qPrintable(u"frames shown: %1"_s.arg(m_indicator->framesShown() - before)));
    QVERIFY(m_indicator->isHidden());
    QVERIFY(!m_indicator->isAnimating());
}

void TestWaitHelper::returnsResult()
{
    const QString text = Wait::run(nullptr, [] { return u"ตาต้อกระจก"_s; });
    QCOMPARE(text, u"ตาต้อกระจก"_s);
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::workRunsOnAnotherThread()
{
    const QThread *worker = Wait::run(nullptr, [] { return QThread::currentThread(); });
    QVERIFY(worker != QThread::currentThread());
}

void TestWaitHelper::exceptionReachesCaller()
{
    bool visibleWhileWorking = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] { visibleWhileWorking |= m_indicator->isVisible(); });
    probe.start(10);
    QSemaphore probed;
    connect(&probe, &QTimer::timeout, this, [&] { probed.release(); });

    QString message;
    bool hiddenWhenCaught = false;
    try {
        Wait::run(nullptr, [&probed] {
            probed.tryAcquire(1, 5000);
            throw AppError {u"Connect Error !!!\rเชื่อมต่อไม่ได้"_s};
        });
        QFAIL("the work's exception did not reach the caller");
    } catch (const AppError &error) {
        message = error.message();
        hiddenWhenCaught = m_indicator->isHidden();
    }
    probe.stop();
    QCOMPARE(message, u"Connect Error !!!\rเชื่อมต่อไม่ได้"_s);
    QVERIFY(visibleWhileWorking);
    QVERIFY(hiddenWhenCaught);
    QVERIFY(!m_indicator->isAnimating());

    // The indicator serves the next wait as before.
    const quint64 before = m_indicator->framesShown();
    Wait::run(nullptr, [] { QThread::msleep(400); });
    QVERIFY(m_indicator->framesShown() > before);
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::userInputIsNotDeliveredDuringWait()
{
    QPushButton button {u"ส่งออก"_s};
    button.resize(200, 60);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QWindow *window = button.windowHandle();

    int clicks = 0;
    bool waiting = false;
    int clicksDuringWait = 0;
    connect(&button, &QPushButton::clicked, this, [&] {
        ++clicks;
        if (waiting)
            ++clicksDuringWait;
    });

    // Outside a wait, the same queued click reaches the button.
    queueClick(button);
    QTRY_COMPARE(clicks, 1);

    QSemaphore exposed;
    ExposeWatcher watcher {exposed};
    window->installEventFilter(&watcher);
    // Leave the double-click interval, so the next click counts as a click of its own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    waiting = true;
    bool loopWentPastInput = false;
    Wait::run(&button, [&] {
        queueClick(button);
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QRegion {QRect {QPoint {}, window->size()}});
        loopWentPastInput = exposed.tryAcquire(1, 10000);
    });
    waiting = false;
    window->removeEventFilter(&watcher);

    QVERIFY(loopWentPastInput);
    QCOMPARE(clicksDuringWait, 0);
}

void TestWaitHelper::windowClosedDuringWaitClosesAfterwards()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointer<QWidget> guard {window};

    QSemaphore closeTried;
    bool closedAtOnce = true;
    QTimer::singleShot(0, this, [&] {
        closedAtOnce = window->close();
        closeTried.release();
    });
    bool closeWasTried = false;
    Wait::run(window, [&] { closeWasTried = closeTried.tryAcquire(1, 10000); });
    const bool visibleAfterWork = guard && guard->isVisible();

    QVERIFY(closeWasTried);
    QVERIFY(!closedAtOnce);
    QVERIFY(visibleAfterWork);
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestWaitHelper)
#include "test_waithelper.moc"
