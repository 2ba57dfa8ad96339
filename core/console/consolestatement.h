// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"
#include "core/db/resultset.h"

#include <QString>

#include <optional>

class WorkToken;

namespace Console {

/// What one console statement gave.
struct ConsoleOutcome
{
    /// The rows held; nullopt for a statement that gives no result set (UPDATE, SET, USE, ...).
    std::optional<Db::ResultSet> rows;
    /// Rows the server reports as affected, for a statement without a result set.
    quint64 affectedRows = 0;
    /// The held rows stopped at the size ceiling; the rest was not fetched.
    bool ceilingReached = false;
    /// The statement was stopped through the token; rows holds what had arrived.
    bool stopped = false;
};

/// The first character of text that the encoding cannot carry (it would reach the server as "?"),
/// or nullopt when every character passes. A surrogate pair counts as one character.
std::optional<char32_t> firstUncarriedCharacter(QStringView text, Db::TextEncoding encoding);

/// Runs a statement typed into the SQL console on its own connection through the query service
/// (OpenQueryData with a QueryDataRun): ConvertQuotes is applied, a modifying statement
/// (Db::isModifyingStatement) is executed, any other is read row by row into a held result while
/// token learns the row count (WorkToken::report(rows, 0)). Cells held beyond maxBytes (cell bytes
/// plus 8 per cell) end the statement on the server and keep the rows read so far. Cancelling token
/// ends the statement on the server too (KILL QUERY, then the wait broken off) and keeps the rows
/// read. A statement holding a character the connection cannot carry is refused before it is sent
/// (AppError naming it); a server error throws Db::DbError. After a stop or a cut the connection is
/// closed, so the next statement starts on a fresh session.
ConsoleOutcome runConsoleStatement(Db::Connection &connection, const QString &text, qint64 maxBytes, WorkToken &token);

} // namespace Console
