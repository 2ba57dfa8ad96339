// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/specialfolders.h"

#include "core/platform/platform.h"

// Hands the folder number to Platform and returns its answer unchanged.
QString GetSpecialFolderPath(int csidl)
{
    return Platform::specialFolderPath(csidl);
}
