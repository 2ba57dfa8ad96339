// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QString>

namespace Tools {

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

/// Reads a result file of either format, known by its content. A file that is empty, truncated,
/// corrupt or of another kind is refused with AppError naming it; lengths are checked against the
/// file's size before anything is allocated for them.
Db::ResultSet openResultFile(const QString &path);

} // namespace Tools
