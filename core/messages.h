// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

/// The seam through which core code shows a message to the user (a message box in the desktop
/// program, standard error in the exporter, a list in tests).
namespace Messages {

using Handler = std::function<void(const QString &text)>;

/// Shows text through the installed handler; without one it goes to standard error.
void show(const QString &text);

/// Installs a handler and returns the previous one.
Handler setHandler(Handler handler);

} // namespace Messages
