// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/programfiles.h"

#include "core/config/programdefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFiles {

namespace {

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

bool holdsDefaults(const QString &dir)
{
    return QFileInfo {QDir {dir}.filePath(ProgramDefaults::fileName())}.isFile();
}

} // namespace

QString folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return folderFor(QCoreApplication::applicationDirPath());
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

QString folderFor(const QString &programDir)
{
    // The defaults file comes with every copy of the program, so it tells which layout this is;
    // a folder beside the program wins, so a build tree never reads an installed copy's files.
    const QString beside = QDir::cleanPath(programDir);
    if (holdsDefaults(beside) || installedDataFolder().isEmpty())
        return beside;
    const QString installed = QDir::cleanPath(QDir {beside}.filePath(installedDataFolder()));
    return holdsDefaults(installed) ? installed : beside;
}

QString installedDataFolder()
{
    return QStringLiteral(OCUMARA_INSTALLED_DATA_FOLDER);
}

QString installedDeploymentFolder()
{
    return QStringLiteral(OCUMARA_INSTALLED_DEPLOYMENT_FOLDER);
}

QString deploymentFolderFor(const QString &programDir)
{
    // Only an installed copy has one: a build tree or a copied folder keeps its file beside it.
    const QString beside = QDir::cleanPath(programDir);
    if (installedDeploymentFolder().isEmpty() || folderFor(beside) == beside)
        return {};
    return QDir::cleanPath(QDir {beside}.filePath(installedDeploymentFolder()));
}

QString deploymentFolder()
{
    if (!chosenFolder().isEmpty())
        return {};
    return deploymentFolderFor(QCoreApplication::applicationDirPath());
}

} // namespace ProgramFiles
