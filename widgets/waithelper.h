// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QWidget;

namespace Wait {

namespace Detail {
void runInWorker(QWidget *owner, const std::function<void()> &work);
} // namespace Detail

/// Runs work (database work, usually) on a worker thread while the wait indicator shows, and
/// returns its result. Meanwhile the UI thread keeps painting but takes no user input, and a
/// window closed in that time closes once the work has ended. An exception thrown by work
/// (AppError, normally) is rethrown here after the indicator is hidden. owner is the window the
/// work is for; the indicator appears on its screen.
template <class F> auto run(QWidget *owner, F &&work) -> std::invoke_result_t<F &>
{
    using Result = std::invoke_result_t<F &>;
    if constexpr (std::is_void_v<Result>) {
        Detail::runInWorker(owner, [&work] { work(); });
    } else {
        std::optional<Result> result;
        Detail::runInWorker(owner, [&work, &result] { result.emplace(work()); });
        return std::move(*result);
    }
}

} // namespace Wait
