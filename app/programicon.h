// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

/// The program's own icon (an eye on a blue disc), compiled into the UI library. Title bars, the
/// task bar and the window switcher show it instead of Qt's logo.
QIcon programIcon();
