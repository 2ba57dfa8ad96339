// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <Qt>

#include <vector>

namespace DataSets {

/// How the rows of one column compare when the grid sorts by it.
enum class SortKind {
    Number, ///< numeric columns, and text columns whose every value is a number
    Bytes, ///< dates and times as the server writes them (fixed-width digits), binary values
    DayMonthYear, ///< text columns whose every value is a date dd/mm/yyyy (Buddhist-era years too)
    Collated ///< other text, in Thai dictionary order
};

/// The kind a column of result sorts by, from its type and, for text, from its values.
SortKind sortKind(const Db::ResultSet &result, int column);

/// The rows of result in the order of column's values (see SortKind), rows with equal values in
/// result order. NULL values come first in ascending order and last in descending order.
/// Each value's key is computed once per sort (for text, a collation key per distinct value,
/// turned into its rank) and row numbers are sorted by the keys.
std::vector<qsizetype> sortedRows(const Db::ResultSet &result, int column, Qt::SortOrder order);

/// The date a dd/mm/yyyy text names, as yyyymmdd, its year read as DateText::readDate() reads a
/// query's text (from 2400 on, a Buddhist-era year). -1 when text is no such date.
int dayMonthYearKey(QByteArrayView text);

} // namespace DataSets
