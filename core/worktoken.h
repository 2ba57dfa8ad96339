// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/error.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <mutex>

/// The failure that long work throws when it stops because it was asked to (see WorkToken). It is
/// an AppError, so a command's one catch covers it; windows may catch it first to stay silent.
class Cancelled final : public AppError
{
public:
    Cancelled();
};

/// Connects long work (an export, a query) with whoever waits for it: the work reports how far it
/// has come and checks whether it should stop; the waiting side reads the progress and may ask it
/// to stop. Every member may be called from any thread at any time. report() is cheap enough to
/// be called for every row written.
class WorkToken final
{
public:
    /// How far the work has come: done units of total. total is 0 when the work does not know its
    /// size (yet).
    struct Progress
    {
        qint64 done = 0;
        qint64 total = 0;

        friend bool operator==(const Progress &, const Progress &) = default;
    };

    WorkToken() = default;
    WorkToken(const WorkToken &) = delete;
    WorkToken &operator=(const WorkToken &) = delete;

    /// Records that done units of total are complete. Reports from several threads are allowed;
    /// the last one wins.
    void report(qint64 done, qint64 total) noexcept;

    /// The latest report as one pair: done and total always come from the same report. Before the
    /// first report it is {0, 0}.
    Progress progress() const noexcept;

    /// Asks the work to stop. The work stops at its next check; cancelling cannot be undone.
    /// Runs the cancel action, if one is set, on the calling thread.
    void cancel() noexcept;

    /// What cancel() does besides setting the flag, for work that waits where it cannot check
    /// (a statement running on the server): ending that wait. Set by the work while it runs and
    /// cleared (an empty action) before what the action touches goes away. Runs at once when the
    /// token is already cancelled. The action must not throw.
    void setCancelAction(std::function<void()> action);
    bool isCancelled() const noexcept;

    /// Throws Cancelled once cancel() has been called; returns otherwise.
    void throwIfCancelled() const;

private:
    // A sequence lock: a report makes m_sequence odd while it writes the pair and even again
    // afterwards, so a reader that sees the same even value before and after reading the pair
    // has read one report whole.
    std::atomic<quint64> m_sequence {0};
    std::atomic<qint64> m_done {0};
    std::atomic<qint64> m_total {0};
    std::atomic<bool> m_cancelled {false};
    std::mutex m_actionLock;
    std::function<void()> m_action;
};
