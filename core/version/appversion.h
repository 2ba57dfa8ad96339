// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The program's file version text, "2.60.1.21" for this release (the project's version in the
/// build).
QString GetAppVersion();
