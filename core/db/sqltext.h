// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// ReplaceText: every occurrence of find, scanning from the left, is replaced; the scan resumes
/// after each occurrence and replaced text is never rescanned. Exact, case-sensitive; an empty
/// find text leaves the text as it is.
QString ReplaceText(const QString &text, const QString &find, const QString &replacement);

/// ConvertQuotes: every double quote becomes a single quote, then every "^^" a double quote. SQL is
/// written with double quotes around literals and "^^" where a double quote must reach the
/// server. The rewriting does not parse SQL: literals, comments and identifiers change alike.
QString ConvertQuotes(const QString &sql);

namespace Db {

/// True for a statement that the query service executes instead of fetching: after trimming blanks
/// and control characters and upper-casing, the text begins with UPDATE, DROP, CREATE, ALTER,
/// DELETE or INSERT. A plain prefix test: "UPDATED" counts, "SELECT", "(UPDATE", "-- x" do not.
bool isModifyingStatement(const QString &sql);

} // namespace Db
