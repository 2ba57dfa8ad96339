// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/urlopener.h"

#include <QString>

/// Opens one of the program's own documents (a guide or a form under help/) through openUrl,
/// which asks the desktop to show it and says whether it could. A missing or empty file is not
/// handed on: a message naming its full path says what is wrong. A file the desktop could not
/// open is reported as well. relative is relative to the program's files (ProgramFiles).
/// Returns whether the document was handed to the desktop and opened.
bool openProgramDocument(const QString &relative, const UrlOpener &openUrl);
