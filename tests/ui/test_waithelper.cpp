// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/messages.h"
#include "core/worktoken.h"
#include "widgets/waithelper.h"
#include "widgets/waitstatusform.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleHints>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Releases a semaphore when a window has handled an expose event. Expose events travel in the
// same queue as mouse input, so once one posted after the input is handled, the event loop has
// gone past the input.
class ExposeWatcher final : public QObject
{
public:
    // Keeps a reference, so the semaphore has to outlive the watcher; both users declare it first.
    explicit ExposeWatcher(QSemaphore &seen)
        : m_seen {seen}
    {
    }

protected:
    // Counts every expose of the watched window, whatever caused it. The tests therefore install
    // the filter after the window's first expose, so that showing it does not already release the
    // semaphore.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose)
            m_seen.release();
        // False lets the event travel on to the window, which needs it to paint.
        return false;
    }

private:
    QSemaphore &m_seen;
};

// Queues a click at the button's centre as the window system would deliver it.
void queueClick(QPushButton &button)
{
    // A widget has a window handle once it has been created natively, so the button's window must
    // have been shown before this is called.
    QWindow *window = button.window()->windowHandle();
    // The window system gives positions relative to the top-level window, not to the widget under
    // the pointer. For a button that is its own window the two are the same.
    const QPointF local = button.mapTo(button.window(), button.rect().center());
    const QPointF global = button.mapToGlobal(button.rect().center());
    // Asynchronous delivery puts the event in Qt's window system queue and returns; the UI thread
    // handles it on its next pass through the event loop.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    // On release the set of held buttons is empty, while the button argument still names the one
    // that changed. Both events are needed for clicked() to be emitted.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// Each single click is stamped far (in ms) from the last, so that only the two presses of a
// queued double click count as one.
ulong s_clickTime = 1'000'000'000;

// Steps by 100 seconds, far beyond a double-click interval: the first call gives 1,000,100,000,
// the second 1,000,200,000. The counter has no lock, so it is to be called on the UI thread. Where
// ulong has 32 bits there is room for some 32,900 steps before it wraps.
ulong nextClickTime()
{
    return s_clickTime += 100'000;
}

// Returns a function that queues a press and release of button at the centre of target, stamped
// time, as the window system would deliver them. Positions are taken here, on the UI thread.
std::function<void()> buttonClick(QWidget &target, Qt::MouseButton button, ulong time)
{
    QWindow *window = target.window()->windowHandle();
    const QPointF local = target.mapTo(target.window(), target.rect().center());
    const QPointF global = target.mapToGlobal(target.rect().center());
    // Everything is captured by value, so the function can run on a worker thread without touching
    // the widget. It holds a bare window pointer and fixed positions: the target must stay alive
    // and in place until the function has run.
    return [=] {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, time, local, global, button, button, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, time, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease);
    };
}

// Like buttonClick() for keys, but the target merely names the window. Qt passes the key to the
// widget with the focus there, so the caller sets the focus first. The text is what the key would
// type, and stays empty for keys that type nothing, such as Escape.
std::function<void()> keyStroke(QWidget &target, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QWindow *window = target.window()->windowHandle();
    return [=] {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, key, modifiers, text);
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, key, modifiers, text);
    };
}

