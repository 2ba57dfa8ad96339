// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/showformonce.h"

#include <QPointer>

namespace {
// Clears itself when the area is destroyed, so callers get null, not a dangling pointer.
QPointer<QMdiArea> s_area;
}

QMdiArea *mainMdiArea()
{
    return s_area;
}

void setMainMdiArea(QMdiArea *area)
{
    s_area = area;
}
