// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/waithelper.h"

#include "core/db/connection.h"
#include "core/messages.h"
#include "widgets/waitstatusform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QSinglePointEvent>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <exception>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace Wait {

namespace {

constexpr int ProgressInterval = 100; // ms
constexpr int EndedCheckInterval = 50; // ms
// Marks a command that closes its window: it stays clickable during a wait.
constexpr char CloseCommandProperty[] = "ocumaraClosesItsWindow";

// Collects what Messages::show is given, from any thread, in the order it was given, each
// message with its kind so that it is shown as it was meant once the wait is over.
class MessageCollector final
{
public:
    struct Message
    {
        QString text;
        Messages::Kind kind;
    };

    void add(const QString &text, Messages::Kind kind)
    {
        const std::lock_guard lock(m_lock);
        m_messages.append({text, kind});
    }

    QList<Message> take()
    {
        const std::lock_guard lock(m_lock);
        return std::exchange(m_messages, {});
    }

private:
    std::mutex m_lock;
    QList<Message> m_messages;
};

// Runs work on the calling (worker) thread with a database scope; what the work shows is
// collected, what it throws is kept for the thread that waits.
void runCollecting(const std::function<void(WorkToken &)> &work, WorkToken &token, MessageCollector &messages,
    std::exception_ptr &failure)
{
    Messages::setThreadHandler([&messages](const QString &text, Messages::Kind kind) { messages.add(text, kind); });
    try {
        const Db::ThreadScope database;
        work(token);
    } catch (const AppError &) {
        // Work that was stopped fails however its wait was broken off (a lost connection, a
        // statement the server ended): that is the cancel, not a fault to report.
        failure = token.isCancelled() ? std::make_exception_ptr(Cancelled()) : std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    Messages::setThreadHandler({});
}

// Input and closes meant for the wait indicator or for a message box (or anything opened from
// one) go through: the user must be able to answer a message shown while work runs.
bool isExempt(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QMessageBox *>(w) || qobject_cast<const TWaitStatusForm *>(w))
            return true;
    }
    return false;
}

// The widget an event is meant for: the receiver, or for a shortcut the nearest widget that
// owns it.
const QWidget *widgetFor(const QObject *receiver)
{
    for (const QObject *o = receiver; o; o = o->parent()) {
        if (o->isWidgetType())
            return static_cast<const QWidget *>(o);
    }
    return nullptr;
}

bool isUserInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::TabletMove:
        // Hovering stays live; only dragging is input.
        return static_cast<const QSinglePointEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

bool closesItsWindow(const QWidget *widget)
{
    return widget && widget->property(CloseCommandProperty).toBool();
}

bool isCloseKey(const QKeyEvent *event)
{
    return !event->isAutoRepeat()
        && (event->matches(QKeySequence::Close)
            || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::ControlModifier));
}

bool isCloseShortcut(const QShortcutEvent *event)
{
    return event->key() == QKeySequence(Qt::ControlModifier | Qt::Key_F4)
        || QKeySequence::keyBindings(QKeySequence::Close).contains(event->key());
}

// Closes the window (inside the main window: its frame) that holds widget.
void closeWindowOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(w) || w->isWindow()) {
            w->close();
            return;
        }
    }
}

// Drops user input while a modal wait runs. Dropped rather than held back: a click made while the
// indicator showed was not meant for whatever the window shows once the work is done.
class InputBlock final : public QObject
{
public:
    InputBlock() { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    InputBlock(const InputBlock &) = delete;
    InputBlock &operator=(const InputBlock &) = delete;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!isUserInput(event))
            return false;

        // A widget's window system window hands its input on to the widget, which is judged then.
        if (qobject_cast<QWindow *>(receiver))
            return false;
        const QWidget *widget = widgetFor(receiver);
        if (widget && isExempt(widget))
            return false;
        // Closing a window stays possible: the frame of a window inside the main window (its
        // close button), a command marked as closing its window ("ปิด"), and Ctrl+F4. The close
        // is then held back and stops the wait (see CloseDeferral).
        if (receiver == widget && (qobject_cast<const QMdiSubWindow *>(widget) || closesItsWindow(widget)))
            return false;
        if ((event->type() == QEvent::KeyPress && isCloseKey(static_cast<const QKeyEvent *>(event)))
            || (event->type() == QEvent::Shortcut && isCloseShortcut(static_cast<const QShortcutEvent *>(event)))) {
            closeWindowOf(QApplication::focusWidget());
            return true;
        }
        // Escape does what the indicator's cancel button does.
        if (event->type() == QEvent::KeyPress && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape
            && !static_cast<const QKeyEvent *>(event)->isAutoRepeat())
            Wait::cancelCurrent();
        return true;
    }
};

