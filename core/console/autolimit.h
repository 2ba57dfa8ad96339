// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Console {

/// True when a console statement counts as a SELECT for the automatic limit: trimmed of
/// surrounding white space and upper-cased, it begins with "SELECT" (a statement that begins with
/// a parenthesis or any other word does not).
bool isAutoLimitCandidate(const QString &sql);

/// The console's automatic limit: a SELECT (isAutoLimitCandidate) gets the clause " limit <rows>"
/// on a line of its own at its end, so that it stays visible in the editor. A statement that ends
/// in a LIMIT clause of its own (LIMIT n, LIMIT n OFFSET m or LIMIT m, n), past trailing blanks,
/// comments and one ";", is left as it is; a LIMIT inside a string, a quoted name, a comment or
/// parentheses does not count. A final ";" stays last, after the clause. Any other statement is
/// returned unchanged.
QString addAutoLimit(const QString &sql, int rows = 100);

} // namespace Console
