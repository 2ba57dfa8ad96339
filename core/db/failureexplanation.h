// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <utility>

namespace Db {

/// Where a failure happened: while logging in, or in a statement of an open session.
enum class FailureStage { Login, Statement };

/// The line that tells a unit's user what a database failure means and what to do about it, for
/// the failures a unit meets (cannot connect, connection lost, access denied, unknown database,
/// missing table or column, too many connections, server shutting down, the read timeout); empty
/// for any other failure, and while the program does not speak Thai (Translations::installThai()),
/// so that the English commands keep the server's message as their one line.
QString failureExplanation(unsigned int code, FailureStage stage, bool timedOut = false);

/// text with its explanation line above it, or text alone when there is none.
QString explainedFailure(unsigned int code, FailureStage stage, const QString &text, bool timedOut = false);

/// A message's explanation line (one that explainedFailure() put in, wherever the message now
/// stands in a longer one) and the message without it; an empty line and the message as it
/// stands when it holds none. For a printer that keeps every other line break of a message out.
std::pair<QString, QString> separateExplanation(const QString &message);

} // namespace Db
