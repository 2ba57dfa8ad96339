// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the connection and the readers of its results share: the client library's results as this
// program's columns, and how a failure leaves the session. For core/db's own sources only.

#include "core/db/resultset.h"

#include <mysql.h>

namespace Db::Detail {

/// What a held cell costs the ceiling besides its bytes, as the console counts it.
constexpr qint64 CellOverhead = 8;

/// The columns of a result, their names decoded from encoding.
QList<Column> columnsOf(MYSQL_RES *result, TextEncoding encoding);

/// An answer the library could not take apart: a bad packet, or a length that does not add up (the
/// library then reports an error number it has no text for).
bool isUnreadableAnswer(unsigned int code, const QString &message);

/// After these the session is in no state to go on: the next statement connects again.
bool dropsConnection(unsigned int code, const QString &message);

/// Reads and frees the further results of a statement (a stored procedure's status result).
void drainResults(MYSQL *mysql);

} // namespace Db::Detail
