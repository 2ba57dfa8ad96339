// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/platform.h"

/// Whether this Windows program runs under Wine (the Windows test run here) rather than on
/// Windows: the few cases where Wine does not behave as Windows does are skipped there, saying why.
inline bool runningUnderWine()
{
    return Platform::runningUnderWine();
}