// Handles everything the window system has queued so far, as the program's own loop would later.
void deliverPendingInput()
{
    // The window system's queue goes first, because handling it can post further Qt events, which
    // the two calls after it then deliver.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

enum class Input { Click, DoubleClick, SpaceKey, Shortcut, Wheel, ContextMenu };

// Reports through a plain function instead of a signal, so it needs no Q_OBJECT. The function must
// be set before a double click arrives, since calling an empty std::function throws; InputTargets
// sets it in its constructor.
class DoubleClickArea final : public QWidget
{
public:
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { doubleClicked(); }
};

// A window with a control for each kind of input; reached counts the input that got through.
class InputTargets final : public QWidget
{
public:
    // The controls are made without a parent. Adding them to the layout makes them children of
    // this window, which then deletes them.
    InputTargets()
        : m_button {new QPushButton {u"ส่งออก"_s}}
        , m_spin {new QSpinBox}
        , m_area {new DoubleClickArea}
        , m_menuLabel {new QLabel {u"เมนู"_s}}
    {
        resize(320, 320);
        auto *layout = new QVBoxLayout {this};
        layout->addWidget(m_button);
        layout->addWidget(m_spin);
        // A bare QWidget has no size hint of its own. The minimum height keeps the layout from
        // squeezing it to nothing, which would leave no centre to click.
        m_area->setMinimumHeight(60);
        layout->addWidget(m_area);
        layout->addWidget(m_menuLabel);
        // The spin box starts at 0, so one wheel step up changes it to 1 and a later one to 2,
        // both inside the range. Each step thus gives one valueChanged().
        m_spin->setRange(0, 100);
        // With this policy the label answers a context menu request by emitting
        // customContextMenuRequested(), which can be counted without opening a menu that would
        // wait for an answer.
        m_menuLabel->setContextMenuPolicy(Qt::CustomContextMenu);
        // By default a shortcut matches while the window holding its action is active, so the
        // tests must see to the activation before they send Ctrl+E.
        auto *action = new QAction {this};
        action->setShortcut(QKeySequence {Qt::CTRL | Qt::Key_E});
        addAction(action);

        // Takes no arguments, so it fits signals with different parameters. The tests expect one
        // piece of input to raise the count by exactly one.
        const auto count = [this] { ++reached; };
        connect(m_button, &QPushButton::clicked, this, count);
        connect(m_spin, &QSpinBox::valueChanged, this, count);
        connect(action, &QAction::triggered, this, count);
        connect(m_menuLabel, &QWidget::customContextMenuRequested, this, count);
        m_area->doubleClicked = count;
    }

    // The space key is sent to the window and goes to whichever child has the focus. Without this
    // call it might reach the spin box and press nothing.
    void focusButton() { m_button->setFocus(); }

    // A function that queues the input from any thread.
    std::function<void()> input(Input kind)
    {
        // Time stamps and positions are settled when input() is called, and events are queued when
        // the returned function runs. Call input() anew for each use: running one function twice
        // would repeat the same time stamp, and two clicks could then pass for a double click.
        switch (kind) {
        case Input::Click:
            return buttonClick(*m_button, Qt::LeftButton, nextClickTime());
        case Input::DoubleClick: {
            // The two clicks share a position and lie 1 ms apart, for example 1,000,100,000 and
            // 1,000,100,001, so Qt turns the second press into a double click. The area ignores
            // the first press, so the pair counts once.
            const ulong time = nextClickTime();
            const std::function<void()> first = buttonClick(*m_area, Qt::LeftButton, time);
            const std::function<void()> second = buttonClick(*m_area, Qt::LeftButton, time + 1);
            return [=] {
                first();
                second();
            };
        }
        // The focused button goes down on the key press and emits clicked() on the release.
        case Input::SpaceKey:
            return keyStroke(*this, Qt::Key_Space, Qt::NoModifier, u" "_s);
        case Input::Shortcut:
            return keyStroke(*this, Qt::Key_E, Qt::ControlModifier);
        case Input::Wheel: {
            QWindow *window = windowHandle();
            const QPointF local = m_spin->mapTo(this, m_spin->rect().center());
            const QPointF global = m_spin->mapToGlobal(m_spin->rect().center());
            // An angle delta of 120 is one notch of a common wheel, which moves the spin box by
            // one step. The pixel delta is left empty. No delivery is named here, so the event is
            // queued as long as synchronous delivery is off.
            return [=] { QWindowSystemInterface::handleWheelEvent(window, local, global, {}, {0, 120}); };
        }
        case Input::ContextMenu:
            // Press and release are both sent because platforms differ in which of the two asks
            // for the context menu.
            return buttonClick(*m_menuLabel, Qt::RightButton, nextClickTime());
        }
        // Reached just for a value outside the enum. The empty function would throw when called.
        return {};
    }

    // Public so that a test can set it back to 0 between its stages.
    int reached = 0;

private:
    QPushButton *m_button;
    QSpinBox *m_spin;
    DoubleClickArea *m_area;
    QLabel *m_menuLabel;
};

enum class Answer { OkButton, ReturnKey, EscapeKey, CloseButton };

// Shows box modally and answers it as the user would once it is up. Gives exec()'s result: the
// button's value, or 0 when the answer did not close the box.
int execAndAnswer(QMessageBox &box, Answer answer)
{
    // exec() blocks, so the answer has to be scheduled beforehand; a zero timer fires once
    // exec()'s own event loop runs. With the box as context, the timer is dropped if the box goes
    // away first.
    QTimer::singleShot(0, &box, [&box, answer] {
        // A click needs a window on screen, and a key needs an active one. If either wait fails no
        // answer is sent, and the later timer ends exec() with 0.
        if (!QTest::qWaitForWindowExposed(&box) || !QTest::qWaitForWindowActive(&box))
            return;
        switch (answer) {
        case Answer::OkButton:
            // buttonClick() returns a function, and the last pair of parentheses runs it at once.
            // The event is queued and handled after this slot has returned to the box's loop.
            buttonClick(*box.button(QMessageBox::Ok), Qt::LeftButton, nextClickTime())();
            break;
        case Answer::ReturnKey:
            // Return presses the box's default button, which is its sole button in the boxes used
            // here.
            keyStroke(box, Qt::Key_Return, Qt::NoModifier, u"\r"_s)();
            break;
        case Answer::EscapeKey:
            keyStroke(box, Qt::Key_Escape, Qt::NoModifier)();
            break;
        case Answer::CloseButton:
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(box.windowHandle());
            break;
        }
    });
    // Only an answer that failed to close the box lets this run. Hiding ends exec() without a
    // close event, which a wait could hold back.
    QTimer::singleShot(10000, &box, [&box] { box.hide(); });
    return box.exec();
}

enum class Outcome { Succeeds, Fails, IsCancelled };

// How the work ends after it has been told to stop. backgroundCancelStopsTheWork() expects the
// same single outcome, cancelled, from all three.
enum class Stop { Throws, Returns, FailsAfterwards };

} // namespace

// Lets the enums be columns of the data tables. The macro specialises a Qt template, so it has to
// stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Stop)

class TestWaitHelper final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row. Every row therefore starts with a new indicator and empty records.
    void init();
    void cleanup();

    void indicatorShape();
    void animatesDuringWork();
    void returnsResult();
    void workRunsOnAnotherThread();
    void exceptionReachesCaller();
    void userInputIsNotDeliveredDuringWait();
    void windowClosedDuringWaitClosesAfterwards();

    void userInputDuringWaitIsDropped_data();
    void userInputDuringWaitIsDropped();
    void messageBoxesCanBeAnswered_data();
    void messageBoxesCanBeAnswered();
    void messagesWaitForTheEndOfTheWait();
    void progressReachesTheWindow();
    void workMayTakeTheToken();
    void cancelCurrentStopsTheWait();
    void cancelButtonAndEscapeStopTheWait_data();
    void cancelButtonAndEscapeStopTheWait();
    void nestedWaitsShareIndicatorAndStopTogether();
    void attemptShowsTheFailure_data();
    void attemptShowsTheFailure();
    void attemptHereShowsTheFailure_data();
    void attemptHereShowsTheFailure();
    void otherExceptionsPassThroughAttempts();

    void backgroundPassesOnProgressAndFinishes();
    void backgroundCancelStopsTheWork_data();
    void backgroundCancelStopsTheWork();
    void backgroundFailureFollowsItsMessages();
    void backgroundShowsWorkMessagesWhenItEnds();
    void backgroundLeavesTheWindowClickable();
    void backgroundRefusesASecondStart();
    void destroyingBackgroundCancelsAndWaits();

