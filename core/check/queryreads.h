// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What the program needs of a back end's database, read from the SQL it runs.
namespace Check {

/// A column a query reads from the back end's tables.
struct ReadColumn
{
    /// The table it is read from; for a name the query leaves unqualified, every table of the
    /// SELECT that names it, in the order of its FROM clause (the column is in one of them).
    QStringList tables;
    QString column;

    friend bool operator==(const ReadColumn &, const ReadColumn &) = default;
};

/// The back end's tables and columns one query text reads.
struct QueryReads
{
    QStringList tables; ///< in the order the text names them, once each
    QList<ReadColumn> columns; ///< in the order the text names them, once each
};

/// Reads the table and column names of a query text as the program sends it (fragments expanded,
/// placeholders such as :school left in): every table of a FROM or JOIN, every column written
/// table.column or alias.column, and every unqualified column of a SELECT whose FROM holds only
/// tables. Columns of a derived table ("(SELECT ...) kk") are not the back end's and are left out,
/// as are the names a SELECT gives its own results. Throws AppError for a text it cannot follow: a
/// qualifier that names no table or alias in reach, unbalanced parentheses, an unclosed literal.
QueryReads readQuery(const QString &sql);

} // namespace Check
