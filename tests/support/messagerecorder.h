// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <utility>

/// Records every message the code shows (the Messages seam: the program's message boxes) while it
/// lives, and puts the handler before it back when it goes. A test takes the messages it expects
/// (take()); one still recorded when the test ends was never expected, and verifyNoMessageLeft()
/// fails the test on it.
class MessageRecorder
{
public:
    MessageRecorder()
        : m_previous(Messages::setHandler([this](const QString &text, Messages::Kind kind) {
            messages << text;
            kinds << kind;
        }))
    {
    }
    ~MessageRecorder() { Messages::setHandler(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    /// The messages recorded so far, which the test expects; they are recorded no more.
    QStringList take()
    {
        kinds.clear();
        return std::exchange(messages, {});
    }

    QStringList messages;
    /// The kind of each message, in the same order.
    QList<Messages::Kind> kinds;

private:
    Messages::Handler m_previous;
};

/// For a suite's cleanup(): fails the test that just ran when messages holds any, naming them.
inline void verifyNoMessageLeft(const QStringList &messages)
{
    QVERIFY2(messages.isEmpty(),
        qPrintable(QStringLiteral("a message the test did not expect was shown: ") + messages.join(u" | ")));
}
