// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryFile>

#include <memory>

/// File steps shared by the workbook writers: temporary files beside the target, and the final
/// rename over it.
namespace Export::WorkbookFiles {

/// An open, empty temporary file in the folder of targetPath, removed when destroyed; throws
/// AppError when the folder does not exist or cannot take a file.
std::unique_ptr<QTemporaryFile> createTemporaryFile(const QString &targetPath);

/// Renames from to to, replacing a file of that name in one step; throws AppError on failure,
/// leaving to as it was.
void replaceFile(const QString &from, const QString &to);

/// The message for a file that could not be written to the end.
QString writeFailedMessage(const QString &targetPath, const QString &reason);

} // namespace Export::WorkbookFiles
