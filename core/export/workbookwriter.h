// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/workbookformat.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace Db {
class RowSource;
}

namespace Export {

/// Writes one workbook: a header row of captions, then rows of cells. Written to a temporary file
/// in the target folder and renamed into place by commit(); destroyed without commit, it leaves no
/// new or partial file and an older file of that name untouched.
///
/// Cells: an invalid or null value is an empty cell; integers, doubles and bools are numbers;
/// QDate, QDateTime and QTime are date numbers (days since 1899-12-30) shown as dd/mm/yyyy,
/// dd/mm/yyyy hh:mm:ss and hh:mm:ss; QString is text, QByteArray is text read as Latin-1.
/// Text longer than a cell can hold (32,767 characters) is cut to that length. Rows beyond what
/// one worksheet holds continue on the next worksheet ("Sheet2", ...), which repeats the header.
class WorkbookWriter
{
public:
    /// Most characters one cell holds in either format.
    static constexpr int MaxCellText = 32767;

    /// Throws AppError when the folder cannot take a file.
    static std::unique_ptr<WorkbookWriter> create(WorkbookFormat format, const QString &path);

    virtual ~WorkbookWriter();

    /// The first row of every worksheet; call before the first addRow().
    virtual void setHeader(const QStringList &captions) = 0;
    /// Starts a worksheet of its own, named name (cut to 31 characters, each of the characters
    /// [ ] : * ? / and backslash replaced by "_"), with captions as its first row; the rows added next go there. For a
    /// workbook of several tables; only the .xlsx writer has it (the base throws AppError).
    virtual void startSheet(const QString &name, const QStringList &captions);
    /// One row, one cell per caption.
    virtual void addRow(const QVariantList &cells) = 0;
    /// One row of a result, as addRow() would write the row number followed by value() of each of
    /// the current row's columns (-1 for an empty cell). A writer may read the cells' bytes itself.
    virtual void addResultRow(qint64 rowNumber, const Db::RowSource &rows, const QList<int> &columns);
    /// Finishes the workbook and renames it into place; throws AppError (disk full, ...), and then
    /// no file of that name is created or changed.
    virtual void commit() = 0;

protected:
    WorkbookWriter() = default;
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;
};

} // namespace Export
