// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QStandardPaths>

namespace Platform {

QString specialFolderPath(int csidl)
{
    // Without a machine-wide application data folder the settings live in the user's
    // configuration folder (normally ~/.config).
    if (csidl == CsidlCommonAppData)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {};
}

} // namespace Platform