private:
    // Runs a wait whose work queues input, and returns once the UI thread has gone past it.
    bool queueDuringWait(QWidget &window, const std::function<void()> &queueInput);

    // Owned by the test: made in init() and deleted in cleanup(). The waits find it by themselves,
    // since no test hands it to them.
    TWaitStatusForm *m_indicator = nullptr;
    Messages::Handler m_previousMessages;
    // Texts in the order the handler got them. A test that sets its own handler fills this itself
    // or leaves it empty.
    QStringList m_shown;
    // Matches m_shown by index while init()'s handler is in place. Handlers set by single tests do
    // not add to it.
    QList<Messages::Kind> m_shownKinds;
};

void TestWaitHelper::init()
{
    // Creating the form is enough to make it the one that instance() returns.
    m_indicator = new TWaitStatusForm;
    QCOMPARE(TWaitStatusForm::instance(), m_indicator);
    // setHandler() hands back the handler it replaces, which cleanup() needs in order to put it
    // back.
    m_previousMessages = Messages::setHandler([this](const QString &text, Messages::Kind kind) {
        m_shown << text;
        m_shownKinds << kind;
    });
}

// Restoring the handler also drops any that a test installed. Those capture locals of a test
// function that has already returned, so no message may be shown between the end of the test and
// this call.
void TestWaitHelper::cleanup()
{
    Messages::setHandler(std::move(m_previousMessages));
    m_shown.clear();
    m_shownKinds.clear();
    delete m_indicator;
    m_indicator = nullptr;
    QVERIFY(!TWaitStatusForm::instance());
}

void TestWaitHelper::indicatorShape()
{
    QCOMPARE(m_indicator->size(), QSize(150, 184));
    QVERIFY(m_indicator->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_indicator->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(m_indicator->isHidden());

    // Only the picture's own pixels are part of the window: the white corners are cut away, the
    // picture's centre (the eye's pupil) is kept.
    // The cancel button below it shows whole.
    const QRegion shape = m_indicator->mask();
    // A widget without a mask returns an empty region, so this comes before the checks on single
    // points, of which the "not contained" ones would pass without any mask.
    QVERIFY(!shape.isEmpty());
    // united() gives the smallest rectangle around both parts, so the gap between picture and
    // button counts as inside here.
    QVERIFY(TWaitStatusForm::PictureRect.united(TWaitStatusForm::CancelRect).contains(shape.boundingRect()));
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(TWaitStatusForm::PictureRect.topLeft()));
    QVERIFY(shape.contains(TWaitStatusForm::PictureRect.center()));
    // If even one pixel of the button were cut away, the intersection would be smaller than the
    // button's rectangle.
    QCOMPARE(shape.intersected(TWaitStatusForm::CancelRect), QRegion(TWaitStatusForm::CancelRect));
    // Found by object name, as the cancel test further down also does, so renaming the button
    // breaks both.
    const auto *cancel = m_indicator->findChild<QPushButton *>(u"cancelButton"_s);
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), u"ยกเลิก"_s);
    QCOMPARE(cancel->geometry(), TWaitStatusForm::CancelRect);
}

void TestWaitHelper::animatesDuringWork()
{
    // The counter runs on from wait to wait, so the test compares it with its value before the
    // wait instead of with zero.
    const quint64 before = m_indicator->framesShown();
    QWidget owner;
    // The work sleeps on its own thread while run() keeps the caller's events going. If run()
    // merely blocked, the animation could not advance, and three new frames within the second
    // would not appear.
    Wait::run(&owner, [] { QThread::msleep(1000); });
    QVERIFY2(m_indicator->framesShown() >= before + 3,
        qPrintable(u"frames shown: %1"_s.arg(m_indicator->framesShown() - before)));
    QVERIFY(m_indicator->isHidden());
    QVERIFY(!m_indicator->isAnimating());
}

