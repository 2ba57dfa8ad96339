// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"

#include <QString>

#include <functional>

#include <QDate>

namespace Db {
class RowSource;
}

namespace Export {

/// Whether the unit code can be part of a file name: no path separator, "..", control character or
/// character that file names do not allow.
bool unitCodeFitsFileName(const QString &unitCode);

/// The first "|", CR or LF in the current row's value of column, as the text file would carry it;
/// 0 when there is none. The text format has no escape for these, so such a value stops an export.
char recordSeparatorIn(const Db::RowSource &rows, int column);

/// What the text writer makes of the current row's value of column, found in one pass over the
/// bytes it would write: its first "|", CR or LF (0 for none), and whether it holds a character
/// that neither TIS-620 nor code page 874 defines, which the file carries as "?".
struct ValueBytes
{
    char separator = 0;
    bool undefined = false;
};
ValueBytes scanValueBytes(const Db::RowSource &rows, int column);

/// The current row's value of column read as day/month/year text, as the text export reads HOSxP's
/// birth dates; an invalid date when the text is empty or is no such date.
QDate dayMonthYearDate(const Db::RowSource &rows, int column);

/// Throws AppError when the unit code cannot be part of a file name (a path separator, "..", a
/// control character or a character that file names do not allow).
void checkUnitCode(const QString &unitCode);

/// Throws AppError when no export folder is given (empty or only blanks): joined to a file name
/// it would name a file at the root of the file system.
void checkExportFolder(const QString &folder);

/// The file named fileName in the export folder: the folder text as typed, "/", the name. Throws
/// AppError as checkExportFolder() does.
QString exportFilePath(const QString &folder, const QString &fileName);

/// The file a text export writes: the folder text as typed, "/", prefix, unit code, extension.
/// Throws AppError when no folder is given or when the unit code cannot be part of a file name (a
/// path separator, "..", a control character or a character that file names do not allow).
QString textExportPath(const QString &folder, const DataSets::TextExport &format, const QString &unitCode);

struct TextExportResult
{
    QString path;
    qint64 rows = 0;
};

/// Writes a Sightara text file from rows: the header line, then one line per row in the rows' order,
/// values separated by "|", every line ended by CR LF, code page 874 ("?" for what it lacks), no
/// byte-order mark. The unit code (unitCodeColumn of the first row) names the file, so the file is
/// created once the first row is read. The file appears only when complete: it is written to a
/// temporary file beside it and renamed into place, so a failure leaves no new or partial file and
/// an older file of that name untouched. progress is called with the number of rows written so far.
/// Throws AppError.
TextExportResult writeSightaraText(Db::RowSource &rows, const QString &folder, const DataSets::TextExport &format,
    const QString &unitCodeColumn, const std::function<void(qint64)> &progress = {});

/// The same file written to the path that pathOf gives for the unit code (checked to fit a file
/// name first) rather than into a folder under the export's own name: a delivery stages its files
/// before putting them in their places. The result's path is pathOf's.
TextExportResult writeSightaraTextTo(Db::RowSource &rows, const std::function<QString(const QString &)> &pathOf,
    const DataSets::TextExport &format, const QString &unitCodeColumn,
    const std::function<void(qint64)> &progress = {});

} // namespace Export
