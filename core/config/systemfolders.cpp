// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/systemfolders.h"

#include "core/platform/platform.h"

// Leaves the lookup to Platform, adding no check or fallback.
QString GetSpecialFolderPath(int csidl)
{
    return Platform::specialFolderPath(csidl);
}
