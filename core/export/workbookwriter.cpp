// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/workbookwriter.h"

#include "core/export/xlsworkbookwriter.h"
#include "core/export/xlsxworkbookwriter.h"

#include "core/db/resultset.h"
#include "core/error.h"

#include <QCoreApplication>

namespace Export {

// Chooses the concrete writer for a format and holds the defaults that writers may override: a
// result row becomes a list of variants handed to the virtual addRow(), and a separately named
// sheet is refused.
WorkbookWriter::~WorkbookWriter() = default;

void WorkbookWriter::addResultRow(qint64 rowNumber, const Db::RowSource &rows, const QList<int> &columns)
{
    QVariantList cells;
    cells.reserve(columns.size() + 1);
    cells.append(rowNumber);
    for (const int column : columns)
        cells.append(column < 0 ? QVariant() : rows.value(column));
    addRow(cells);
}

void WorkbookWriter::startSheet(const QString &, const QStringList &)
{
    throw AppError(QCoreApplication::translate("Workbook", "This workbook format holds one table only."));
}

std::unique_ptr<WorkbookWriter> WorkbookWriter::create(WorkbookFormat format, const QString &path)
{
    switch (format) {
    case WorkbookFormat::Xls:
        return std::make_unique<XlsWorkbookWriter>(path);
    case WorkbookFormat::Xlsx:
        // Leaves the switch for the return below, which also gives the function a result after the
        // last case.
        break;
    }
    return std::make_unique<XlsxWorkbookWriter>(path);
}

} // namespace Export
