// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where the program's own read-only files lie: the defaults file, help/ (documents, forms and
/// query-text files), Report/ (report templates) and log.txt. Everything that opens one of them
/// asks here. In a build tree and on Windows that is the program's own folder; an installed
/// program keeps them in its data folder (/usr/share/ocumara beside /usr/bin). Nothing is ever
/// written there.
namespace ProgramFiles {

/// The folder of the program's files, without a trailing separator: folderFor() the program's
/// own folder.
QString folder();

/// The full path of a file given relative to folder() ("help/qry_hosxp_goal.txt").
QString path(const QString &relative);

/// Makes folder() answer folder from now on; an empty text returns to the default. For tests and
/// for layouts that keep the files apart from the program.
void setFolder(const QString &folder);

/// The folder of the files of a program that lies in programDir: programDir itself when the
/// defaults file is there (a build tree, Windows, a copied folder); else the installed data folder,
/// installedDataFolder() from programDir, when the defaults file is there; else programDir, so
/// that what is missing is named where a build tree would have it.
QString folderFor(const QString &programDir);

/// Where the install rules put the data folder, relative to the folder they put the programs in
/// ("../share/ocumara"); empty where the files are installed beside the programs (Windows).
QString installedDataFolder();

/// The folder of a deployment's own defaults file for a program that lies in programDir: where the
/// files are installed apart from the programs (Linux), installedDeploymentFolder() from programDir
/// ("/etc/ocumara"), which the package does not own, so an upgrade leaves an edited file there as
/// it is; empty for a build tree, a copied folder and Windows (whose installer keeps an edited file
/// beside the programs), and when folder() was chosen.
QString deploymentFolderFor(const QString &programDir);
/// deploymentFolderFor() the program's own folder.
QString deploymentFolder();

/// Where the deployment folder lies relative to the programs' folder ("../../etc/ocumara"); empty
/// on Windows.
QString installedDeploymentFolder();

} // namespace ProgramFiles
