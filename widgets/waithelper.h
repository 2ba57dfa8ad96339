// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/worktoken.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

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

void runInWorker(QWidget *owner, const Options &options, const std::function<void(WorkToken &)> &work);

} // namespace Detail

/// Runs work (database work, usually) on a worker thread while the wait indicator shows, and
/// returns its result. work is called as work() or, when it takes one, as work(WorkToken &) with
/// the wait's token, through which it reports progress and learns of a cancel.
///
/// Meanwhile the UI thread keeps painting and running timers, but user input (mouse buttons,
/// wheel, keys, shortcuts, context menus, touch, tablet, drops) is dropped, not kept for later,
/// unless it is meant for the wait indicator or a message box. A window closed in that time
/// closes once the work has ended. Messages shown through Messages::show while the work runs
/// (by the work or by the UI thread) are collected and shown in order once the indicator is
/// down. An exception thrown by work (AppError, normally) is rethrown here after those messages.
/// owner is the window the work is for; the indicator appears on its screen. A wait started
/// while another runs shares its indicator.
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

/// Cancels the token of every modal wait now running (nested waits share the one indicator, so a
/// stop command stops them all). Work that checks its token then stops; work that does not runs
/// on. Returns false when no wait runs. Call it on the UI thread.
bool cancelCurrent();

} // namespace Wait
