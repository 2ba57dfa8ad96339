// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/messagebox.h"

#include "core/messages.h"

#include <QApplication>
#include <QMessageBox>

void installMessageBoxes()
{
    Messages::setHandler([](const QString &text) {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    });
}
