// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The path of a shell special folder (CSIDL number, such as Platform::CsidlCommonAppData, where
/// the settings file lies) without a trailing separator, or empty text.
QString GetSpecialFolderPath(int csidl);
