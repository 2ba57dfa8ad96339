// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/programfiles.h"

#include <QCoreApplication>
#include <QDir>

namespace ProgramFiles {

namespace {

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QString folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QCoreApplication::applicationDirPath();
}

QString path(const QString &relative)
{
    return QDir {folder()}.absoluteFilePath(relative);
}

void setFolder(const QString &folder)
{
    chosenFolder() = QDir::cleanPath(folder);
    if (folder.isEmpty())
        chosenFolder().clear();
}

} // namespace ProgramFiles
