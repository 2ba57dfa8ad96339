// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/messagebox.h"

#include "core/messages.h"

#include <QApplication>
#include <QMessageBox>

void installMessageBoxes()
{
    Messages::setHandler([](const QString &text, Messages::Kind kind) {
        // The active window is looked up for each message, not at installation; with none active
        // the box has no parent. Each call blocks until the user answers.
        if (kind == Messages::Kind::Information)
            QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
        else
            QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    });
}