void TestWaitHelper::returnsResult()
{
    // The owner may be null, and run() returns whatever the work returns, with the same type.
    const QString text = Wait::run(nullptr, [] { return u"ตาต้อกระจก"_s; });
    QCOMPARE(text, u"ตาต้อกระจก"_s);
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::workRunsOnAnotherThread()
{
    // The pointer serves for comparison alone. The thread may have ended by now, so it must not be
    // dereferenced.
    const QThread *worker = Wait::run(nullptr, [] { return QThread::currentThread(); });
    QVERIFY(worker != QThread::currentThread());
}

void TestWaitHelper::exceptionReachesCaller()
{
    bool visibleWhileWorking = false;
    QTimer probe;
    // Slots run in the order they were connected: this one notes whether the indicator is visible,
    // and the next releases the semaphore. The work therefore cannot throw before visibility has
    // been looked at.
    connect(&probe, &QTimer::timeout, this, [&] { visibleWhileWorking |= m_indicator->isVisible(); });
    probe.start(10);
    QSemaphore probed;
    connect(&probe, &QTimer::timeout, this, [&] { probed.release(); });

    QString message;
    bool hiddenWhenCaught = false;
    try {
        Wait::run(nullptr, [&probed] {
            // The limit of 5 seconds makes a stalled event loop end in a failed check instead of a
            // hanging test.
            probed.tryAcquire(1, 5000);
            throw AppError {u"Connect Error !!!\rเชื่อมต่อไม่ได้"_s};
        });
        QFAIL("the work's exception did not reach the caller");
    } catch (const AppError &error) {
        message = error.message();
        // Read inside the handler, because the indicator must already be down when the caller
        // catches the error: that is where a program would show its own box.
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

    // Made after the first expose and the first click, so a release can come from nothing earlier
    // than the filter's installation.
    QSemaphore exposed;
    ExposeWatcher watcher {exposed};
    window->installEventFilter(&watcher);
    // Leave the double-click interval, so the next click counts as a click of its own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    waiting = true;
    bool loopWentPastInput = false;
    Wait::run(&button, [&] {
        queueClick(button);
        // Queued after the click, so when the filter sees this expose, the click has already been
        // taken from the queue.
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QRegion {QRect {QPoint {}, window->size()}});
        // Holds the work, and with it the wait, until the UI thread has passed the click. Were the
        // work to end sooner, the click might be handled outside the wait.
        loopWentPastInput = exposed.tryAcquire(1, 10000);
    });
    waiting = false;
    window->removeEventFilter(&watcher);

    // Without this check, a count of zero could simply mean that the loop never got as far as the
    // click.
    QVERIFY(loopWentPastInput);
    QCOMPARE(clicksDuringWait, 0);
}

void TestWaitHelper::windowClosedDuringWaitClosesAfterwards()
{
    // On the heap because WA_DeleteOnClose deletes the window when it closes. After the wait the
    // test goes through the guard, which turns null at that moment.
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointer<QWidget> guard {window};

    QSemaphore closeTried;
    bool closedAtOnce = true;
    // Starts as a dash so that the later comparison with an empty text proves that the notice was
    // really read.
    QString noticeBefore = u"-"_s;
    QString noticeAfter;
    // No event loop runs before the wait starts its own, so this fires during the wait. close()
    // returns false when the close is held back, and the notice is read on both sides of it.
    QTimer::singleShot(0, this, [&] {
        noticeBefore = m_indicator->notice();
        closedAtOnce = window->close();
        noticeAfter = m_indicator->notice();
        closeTried.release();
    });
    bool closeWasTried = false;
    Wait::run(window, [&] { closeWasTried = closeTried.tryAcquire(1, 10000); });
    // Taken straight after run() returns, before the event loop turns again. The held-back close
    // arrives through that loop, so the window is still up at this point.
    const bool visibleAfterWork = guard && guard->isVisible();

    QVERIFY(closeWasTried);
    QVERIFY(!closedAtOnce);
    QVERIFY(visibleAfterWork);
    // Spins the event loop until the window has closed and deleted itself.
    QTRY_VERIFY(guard.isNull());
    // The indicator said so, under its button, for that wait only.
    QCOMPARE(noticeBefore, QString());
    QCOMPARE(noticeAfter, u"หน้าต่างจะปิดเมื่องานเสร็จ"_s);
    // Once the wait is over, the notice's area is cut out of the window's shape again.
    QVERIFY(m_indicator->mask().contains(TWaitStatusForm::NoticeRect.center()) == false);
    QCOMPARE(m_indicator->notice(), QString());
}

// Gives false if the expose was not handled within 10 seconds; a caller must check this before it
// trusts that nothing got through. The window has to be shown already, since its handle is used
// directly.
bool TestWaitHelper::queueDuringWait(QWidget &window, const std::function<void()> &queueInput)
{
    QWindow *handle = window.windowHandle();
    QSemaphore exposed;
    ExposeWatcher watcher {exposed};
    handle->installEventFilter(&watcher);
    bool wentPast = false;
    Wait::run(&window, [&] {
        // The offscreen platform activates the indicator when it shows; a desktop leaves the
        // window active, so that its shortcuts match.
        QWindowSystemInterface::handleWindowActivated(handle, Qt::ActiveWindowFocusReason);
        // Runs on the worker thread, which is why InputTargets::input() works out all positions
        // beforehand.
        queueInput();
        QWindowSystemInterface::handleExposeEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, QRegion {QRect {QPoint {}, handle->size()}});
        wentPast = exposed.tryAcquire(1, 10000);
    });
    handle->removeEventFilter(&watcher);
    return wentPast;
}

void TestWaitHelper::userInputDuringWaitIsDropped_data()
{
    QTest::addColumn<Input>("input");

    QTest::newRow("click") << Input::Click;
    QTest::newRow("double click") << Input::DoubleClick;
    QTest::newRow("space on the focused button") << Input::SpaceKey;
    QTest::newRow("shortcut") << Input::Shortcut;
    QTest::newRow("wheel") << Input::Wheel;
    QTest::newRow("context menu") << Input::ContextMenu;
}

