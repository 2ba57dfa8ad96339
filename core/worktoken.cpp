// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/worktoken.h"

#include <QCoreApplication>
#include <thread>

using namespace Qt::StringLiterals;

Cancelled::Cancelled()
    : AppError {QCoreApplication::translate("WorkToken", "The operation was cancelled")}
{
}

void WorkToken::report(qint64 done, qint64 total) noexcept
{
    // Take the write side: move the sequence from an even value to the next odd one. Another
    // report in progress holds it odd; that report takes a few instructions, so wait it out.
    quint64 sequence = m_sequence.load(std::memory_order_relaxed);
    for (;;) {
        if (sequence & 1) {
            std::this_thread::yield();
            sequence = m_sequence.load(std::memory_order_relaxed);
        } else if (m_sequence.compare_exchange_weak(
                       sequence, sequence + 1, std::memory_order_acquire, std::memory_order_relaxed)) {
            break;
        }
    }
    // The pair may not be written before the odd sequence is visible.
    std::atomic_thread_fence(std::memory_order_release);
    m_done.store(done, std::memory_order_relaxed);
    m_total.store(total, std::memory_order_relaxed);
    m_sequence.store(sequence + 2, std::memory_order_release);
}

WorkToken::Progress WorkToken::progress() const noexcept
{
    for (;;) {
        const quint64 before = m_sequence.load(std::memory_order_acquire);
        if (before & 1) {
            std::this_thread::yield();
            continue;
        }
        const Progress read {m_done.load(std::memory_order_relaxed), m_total.load(std::memory_order_relaxed)};
        // The pair must be read before the sequence is read again.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (m_sequence.load(std::memory_order_relaxed) == before)
            return read;
    }
}

void WorkToken::cancel() noexcept
{
    m_cancelled.store(true, std::memory_order_relaxed);
    const std::lock_guard lock(m_actionLock);
    if (m_action)
        m_action();
}

void WorkToken::setCancelAction(std::function<void()> action)
{
    const std::lock_guard lock(m_actionLock);
    m_action = std::move(action);
    if (m_action && isCancelled())
        m_action();
}

bool WorkToken::isCancelled() const noexcept
{
    return m_cancelled.load(std::memory_order_relaxed);
}

void WorkToken::throwIfCancelled() const
{
    if (isCancelled())
        throw Cancelled {};
}
