// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/urlopener.h"

#include <QDesktopServices>

bool openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