// Four stages: the input works outside a wait, is dropped during one, does not turn up later, and
// works again afterwards. The first stage matters most, since input that reached nothing anyway
// would pass the next two.
void TestWaitHelper::userInputDuringWaitIsDropped()
{
    QFETCH(Input, input);

    InputTargets window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.focusButton();

    // Outside a wait the same input reaches its control.
    window.input(input)();
    QTRY_COMPARE(window.reached, 1);

    window.reached = 0;
    // The argument is evaluated here on the UI thread before the wait begins; just the function it
    // returns runs on the worker.
    QVERIFY(queueDuringWait(window, window.input(input)));
    QCOMPARE(window.reached, 0);
    // The offscreen platform activates every window it shows, the indicator too, and leaves none
    // active when that hides; a desktop leaves the window active. Make it so before anything
    // queued is handled, or a shortcut held back for later could not match.
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    QWindowSystemInterface::handleWindowActivated(window.windowHandle(), Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::setSynchronousWindowSystemEvents(false);
    QCOMPARE(QApplication::activeWindow(), &window);
    // Nor is it delivered later.
    deliverPendingInput();
    QCOMPARE(window.reached, 0);

    // Once the wait is over, input flows again.
    window.input(input)();
    QTRY_COMPARE(window.reached, 1);
}

void TestWaitHelper::messageBoxesCanBeAnswered_data()
{
    QTest::addColumn<bool>("duringWait");
    QTest::addColumn<Answer>("answer");

    // Two moments and four answers make eight rows.
    for (const bool during : {true, false}) {
        const char *when = during ? "shown during a wait" : "shown after a wait";
        QTest::addRow("%s, OK clicked", when) << during << Answer::OkButton;
        QTest::addRow("%s, Return", when) << during << Answer::ReturnKey;
        QTest::addRow("%s, Escape", when) << during << Answer::EscapeKey;
        QTest::addRow("%s, closed", when) << during << Answer::CloseButton;
    }
}

void TestWaitHelper::messageBoxesCanBeAnswered()
{
    QFETCH(bool, duringWait);
    QFETCH(Answer, answer);

    const QString text = u"Connect Error !!!\rCan't connect to MySQL server on '10.0.0.9'"_s;
    // Neither 0, which means the box was not answered, nor a button's value, so a box that was
    // never shown can be told apart.
    int result = -2;
    bool indicatorUnderBox = false;
    // Serves both as a plain call and as the message handler; setHandler() also accepts a function
    // without the kind.
    const auto showBox = [&](const QString &message) {
        QMessageBox box {QMessageBox::Warning, u"Ocumara"_s, message, QMessageBox::Ok};
        indicatorUnderBox = m_indicator->isVisible();
        result = execAndAnswer(box, answer);
    };

    if (duringWait) {
        // A command run by a timer while the work runs opens a box of its own.
        QSemaphore answered;
        // Fires in the wait's event loop, and the box runs a further loop inside it. The box must
        // accept input even though the wait drops it for other windows.
        QTimer::singleShot(0, this, [&] {
            showBox(text);
            answered.release();
        });
        bool workSawAnswer = false;
        // Waits 20 seconds, longer than the 10 after which execAndAnswer() hides the box, so an
        // unanswered box shows up as a wrong result first.
        Wait::run(nullptr, [&] { workSawAnswer = answered.tryAcquire(1, 20000); });
        QVERIFY(workSawAnswer);
        QVERIFY(indicatorUnderBox);
    } else {
        // The program shows messages in boxes; the work's message opens one once the wait is over.
        Messages::setHandler(showBox);
        Wait::run(nullptr, [&text] { Messages::show(text); });
        QVERIFY(!indicatorUnderBox);
    }
    // QMessageBox treats a lone button as its escape button too, so Escape and closing the window
    // give Ok just like a click or Return. A 0 would mean that the fallback had to hide the box.
    QCOMPARE(result, int(QMessageBox::Ok));
}

void TestWaitHelper::messagesWaitForTheEndOfTheWait()
{
    // Written by the work and read by the handler on the UI thread, hence atomic. The lists beside
    // it are changed by the handler alone.
    std::atomic<bool> working {false};
    QList<bool> shownWhileWorking;
    QList<bool> shownUnderIndicator;
    QList<Messages::Kind> kinds;
    Messages::setHandler([&](const QString &text, Messages::Kind kind) {
        m_shown << text;
        kinds << kind;
        shownWhileWorking << working.load();
        shownUnderIndicator << m_indicator->isVisible();
    });

    // The work shows a message, then waits until the UI thread has run a command that shows one
    // too; both wait for the end, and keep their order.
    QSemaphore workShown;
    QSemaphore windowShown;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        // Must not block: this runs on the UI thread, and a blocking acquire would stop the loop
        // that keeps the wait alive. Instead the timer looks again every 10 ms.
        if (!workShown.tryAcquire())
            return;
        Messages::inform(u"from the window"_s);
        windowShown.release();
    });
    tick.start(10);
    bool handshake = false;
    // The two semaphores fix the order: first the work's message, then the window's, then the
    // work's second one. The flag drops as the last step, so a message shown too early is recorded
    // as true.
    Wait::run(nullptr, [&] {
        working = true;
        Messages::show(u"ตรวจสายตา: 1"_s);
        workShown.release();
        handshake = windowShown.tryAcquire(1, 10000);
        Messages::inform(u"ตรวจสายตา: 2"_s);
        working = false;
    });
    tick.stop();

    QVERIFY(handshake);
    QCOMPARE(m_shown, (QStringList {u"ตรวจสายตา: 1"_s, u"from the window"_s, u"ตรวจสายตา: 2"_s}));
    // Each keeps its kind through the wait: a warning stays a warning, information stays information.
    QCOMPARE(kinds,
        (QList<Messages::Kind> {Messages::Kind::Warning, Messages::Kind::Information, Messages::Kind::Information}));
    QCOMPARE(shownWhileWorking, (QList<bool> {false, false, false}));
    QCOMPARE(shownUnderIndicator, (QList<bool> {false, false, false}));
}

void TestWaitHelper::progressReachesTheWindow()
{
    QStringList seen;
    QList<QThread *> threads;
    QSemaphore passedOn;
    // Called on the UI thread, as the recorded threads prove, so it may fill plain lists.
    const Wait::Options options {.progress = [&](qint64 done, qint64 total) {
        seen << u"%1/%2"_s.arg(done).arg(total);
        threads << QThread::currentThread();
        passedOn.release();
    }};

    // Each report waits until the window has had it; the last one is passed on after the work.
    bool handshake = true;
    Wait::run(nullptr, options, [&](WorkToken &token) {
        for (qint64 done = 1; done <= 2; ++done) {
            // The pause after each report keeps the result independent of how quickly reports
            // follow one another. Once a wait has timed out, the && skips the later ones, so a
            // failure costs 10 seconds once.
            token.report(done, 3);
            handshake = handshake && passedOn.tryAcquire(1, 10000);
        }
        // Not waited for, so the window must receive it even though the work ends directly
        // afterwards.
        token.report(3, 3);
    });
    QVERIFY(handshake);
    QCOMPARE(seen, (QStringList {u"1/3"_s, u"2/3"_s, u"3/3"_s}));
    QCOMPARE(threads, QList<QThread *>(3, QThread::currentThread()));

    // Work that reports nothing is not reported on.
    seen.clear();
    Wait::run(nullptr, options, [] {});
    QCOMPARE(seen, QStringList());
}

