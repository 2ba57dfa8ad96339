// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "app/programicon.h"
#include "widgets/waitstatusform.h"
#include "widgets/messagebox.h"
#include "reports/bundledfonts.h"

#include <QApplication>
#include <QScreen>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app {argc, argv};
    QApplication::setApplicationName(u"Ocumara"_s);
    QApplication::setApplicationDisplayName(u"Ocumara"_s);
    // The installed desktop entry: the desktop shell shows its name and icon for the program's windows.
    QGuiApplication::setDesktopFileName(u"org.example.sightara.Ocumara"_s);
    // Every window without an icon of its own takes this one.
    QApplication::setWindowIcon(programIcon());

    installMessageBoxes();
    // The Thai face the reports name, where the program carries it (Windows).
    Reports::loadBundledFonts();
    Reports::useBundledThaiDictionary();

    TMainForm mainForm;
    TWaitStatusForm waitStatus;
    // The restored size, centred on the desktop; the window starts maximised over it.
    const QRect desktop = mainForm.screen()->availableGeometry();
    mainForm.resize(desktop.size() * 4 / 5);
    mainForm.move(desktop.center() - mainForm.rect().center());
    mainForm.showMaximized();
    return QApplication::exec();
}
