// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The one place where the program asks the operating system for something that differs
/// between Windows and the others.
namespace Platform {

/// Shell folder number of the common application data folder, shared by all users.
constexpr int CsidlCommonAppData = 35;

/// The path of a shell special folder, without a trailing separator, or empty text when the
/// system has no such folder.
QString specialFolderPath(int csidl);

} // namespace Platform
