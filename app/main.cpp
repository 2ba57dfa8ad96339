// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "app/waitstatusform.h"
#include "messages.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app {argc, argv};
    QApplication::setApplicationName(u"Ocumara"_s);
    QApplication::setApplicationDisplayName(u"Ocumara"_s);

    Messages::setHandler([](const QString &text) {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    });

    TMainForm mainForm;
    TWaitStatusForm waitStatus;
    mainForm.showMaximized();
    return QApplication::exec();
}
