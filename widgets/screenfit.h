// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

/// Windows of their own on small screens: sized to what they want, but never larger than the
/// screen leaves them, and placed where all of them shows.
namespace ScreenFit {

/// Resizes window (a window of its own, shown) to wanted, shrunk to the available area of the
/// screen under centre (the screen less the task bar) less its frame, though never below its
/// minimum size; then centres it on centre and moves it back onto the screen where it would stick
/// out. The frame is the one the window system reports, and at least a title bar's height above
/// and a thin border around, which the window system may not have said yet.
void fitAndCentre(QWidget *window, const QSize &wanted, const QPoint &centre);

/// Lays content out as the whole of window (a child window in the main window's area) inside a
/// scroll area ("windowScroll"), so that on a screen smaller than content's minimum the window
/// scrolls rather than cutting its controls off. The area takes no Tab stop of its own: Tab goes
/// from control to control, and the area scrolls to each.
void scrollWhole(QWidget *window, QWidget *content);

} // namespace ScreenFit