void TestWaitHelper::workMayTakeTheToken()
{
    // The token is optional for the work, and progress() gives back the last report, here
    // 1,500,000 of 2,000,000.
    const auto [progress, thread] = Wait::run(nullptr, [](WorkToken &token) {
        token.report(1'500'000, 2'000'000);
        return std::pair {token.progress(), QThread::currentThread()};
    });
    QCOMPARE(progress, (WorkToken::Progress {1'500'000, 2'000'000}));
    QVERIFY(thread != QThread::currentThread());
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::cancelCurrentStopsTheWait()
{
    // The return value tells whether there was a wait to cancel: false here and at the end, true
    // from the timer in between.
    QVERIFY(!Wait::cancelCurrent());

    QSemaphore cancelAsked;
    bool cancelledOne = false;
    QTimer::singleShot(0, this, [&] {
        cancelledOne = Wait::cancelCurrent();
        cancelAsked.release();
    });
    bool sawCancel = false;
    bool stopped = false;
    try {
        Wait::run(nullptr, [&](WorkToken &token) {
            // Holds the work back until the request has been made, so the check that follows is
            // certain to see it. throwIfCancelled() then leaves the work, and run() passes
            // Cancelled on to the caller.
            sawCancel = cancelAsked.tryAcquire(1, 10000);
            token.throwIfCancelled();
        });
    } catch (const Cancelled &) {
        stopped = true;
    }
    QVERIFY(sawCancel);
    QVERIFY(cancelledOne);
    QVERIFY(stopped);
    QVERIFY(m_indicator->isHidden());
    QVERIFY(!Wait::cancelCurrent());
}

void TestWaitHelper::cancelButtonAndEscapeStopTheWait_data()
{
    QTest::addColumn<bool>("button");
    QTest::newRow("cancel button") << true;
    QTest::newRow("escape") << false;
}

void TestWaitHelper::cancelButtonAndEscapeStopTheWait()
{
    QFETCH(bool, button);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto *cancel = m_indicator->findChild<QPushButton *>(u"cancelButton"_s);
    // Given as the user gives it, through the input that the wait otherwise drops.
    QTimer::singleShot(200, this, [&] {
        if (button)
            QTest::mouseClick(cancel, Qt::LeftButton);
        else
            QTest::keyClick(&owner, Qt::Key_Escape);
    });
    bool stopped = false;
    bool buttonReleased = false;
    try {
        Wait::run(&owner, [](WorkToken &token) {
            // Polls for at most about 10 seconds. If no cancel arrives, throwIfCancelled() does
            // nothing, run() returns normally and the check on stopped fails.
            for (int i = 0; i < 1000 && !token.isCancelled(); ++i)
                QThread::msleep(10);
            token.throwIfCancelled();
        });
    } catch (const Cancelled &) {
        stopped = true;
        buttonReleased = cancel->isEnabled();
    }
    QVERIFY(stopped);
    // The button stays disabled after it has been clicked, while Escape leaves it enabled: false
    // is expected in the first row, true in the second.
    QCOMPARE(buttonReleased, !button);
    QVERIFY(m_indicator->isHidden());
    // The next wait offers the button again.
    bool enabledNextTime = false;
    Wait::run(&owner, [&] { QThread::msleep(50); });
    // Set after one full wait has ended, so it fires inside the next one and sees the button as
    // the user would during that wait.
    QTimer::singleShot(0, this, [&] { enabledNextTime = cancel->isEnabled(); });
    Wait::run(&owner, [&] { QThread::msleep(100); });
    QVERIFY(enabledNextTime);
}

// The first timer starts an inner wait from within the outer one's event loop, and the second
// timer fires in the inner loop. Its single cancelCurrent() has to end both: the inner work
// throws, then the outer work finds its own token cancelled.
void TestWaitHelper::nestedWaitsShareIndicatorAndStopTogether()
{
    QSemaphore innerEnded;
    bool innerUnderIndicator = false;
    bool indicatorStayedUp = false;
    bool innerStopped = false;
    QTimer::singleShot(0, this, [&] {
        QSemaphore cancelAsked;
        QTimer::singleShot(0, this, [&] {
            innerUnderIndicator = m_indicator->isVisible();
            Wait::cancelCurrent();
            cancelAsked.release();
        });
        // Cancelled has to be caught inside this slot, because an exception must not travel out
        // through Qt's event loop.
        try {
            Wait::run(nullptr, [&](WorkToken &token) {
                cancelAsked.tryAcquire(1, 10000);
                token.throwIfCancelled();
            });
        } catch (const Cancelled &) {
            innerStopped = true;
        }
        // The outer work is still waiting here, so the end of the inner wait must not take the
        // shared indicator down.
        indicatorStayedUp = m_indicator->isVisible();
        innerEnded.release();
    });

    bool outerStopped = false;
    try {
        Wait::run(nullptr, [&](WorkToken &token) {
            // Longer than the inner work's 10 seconds, so the inner wait can time out and report
            // before the outer one gives up.
            innerEnded.tryAcquire(1, 20000);
            token.throwIfCancelled();
        });
    } catch (const Cancelled &) {
        outerStopped = true;
    }
    QVERIFY(innerUnderIndicator);
    QVERIFY(innerStopped);
    QVERIFY(indicatorStayedUp);
    QVERIFY(outerStopped);
    QVERIFY(m_indicator->isHidden());
}

// Work that returns nothing gives a bool for success; work with a result gives an optional of its
// type. The calls stand inside decltype, so none of them runs.
static_assert(std::is_same_v<decltype(Wait::attempt(nullptr, [] {})), bool>);
static_assert(std::is_same_v<decltype(Wait::attempt(nullptr, [](WorkToken &) { return 1; })), std::optional<int>>);
static_assert(std::is_same_v<decltype(Wait::attemptHere([] { return QString(); })), std::optional<QString>>);

void TestWaitHelper::attemptShowsTheFailure_data()
{
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("failureShown");

    // An expected list that is empty means no message: a cancelled attempt fails as quietly as a
    // successful one ends.
    QTest::newRow("succeeds") << Outcome::Succeeds << QStringList();
    QTest::newRow("fails") << Outcome::Fails << QStringList {u"Table 'hdc.person' doesn't exist"_s};
    QTest::newRow("cancelled") << Outcome::IsCancelled << QStringList();
}

void TestWaitHelper::attemptShowsTheFailure()
{
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, failureShown);

    QList<bool> shownUnderIndicator;
    Messages::setHandler([&](const QString &text) {
        m_shown << text;
        shownUnderIndicator << m_indicator->isVisible();
    });
    // Cancels its own token and then throws through it, which to the attempt is the same as a
    // cancel by the user.
    const auto fail = [outcome](WorkToken &token) {
        if (outcome == Outcome::Fails)
            throw AppError {u"Table 'hdc.person' doesn't exist"_s};
        if (outcome == Outcome::IsCancelled) {
            token.cancel();
            token.throwIfCancelled();
        }
    };

    const std::optional<int> rows = Wait::attempt(nullptr, [&](WorkToken &token) {
        Messages::show(u"ยังไม่ได้เลือกโรงเรียน"_s);
        fail(token);
        return 42;
    });
    QCOMPARE(rows.has_value(), outcome == Outcome::Succeeds);
    if (rows)
        QCOMPARE(*rows, 42);
    // The work's own message first, then its failure, both once the indicator is down.
    QCOMPARE(m_shown, QStringList {u"ยังไม่ได้เลือกโรงเรียน"_s} + failureShown);
    QVERIFY(!shownUnderIndicator.contains(true));

    m_shown.clear();
    // The same function without a result, and with options given, so the bool form is covered too.
    const bool done = Wait::attempt(nullptr, Wait::Options {}, fail);
    QCOMPARE(done, outcome == Outcome::Succeeds);
    QCOMPARE(m_shown, failureShown);
}

