// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"
#include "core/worktoken.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QTimer;
class QWidget;

namespace Wait {

/// What a window asks of a modal wait besides running the work.
struct Options
{
    /// Called on the UI thread with the work's latest report (WorkToken::report), about every
    /// 100 ms while the report changes, and once more when the work has ended if its last report
    /// had not been passed on yet; a window drives its progress bar from it. Never called for
    /// work that does not report. It must not throw.
    std::function<void(qint64 done, qint64 total)> progress;
};

namespace Detail {

// Work is called as work(token) when it takes a WorkToken &, else as work().
template <class F> constexpr bool takesToken = std::is_invocable_v<F &, WorkToken &>;

template <class F, bool = takesToken<F>> struct WorkResult : std::invoke_result<F &, WorkToken &>
{
};
template <class F> struct WorkResult<F, false> : std::invoke_result<F &>
{
};
template <class F> using ResultOf = std::remove_cvref_t<typename WorkResult<F>::type>;

template <class F> decltype(auto) call(F &work, WorkToken &token)
{
    if constexpr (takesToken<F>)
        return std::invoke(work, token);
    else
        return std::invoke(work);
}

// What attempt() gives: success as bool for work without a value, else the value if any.
template <class Result> using Attempted = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;

void runInWorker(QWidget *owner, const Options &options, const std::function<void(WorkToken &)> &work);
void showFailure(const AppError &error);

} // namespace Detail

/// Runs work (database work, usually) on a worker thread while the wait indicator shows, and
/// returns its result. work is called as work() or, when it takes one, as work(WorkToken &) with
/// the wait's token, through which it reports progress and learns of a cancel.
///
/// Meanwhile the UI thread keeps painting and running timers, but user input (mouse buttons,
/// wheel, keys, shortcuts, context menus, touch, tablet, drops) is dropped, not kept for later,
/// unless it is meant for the wait indicator or a message box, or closes a window (see
/// closesItsWindowDuringWaits). A window closed in that time closes once the work has ended; the
/// close of owner (or of a window holding it) also cancels the work. Messages shown through Messages::show while the
/// work runs (by the work or by the UI thread) are collected and shown in order once the indicator is down. An
/// exception thrown by work (AppError, normally) is rethrown here after those messages. owner is the window the work is
/// for; the indicator appears on its screen. A wait started while another runs shares its indicator.
template <class F> auto run(QWidget *owner, const Options &options, F &&work) -> Detail::ResultOf<F>
{
    using Result = Detail::ResultOf<F>;
    if constexpr (std::is_void_v<Result>) {
        Detail::runInWorker(owner, options, [&work](WorkToken &token) { Detail::call(work, token); });
    } else {
        std::optional<Result> result;
        Detail::runInWorker(
            owner, options, [&work, &result](WorkToken &token) { result.emplace(Detail::call(work, token)); });
        return std::move(*result);
    }
}

/// Wait::run without options.
template <class F> auto run(QWidget *owner, F &&work) -> Detail::ResultOf<F>
{
    return run(owner, Options {}, std::forward<F>(work));
}

/// Lets command (a window's "ปิด" button) be clicked while a modal wait runs, as the close button
/// of a window's frame and Ctrl+F4 can be: closing the window the wait is for stops the wait (as
/// the indicator's cancel button does) and the window closes once the work has ended.
void closesItsWindowDuringWaits(QWidget *command);

/// Cancels the token of every modal wait now running (nested waits share the one indicator, so a
/// stop command stops them all). Work that checks its token then stops; work that does not runs
/// on. Returns false when no wait runs. Call it on the UI thread.
bool cancelCurrent();

/// Runs work through Wait::run and shows an AppError it throws through Messages::show, after the
/// indicator is down and after the work's own messages. A Cancelled failure shows nothing: the
/// user asked for it. Work without a value gives true on success and false on failure; work with
/// a value gives it, or no value on failure. Exceptions other than AppError are not caught.
template <class F>
auto attempt(QWidget *owner, const Options &options, F &&work) -> Detail::Attempted<Detail::ResultOf<F>>
{
    using Result = Detail::ResultOf<F>;
    try {
        if constexpr (std::is_void_v<Result>) {
            run(owner, options, std::forward<F>(work));
            return true;
        } else {
            return std::optional<Result> {run(owner, options, std::forward<F>(work))};
        }
    } catch (const AppError &error) {
        Detail::showFailure(error);
        return {};
    }
}

/// Wait::attempt without options.
template <class F> auto attempt(QWidget *owner, F &&work) -> Detail::Attempted<Detail::ResultOf<F>>
{
    return attempt(owner, Options {}, std::forward<F>(work));
}

/// Runs work at once on the calling thread, without a wait (quick file work), and shows an AppError
/// it throws as Wait::attempt does; gives the same kind of result as Wait::attempt.
template <class F> auto attemptHere(F &&work) -> Detail::Attempted<std::remove_cvref_t<std::invoke_result_t<F &>>>
{
    using Result = std::remove_cvref_t<std::invoke_result_t<F &>>;
    try {
        if constexpr (std::is_void_v<Result>) {
            std::invoke(work);
            return true;
        } else {
            return std::optional<Result> {std::invoke(work)};
        }
    } catch (const AppError &error) {
        Detail::showFailure(error);
        return {};
    }
}

/// Runs work on a worker thread while its window stays usable: no indicator, no input held back,
/// nothing waits for it (a query console with a live row count and a Stop button, say). The work
/// gets a database scope, as with Wait::run. One work at a time; the outcome arrives as exactly
/// one of finished(), failed() or cancelled(), after progress() has passed on the last report
/// and after the messages the work showed through Messages::show have been shown, in order.
/// Messages shown by the UI thread meanwhile appear at once, as usual.
class Background final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Background)

public:
    explicit Background(QObject *parent = nullptr);
    /// Cancels work still running and waits for its thread to end; no signal follows, and what
    /// the work showed is dropped.
    ~Background() override;

    /// Starts work on a worker thread with a fresh token. Refuses, returning false and leaving
    /// work uncalled, while earlier work has not delivered its outcome yet.
    bool start(std::function<void(WorkToken &)> work);

    /// Asks the running work to stop through its token; nothing happens when none runs.
    void cancel();

    /// True from start() until the outcome signal is emitted.
    bool isRunning() const;

signals:
    /// The work's latest report, on the UI thread, about every 100 ms while it changes.
    void progress(qint64 done, qint64 total);
    /// The work returned without a cancel.
    void finished();
    /// The work threw; message is the AppError's text.
    void failed(const QString &message);
    /// The work stopped after cancel(): it threw Cancelled, or it returned or failed once cancel
    /// had been asked for.
    void cancelled();

private:
    struct Run;

    void passOnProgress();
    void workEnded();

    std::unique_ptr<Run> m_run;
    QTimer *m_poll;
    WorkToken::Progress m_passedOn;
};

} // namespace Wait
