// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/waithelper.h"

#include "widgets/waitstatusform.h"
#include "core/db/connection.h"
#include "core/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace Wait::Detail {

namespace {

// Holds back the closing of any window while work runs: the work may still use the window's
// data, and a window deleted on close would be gone under it. The windows close afterwards.
class CloseDeferral final : public QObject
{
public:
    CloseDeferral() { qApp->installEventFilter(this); }
    ~CloseDeferral() override { qApp->removeEventFilter(this); }
    CloseDeferral(const CloseDeferral &) = delete;
    CloseDeferral &operator=(const CloseDeferral &) = delete;

    // Queued, so that the command that waited finishes before its window goes.
    void closeHeldWindows()
    {
        for (const QPointer<QWidget> &window : std::as_const(m_held)) {
            if (window)
                QTimer::singleShot(0, window, [w = window.data()] { w->close(); });
        }
        m_held.clear();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget->windowType() == Qt::Popup)
            return false;
        event->ignore();
        if (!m_held.contains(widget))
            m_held.append(widget);
        return true;
    }

private:
    QList<QPointer<QWidget>> m_held;
};

// Waits started from within another wait (a timer's command, say) share one indicator.
int s_depth = 0;

} // namespace

void runInWorker(QWidget *owner, const std::function<void()> &work)
{
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker {QThread::create([&work, &failure] {
        try {
            const Db::ThreadScope database;
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    })};
    worker->setObjectName(u"waitWorker"_s);

    // Messages that the work shows (a connection error, say) are collected and shown here, on the
    // UI thread, once the work has ended.
    std::mutex messagesLock;
    QStringList messages;
    Messages::Handler shown = Messages::setHandler([&](const QString &text) {
        const std::lock_guard lock(messagesLock);
        messages << text;
    });
    auto restoreHandler = qScopeGuard([&] { Messages::setHandler(std::move(shown)); });

    CloseDeferral closes;
    {
        const QPointer<TWaitStatusForm> indicator = TWaitStatusForm::instance();
        ++s_depth;
        const auto takeDown = qScopeGuard([&indicator] {
            if (--s_depth == 0 && indicator)
                indicator->hide();
        });
        if (indicator && !indicator->isVisible()) {
            if (owner)
                indicator->setScreen(owner->screen());
            indicator->show();
        }

        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        worker->start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker->wait();
    }
    closes.closeHeldWindows();
    restoreHandler.dismiss();
    Messages::setHandler(std::move(shown));
    for (const QString &text : std::as_const(messages))
        Messages::show(text);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Wait::Detail