// Shares the table, so both kinds of attempt are held to the same outcomes.
void TestWaitHelper::attemptHereShowsTheFailure_data()
{
    attemptShowsTheFailure_data();
}

void TestWaitHelper::attemptHereShowsTheFailure()
{
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, failureShown);

    const QThread *ranOn = nullptr;
    const auto fail = [&] {
        ranOn = QThread::currentThread();
        if (outcome == Outcome::Fails)
            throw AppError {u"Table 'hdc.person' doesn't exist"_s};
        // Work run in place gets no token, so it throws Cancelled itself.
        if (outcome == Outcome::IsCancelled)
            throw Cancelled {};
    };

    const std::optional<QString> name = Wait::attemptHere([&] {
        fail();
        return u"export_eye_va_10669.txt"_s;
    });
    // Unlike attempt(), attemptHere() runs the work on the calling thread, which also makes the
    // plain local ranOn enough.
    QCOMPARE(ranOn, QThread::currentThread());
    QCOMPARE(name, outcome == Outcome::Succeeds ? std::optional {u"export_eye_va_10669.txt"_s} : std::nullopt);
    QCOMPARE(m_shown, failureShown);

    m_shown.clear();
    QCOMPARE(Wait::attemptHere(fail), outcome == Outcome::Succeeds);
    QCOMPARE(m_shown, failureShown);
}

// Attempts turn AppError and Cancelled into an empty or false result. Other exceptions point to a
// mistake in the program, so they reach the caller with no message shown and the indicator down.
void TestWaitHelper::otherExceptionsPassThroughAttempts()
{
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Wait::attempt(nullptr, [] { throw std::runtime_error {"bug"}; }));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Wait::attemptHere([] { throw std::runtime_error {"bug"}; }));
    QCOMPARE(m_shown, QStringList());
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::backgroundPassesOnProgressAndFinishes()
{
    Wait::Background runner;
    QStringList seen;
    QList<QThread *> threads;
    QSemaphore passedOn;
    connect(&runner, &Wait::Background::progress, this, [&](qint64 done, qint64 total) {
        seen << u"%1/%2"_s.arg(done).arg(total);
        threads << QThread::currentThread();
        passedOn.release();
    });
    int finished = 0;
    bool runningAtOutcome = true;
    // Notes the state inside the slot: the runner must already count as idle when it announces its
    // outcome, so that a slot could start new work.
    connect(&runner, &Wait::Background::finished, this, [&] {
        ++finished;
        runningAtOutcome = runner.isRunning();
    });
    QSignalSpy failed {&runner, &Wait::Background::failed};
    QSignalSpy cancelled {&runner, &Wait::Background::cancelled};

    std::atomic<bool> handshake {true};
    QVERIFY(runner.start([&](WorkToken &token) {
        for (qint64 done = 1; done <= 2; ++done) {
            token.report(done, 3);
            if (!passedOn.tryAcquire(1, 10000))
                handshake = false;
        }
        token.report(3, 3);
    }));
    // Cannot race with the end of the work, which needs the UI thread to take its first reports,
    // and no event loop has run since start().
    QVERIFY(runner.isRunning());
    QTRY_COMPARE(finished, 1);

    QVERIFY(handshake);
    QCOMPARE(seen, (QStringList {u"1/3"_s, u"2/3"_s, u"3/3"_s}));
    QCOMPARE(threads, QList<QThread *>(3, QThread::currentThread()));
    QVERIFY(!runningAtOutcome);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(m_indicator->isHidden());
}

void TestWaitHelper::backgroundCancelStopsTheWork_data()
{
    QTest::addColumn<Stop>("stop");

    QTest::newRow("work throws Cancelled") << Stop::Throws;
    QTest::newRow("work returns early") << Stop::Returns;
    QTest::newRow("work fails once stopped") << Stop::FailsAfterwards;
}

// Whatever the work does once told to stop, the runner must emit cancelled() alone: an early
// return is not a finish, and an error after the cancel is not a failure.
void TestWaitHelper::backgroundCancelStopsTheWork()
{
    QFETCH(Stop, stop);

    Wait::Background runner;
    QSignalSpy progress {&runner, &Wait::Background::progress};
    QSignalSpy finished {&runner, &Wait::Background::finished};
    QSignalSpy failed {&runner, &Wait::Background::failed};
    QSignalSpy cancelled {&runner, &Wait::Background::cancelled};

    // Rows are counted until the work is told to stop; it gives up on its own only after about
    // twenty seconds.
    std::atomic<bool> ranOut {false};
    QVERIFY(runner.start([&ranOut, stop](WorkToken &token) {
        // 20,000 rows of 1 ms each make the limit. Reaching it sets ranOut, which tells a cancel
        // that was ignored from one that worked.
        for (qint64 row = 1; row <= 20000; ++row) {
            token.report(row, 0);
            if (token.isCancelled()) {
                if (stop == Stop::Throws)
                    token.throwIfCancelled();
                if (stop == Stop::FailsAfterwards)
                    throw AppError {u"Query execution was interrupted"_s};
                return;
            }
            QThread::msleep(1);
        }
        ranOut = true;
    }));
    // Waiting for the first progress makes sure the work is under way, so the cancel meets running
    // work and not work that has yet to begin.
    QTRY_VERIFY(progress.count() > 0);
    runner.cancel();
    QTRY_COMPARE(cancelled.count(), 1);

    QVERIFY(!ranOut);
    QVERIFY(!runner.isRunning());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_shown, QStringList());
}