// Holds back the closing of any window while work runs: the work may still use the window's
// data, and a window deleted on close would be gone under it. The windows close afterwards.
// A close of the window the work is for (or of one holding it) stops the work as the cancel
// button does, so that the window goes as soon as the running statement has ended.
class CloseDeferral final : public QObject
{
public:
    explicit CloseDeferral(QWidget *owner)
        : m_owner {owner}
    {
        qApp->installEventFilter(this);
    }
    ~CloseDeferral() override { qApp->removeEventFilter(this); }
    CloseDeferral(const CloseDeferral &) = delete;
    CloseDeferral &operator=(const CloseDeferral &) = delete;

    QList<QPointer<QWidget>> takeHeld() { return std::exchange(m_held, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const bool frame = qobject_cast<QMdiSubWindow *>(widget) != nullptr;
        if ((!widget->isWindow() && !frame) || widget->windowType() == Qt::Popup || isExempt(widget))
            return false;
        event->ignore();
        if (!m_held.contains(widget))
            m_held.append(widget);
        if (!m_owner || widget == m_owner || widget->isAncestorOf(m_owner))
            Wait::cancelCurrent();
        // Said where the user looks now, so the close does not seem lost.
        if (TWaitStatusForm *indicator = TWaitStatusForm::instance())
            indicator->showNotice(u"หน้าต่างจะปิดเมื่องานเสร็จ"_s);
        return true;
    }

private:
    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_held;
};

// Queued, so that the command that waited finishes before its window goes.
void closeLater(const QList<QPointer<QWidget>> &windows)
{
    for (const QPointer<QWidget> &window : windows) {
        if (window)
            QTimer::singleShot(0, window, [w = window.data()] { w->close(); });
    }
}

// The tokens of the modal waits now running, innermost last. UI thread only.
QList<WorkToken *> s_running;

// Shows the indicator for the outermost wait and takes it down when that wait ends; the waits
// started within share it.
class IndicatorHold final
{
public:
    IndicatorHold(QWidget *owner, WorkToken &token)
        : m_indicator {TWaitStatusForm::instance()}
    {
        s_running.append(&token);
        if (m_indicator && !m_indicator->isVisible()) {
            if (owner)
                m_indicator->setScreen(owner->screen());
            m_cancelled = QObject::connect(
                m_indicator, &TWaitStatusForm::cancelRequested, m_indicator, [] { Wait::cancelCurrent(); });
            m_indicator->show();
        }
    }

    ~IndicatorHold()
    {
        s_running.removeLast();
        QObject::disconnect(m_cancelled);
        if (s_running.isEmpty() && m_indicator)
            m_indicator->hide();
    }

    IndicatorHold(const IndicatorHold &) = delete;
    IndicatorHold &operator=(const IndicatorHold &) = delete;

private:
    QPointer<TWaitStatusForm> m_indicator;
    QMetaObject::Connection m_cancelled;
};

} // namespace

