// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/workbookfiles.h"

#include "core/error.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace Export::WorkbookFiles {

std::unique_ptr<QTemporaryFile> createTemporaryFile(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        throw AppError(u"Cannot create file \"%1\": the folder \"%2\" does not exist."_s.arg(
            QDir::toNativeSeparators(targetPath), QDir::toNativeSeparators(folder.path())));
    // a hidden name beside the target, so the rename stays on one file system
    auto file = std::make_unique<QTemporaryFile>(folder.filePath(u".~"_s + target.fileName() + u".XXXXXX"_s));
    if (!file->open())
        throw AppError(
            u"Cannot create file \"%1\". %2"_s.arg(QDir::toNativeSeparators(targetPath), file->errorString()));
    return file;
}

void replaceFile(const QString &from, const QString &to)
{
    // temporary files are private to their owner; the workbook gets the permissions of the file it
    // replaces, or those of an ordinary new file
    const QFileDevice::Permissions permissions = QFileInfo::exists(to)
        ? QFile::permissions(to)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(from, permissions);
    std::error_code error;
    std::filesystem::rename(
        std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), error);
    if (error)
        throw AppError(u"Cannot replace file \"%1\". %2"_s.arg(
            QDir::toNativeSeparators(to), QString::fromLocal8Bit(error.message())));
}

QString writeFailedMessage(const QString &targetPath, const QString &reason)
{
    return u"Cannot write file \"%1\"; no file was written. %2"_s.arg(QDir::toNativeSeparators(targetPath), reason);
}

} // namespace Export::WorkbookFiles
