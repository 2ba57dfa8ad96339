// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QString>

namespace Console {

/// The two files an SQL console saves a result to and opens it from (docs/result-files.md):
/// a compact binary file (".cds") and an XML file (".xml"). Both keep each field's name, type,
/// server type, size, decimals and nullability, and each cell exactly (NULL apart from empty
/// text, binary cells as bytes).
enum class ResultFileFormat { Binary, Xml };

/// The format a file name asks for: XML when it ends in ".xml" in any letter case, else binary.
ResultFileFormat resultFileFormatFor(const QString &path);

/// Writes result to path in format, streaming row by row, through a temporary file renamed into
/// place when complete. Throws AppError (no file written, an older one kept).
void saveResultFile(const Db::ResultSet &result, const QString &path, ResultFileFormat format);

/// What was read from a result file.
struct OpenedResultFile
{
    Db::ResultSet rows;
    /// The rows held stopped at the ceiling; the rest of the file was not read.
    bool ceilingReached = false;
};

/// Reads a result file of either format, known by its content. A file that is empty, truncated,
/// corrupt or of another kind is refused with AppError naming it; lengths are checked against the
/// file's size before anything is allocated for them. An XML file is refused when it departs from
/// its format: a document type declaration (so no entity of its own), an entity reference the
/// file does not declare, content after the root element, a cell character that the file's
/// character set cannot carry, or a `name-base64` that is not base64 of UTF-8.
///
/// The cells held are counted while the file is read, as a console statement counts its result
/// (cell bytes plus 8 per cell): the row that would take them past maxBytes is dropped before it is
/// read whole, the rows before it are kept, and the rest of the file is not read.
OpenedResultFile openResultFile(const QString &path, qint64 maxBytes);

/// openResultFile without a ceiling: the whole file or AppError.
Db::ResultSet openResultFile(const QString &path);

} // namespace Console