namespace Detail {

void runInWorker(QWidget *owner, const Options &options, const std::function<void(WorkToken &)> &work)
{
    WorkToken token;
    MessageCollector messages;
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker {QThread::create([&] { runCollecting(work, token, messages, failure); })};
    worker->setObjectName(u"waitWorker"_s);
    // The worker uses this frame; it must be over before the frame is, on every path.
    const auto joinWorker = qScopeGuard([&] {
        if (!worker->isFinished())
            token.cancel();
        worker->wait();
    });

    // What the UI thread shows in the meantime (a timer's command, say) waits as well.
    Messages::Handler shown
        = Messages::setHandler([&messages](const QString &text, Messages::Kind kind) { messages.add(text, kind); });
    auto restoreHandler = qScopeGuard([&] { Messages::setHandler(std::move(shown)); });

    QList<QPointer<QWidget>> heldWindows;
    {
        const IndicatorHold indicator {owner, token};
        CloseDeferral closes {owner};
        const InputBlock input;

        WorkToken::Progress passedOn;
        const auto passOnProgress = [&] {
            const WorkToken::Progress latest = token.progress();
            if (latest != passedOn) {
                passedOn = latest;
                options.progress(latest.done, latest.total);
            }
        };
        QTimer poll;
        if (options.progress) {
            QObject::connect(&poll, &QTimer::timeout, passOnProgress);
            poll.start(ProgressInterval);
        }

        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        // The worker's end is also looked for now and then: a nested loop started from within a
        // timer's message can miss the posted wake-up of the signal (seen under Wine), and the
        // window would then wait for good.
        QTimer ended;
        QObject::connect(&ended, &QTimer::timeout, &loop, [&] {
            if (worker->isFinished())
                loop.quit();
        });
        ended.start(EndedCheckInterval);
        worker->start();
        loop.exec(QEventLoop::AllEvents);
        worker->wait();

        poll.stop();
        if (options.progress)
            passOnProgress();
        heldWindows = closes.takeHeld();
    }

    // Input and closes flow again before any message box opens, so the user can answer it.
    restoreHandler.dismiss();
    Messages::setHandler(std::move(shown));
    for (const MessageCollector::Message &message : messages.take())
        Messages::show(message.text, message.kind);
    closeLater(heldWindows);
    if (failure)
        std::rethrow_exception(failure);
}

void showFailure(const AppError &error)
{
    if (!dynamic_cast<const Cancelled *>(&error))
        Messages::show(error.message());
}

} // namespace Detail

void closesItsWindowDuringWaits(QWidget *command)
{
    command->setProperty(CloseCommandProperty, true);
}

bool cancelCurrent()
{
    for (WorkToken *token : std::as_const(s_running))
        token->cancel();
    return !s_running.isEmpty();
}

struct Background::Run
{
    WorkToken token;
    MessageCollector messages;
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread;
};

Background::Background(QObject *parent)
    : QObject {parent}
    , m_poll {new QTimer {this}}
{
    m_poll->setInterval(ProgressInterval);
    connect(m_poll, &QTimer::timeout, this, &Background::passOnProgress);
}

Background::~Background()
{
    if (m_run) {
        m_run->token.cancel();
        m_run->thread->wait();
    }
}

bool Background::start(std::function<void(WorkToken &)> work)
{
    if (m_run)
        return false;
    m_run = std::make_unique<Run>();
    Run *run = m_run.get();
    run->thread.reset(QThread::create(
        [run, work = std::move(work)] { runCollecting(work, run->token, run->messages, run->failure); }));
    run->thread->setObjectName(u"backgroundWorker"_s);
    connect(run->thread.get(), &QThread::finished, this, &Background::workEnded, Qt::QueuedConnection);
    m_passedOn = {};
    m_poll->start();
    run->thread->start();
    return true;
}

void Background::cancel()
{
    if (m_run)
        m_run->token.cancel();
}

bool Background::isRunning() const
{
    return bool(m_run);
}

void Background::passOnProgress()
{
    if (!m_run)
        return;
    const WorkToken::Progress latest = m_run->token.progress();
    if (latest != m_passedOn) {
        m_passedOn = latest;
        emit progress(latest.done, latest.total);
    }
}

void Background::workEnded()
{
    m_run->thread->wait();
    m_poll->stop();
    passOnProgress();

    const QList<MessageCollector::Message> messages = m_run->messages.take();
    const std::exception_ptr failure = m_run->failure;
    const bool stopped = m_run->token.isCancelled();
    // A message box runs its own loop, in which the window that owns this may close.
    const QPointer<Background> alive {this};
    for (const MessageCollector::Message &message : messages) {
        Messages::show(message.text, message.kind);
        if (!alive)
            return;
    }
    m_run.reset();

    if (stopped) {
        emit cancelled();
        return;
    }
    if (!failure) {
        emit finished();
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const Cancelled &) {
        emit cancelled();
    } catch (const AppError &error) {
        emit failed(error.message());
    } catch (const std::exception &error) {
        emit failed(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        emit failed(QCoreApplication::translate("Wait", "The work stopped on an unknown failure"));
    }
}

} // namespace Wait
