// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/urlopener.h"

#include <QPixmap>
#include <QString>
#include <QUrl>

class QWidget;

/// What the tool windows (version check, about, remote support) share.
namespace ToolWindow {

/// Makes window a sizeable tool window of its own.
void makeToolWindow(QWidget *window);

/// Centres window on the program's main window, shrunk to the screen and moved onto it where it
/// would not fit; leaves it where it is when there is none.
void centreOnMainWindow(QWidget *window);

/// Gives address to openUrl when it is a web address (http or https, with a host). An empty or
/// other address, or one openUrl could not open, is reported through Messages naming what it is
/// for; the result says whether the address was opened.
bool openWebAddress(const QUrl &address, const QString &what, const UrlOpener &openUrl);

/// The program's own picture (its icon), side pixels square.
QPixmap programPicture(int side);

} // namespace ToolWindow
