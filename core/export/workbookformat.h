// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Export {

/// The two workbook formats the program writes: Excel 97-2003 (.xls) and Office Open XML (.xlsx).
enum class WorkbookFormat { Xls, Xlsx };

/// The file extension of a workbook format, without the dot: "xls" or "xlsx".
inline QString extensionOf(WorkbookFormat format)
{
    return format == WorkbookFormat::Xls ? QStringLiteral("xls") : QStringLiteral("xlsx");
}

/// The format a file extension (without the dot) stands for; nullopt for any other text.
inline std::optional<WorkbookFormat> workbookFormatOf(const QString &extension)
{
    for (const WorkbookFormat format : {WorkbookFormat::Xls, WorkbookFormat::Xlsx}) {
        if (extensionOf(format) == extension)
            return format;
    }
    return std::nullopt;
}

} // namespace Export