void TestWaitHelper::backgroundFailureFollowsItsMessages()
{
    QStringList log;
    // Messages and the failed signal go into one log, so their order can be compared. Two entries
    // also show that the runner leaves its failure text to the signal and does not show it as a
    // message too.
    Messages::setHandler([&log](const QString &text) { log << text; });
    Wait::Background runner;
    connect(
        &runner, &Wait::Background::failed, this, [&log](const QString &message) { log << u"failed: "_s + message; });
    QSignalSpy finished {&runner, &Wait::Background::finished};
    QSignalSpy cancelled {&runner, &Wait::Background::cancelled};

    QVERIFY(runner.start([](WorkToken &) {
        Messages::show(u"Connect Error !!!"_s);
        throw AppError {u"ไม่พบตาราง person"_s};
    }));
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log, (QStringList {u"Connect Error !!!"_s, u"failed: ไม่พบตาราง person"_s}));
    QCOMPARE(finished.count(), 0);
    QCOMPARE(cancelled.count(), 0);
}

void TestWaitHelper::backgroundShowsWorkMessagesWhenItEnds()
{
    Wait::Background runner;
    QSignalSpy finished {&runner, &Wait::Background::finished};
    QSemaphore workShown;
    QSemaphore windowShown;
    QVERIFY(runner.start([&](WorkToken &) {
        Messages::show(u"from the work"_s);
        Messages::inform(u"done by the work"_s);
        workShown.release();
        windowShown.tryAcquire(1, 10000);
    }));
    // Blocks the UI thread without running its loop, which is fine because the work needs nothing
    // from it up to this point.
    QVERIFY(workShown.tryAcquire(1, 10000));
    // Handles whatever the work may have queued. Had its messages been passed on at once, they
    // would now stand in m_shown, ahead of the window's own.
    deliverPendingInput();
    // The window's own messages are not held back meanwhile.
    Messages::show(u"from the window"_s);
    QCOMPARE(m_shown, QStringList {u"from the window"_s});

    windowShown.release();
    QTRY_COMPARE(finished.count(), 1);
    // The window's message comes first although the work spoke earlier, because the work's
    // messages are held until it ends. Among themselves they keep their order and their kinds.
    QCOMPARE(m_shown, (QStringList {u"from the window"_s, u"from the work"_s, u"done by the work"_s}));
    QCOMPARE(m_shownKinds,
        (QList<Messages::Kind> {Messages::Kind::Warning, Messages::Kind::Warning, Messages::Kind::Information}));
}

void TestWaitHelper::backgroundLeavesTheWindowClickable()
{
    QPushButton button {u"หยุด"_s};
    button.resize(200, 60);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSemaphore clicked;
    // Starts as true, so the last check passes just when a click has really found the indicator
    // hidden.
    bool indicatorAtClick = true;
    connect(&button, &QPushButton::clicked, this, [&] {
        indicatorAtClick = m_indicator->isVisible();
        clicked.release();
    });

    Wait::Background runner;
    QSignalSpy finished {&runner, &Wait::Background::finished};
    std::atomic<bool> clickedDuringWork {false};
    // The work ends when the click arrives or after 10 seconds. A click held back until the end
    // would thus leave the flag false.
    QVERIFY(runner.start([&](WorkToken &) { clickedDuringWork = clicked.tryAcquire(1, 10000); }));
    // Runs right away and queues the click; the loop inside the following QTRY_COMPARE delivers
    // it.
    buttonClick(button, Qt::LeftButton, nextClickTime())();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(clickedDuringWork);
    QVERIFY(!indicatorAtClick);
}

void TestWaitHelper::backgroundRefusesASecondStart()
{
    Wait::Background runner;
    QSignalSpy finished {&runner, &Wait::Background::finished};
    QSemaphore mayEnd;
    std::atomic<bool> secondRan {false};
    QVERIFY(runner.start([&](WorkToken &) { mayEnd.tryAcquire(1, 10000); }));
    // The first work is still held by mayEnd, so the runner is surely busy. start() refuses by
    // returning false and drops the new work instead of keeping it for later.
    QVERIFY(!runner.start([&](WorkToken &) { secondRan = true; }));
    mayEnd.release();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!secondRan);

    // Once the outcome is out, the runner takes new work.
    std::atomic<bool> thirdRan {false};
    // The same runner and the same spy are used again, so the count of finished signals goes on to
    // 2.
    QVERIFY(runner.start([&](WorkToken &) { thirdRan = true; }));
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(thirdRan);
}

// The work captures locals of this function by reference, so it must not outlive the runner. The
// destructor has to cancel the work, wait for it and emit no outcome.
void TestWaitHelper::destroyingBackgroundCancelsAndWaits()
{
    auto runner = std::make_unique<Wait::Background>();
    int outcomes = 0;
    connect(runner.get(), &Wait::Background::finished, this, [&] { ++outcomes; });
    connect(runner.get(), &Wait::Background::failed, this, [&] { ++outcomes; });
    connect(runner.get(), &Wait::Background::cancelled, this, [&] { ++outcomes; });

    QSemaphore started;
    std::atomic<bool> sawCancel {false};
    std::atomic<bool> ended {false};
    QVERIFY(runner->start([&](WorkToken &token) {
        started.release();
        for (int i = 0; i < 20000 && !token.isCancelled(); ++i)
            QThread::msleep(1);
        sawCancel = token.isCancelled();
        ended = true;
    }));
    // Ensures that the work is running before the runner goes, so the cancel and the waiting are
    // really put to the test.
    QVERIFY(started.tryAcquire(1, 10000));
    runner.reset();

    // Checked directly after reset() with no waiting in between, so it holds just when the
    // destructor itself waited for the work.
    QVERIFY(ended);
    QVERIFY(sawCancel);
    // An outcome that was still queued would be delivered here and counted.
    deliverPendingInput();
    QCOMPARE(outcomes, 0);
}

QTEST_MAIN(TestWaitHelper)
#include "test_waithelper.moc"
