// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Where the program's own read-only files lie: the defaults file, help/ (documents, forms and
/// query-text files), Report/ (report templates) and log.txt. Everything that opens one of them
/// asks here. In a build tree and on Windows that is the program's own folder; an installed
/// program may keep them in a data folder of its own.
namespace ProgramFiles {

/// The folder of the program's files, without a trailing separator.
QString folder();

/// The full path of a file given relative to folder() ("help/qry_hosxp_goal.txt").
QString path(const QString &relative);

/// Makes folder() answer folder from now on; an empty text returns to the default. For tests and
/// for layouts that keep the files apart from the program.
void setFolder(const QString &folder);

} // namespace ProgramFiles
