// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version/appversion.h"

#include "core/version/ocumara_version.h"

// Wraps the build's version macro as a QString without run-time allocation.
QString GetAppVersion()
{
    return QStringLiteral(OCUMARA_FILE_VERSION);
}
