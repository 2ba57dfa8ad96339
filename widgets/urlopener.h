// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

#include <functional>

/// Asks the desktop to open a document or a web address and says whether it could. A window that
/// opens one holds an opener (the desktop's by default), so a test can see what would have opened.
using UrlOpener = std::function<bool(const QUrl &)>;

/// The desktop's own opener (QDesktopServices::openUrl); false when the desktop could not.
bool openWithDesktop(const QUrl &url);
