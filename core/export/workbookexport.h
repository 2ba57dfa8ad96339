// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/export/workbookwriter.h"

#include <QList>
#include <QString>

#include <functional>

namespace Db {
class ResultSet;
class RowSource;
} // namespace Db

namespace Export {

/// The save name of a workbook: the chosen name with its extension replaced by the format's
/// (list.txt → list.xls), or with the extension added when it has none.
QString workbookPath(const QString &chosen, WorkbookFormat format);

/// Writes rows as a workbook: the row-number column and the definition's grid columns, with their
/// captions, as the header; then one row per result row, cells in their native types (the
/// row-number column as numbers). rowNumber gives the number shown for the row being written
/// (its place in the result, from 1). The file appears only when complete. Throws AppError.
qint64 writeWorkbook(Db::RowSource &rows, const DataSets::DataSetDefinition &definition, const QString &path,
    WorkbookFormat format, const std::function<qint64(qint64 written)> &rowNumber = {});

/// As above from a held result, with the rows in the given order of result rows (the grid's
/// order after sorting; all rows in result order when empty).
qint64 writeWorkbook(const Db::ResultSet &result, const QList<qsizetype> &order,
    const DataSets::DataSetDefinition &definition, const QString &path, WorkbookFormat format);

} // namespace Export
