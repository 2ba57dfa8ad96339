// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "app/programicon.h"
#include "core/config/translations.h"
#include "core/platform/platform.h"
#include "reports/bundledfonts.h"
#include "widgets/keyboard.h"
#include "widgets/messagebox.h"
#include "widgets/waitstatusform.h"

#include <QApplication>
#include <QScreen>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace {

// Under Wine the native Windows font engine leaves line edits blank (labels and buttons draw):
// there the program draws its text with Qt's FreeType engine, unless a platform was chosen.
void chooseFontEngineUnderWine(int argc, char *argv[])
{
    if (!Platform::runningUnderWine() || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

} // namespace

int main(int argc, char *argv[])
{
    // An installer that finds a copy running waits for it rather than replace its files.
    Platform::markRunning();
    chooseFontEngineUnderWine(argc, argv);
    QApplication app {argc, argv};
    QApplication::setApplicationName(u"Ocumara"_s);
    QApplication::setApplicationDisplayName(u"Ocumara"_s);
    // The installed desktop entry: the desktop shell shows its name and icon for the program's windows.
    QGuiApplication::setDesktopFileName(u"org.example.sightara.Ocumara"_s);
    // Every window without an icon of its own takes this one.
    QApplication::setWindowIcon(programIcon());

    // The windows speak Thai, Qt's dialogs and menus too.
    Translations::installThai();
    installMessageBoxes();
    // The desktop's look, with a focus mark that can be seen on every control.
    Keyboard::setApplicationStyle(QStyleFactory::create(QApplication::style()->name()));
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
