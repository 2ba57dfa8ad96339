// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

/// The program's looks. The theme list offers many names; they map onto a few real looks (Qt's
/// Fusion style with a handful of palettes). "NoSkin", or skins switched off, is the plain look.
namespace Theme {

/// The 42 names of the theme box, in its order.
const QStringList &names();

/// The chosen name ("Office2010Blue" at start).
QString skinName();
void setSkinName(const QString &name);

bool skinsEnabled();
void setSkinsEnabled(bool enabled);

} // namespace Theme
