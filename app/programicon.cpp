// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programicon.h"

using namespace Qt::StringLiterals;

QIcon programIcon()
{
    // One large picture; the icon scales it down for each place it is shown.
    return QIcon {u":/icons/ocumara.png"_s};
}
