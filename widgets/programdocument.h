// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/filechooser.h"
#include "widgets/urlopener.h"

#include <QString>

/// Opens one of the program's own documents (a guide or a form under help/) through openUrl,
/// which asks the desktop to show it and says whether it could. A missing or empty file is not
/// handed on: a message naming its full path says what is wrong. A file the desktop could not
/// open (no PDF viewer or spreadsheet program on the PC) is reported as well and, when
/// chooseFile is given, offered as a copy to take to a PC that has one: chooseFile asks where to
/// save it (Save, proposing the file's name in the folder save dialogs open in,
/// UserSettings::saveDialogFolder()), empty when declined; the copy is written whole or not at
/// all, and its folder is then handed to openUrl, a message naming the copy when that fails too.
/// relative is relative to the program's files (ProgramFiles). Returns whether the document was
/// handed to the desktop and opened.
bool openProgramDocument(const QString &relative, const UrlOpener &openUrl, const FileChooser &chooseFile = {});
