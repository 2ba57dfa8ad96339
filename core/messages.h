// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

/// The seam through which core code shows a message to the user (a message box in the desktop
/// program, standard error in the exporter, a list in tests).
namespace Messages {

using Handler = std::function<void(const QString &text)>;

/// Shows text through the calling thread's handler when it has one, else through the program's
/// handler; without either it goes to standard error.
void show(const QString &text);

/// Installs the program's handler and returns the previous one.
Handler setHandler(Handler handler);

/// Installs a handler for the calling thread only, taking precedence over the program's handler
/// there, and returns the thread's previous one (empty when it had none). A worker thread uses it
/// to collect what its work shows while the program's handler serves every other thread.
Handler setThreadHandler(Handler handler);

} // namespace Messages
