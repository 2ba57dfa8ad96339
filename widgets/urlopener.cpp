// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/urlopener.h"

#include <QDesktopServices>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <QProcess>
#include <QStandardPaths>
#endif

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// How long xdg-open is given to say that nothing can open the address. It answers at once when it
// finds no browser (exit status 3 or 4); one that is still running has started the browser.
constexpr int OpenerAnswerMs = 3000;
#endif

} // namespace

bool openWithDesktop(const QUrl &url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt's own answer is yes as soon as xdg-open starts, also when it then finds nothing to open the
    // address with; its exit status tells.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto *process = new QProcess;
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
    if (!process->waitForStarted(OpenerAnswerMs)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(OpenerAnswerMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Still running: it keeps the browser it started in the foreground. It is left to end on its own
    // (the object goes with it), and never stopped from here.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
#else
    return QDesktopServices::openUrl(url);
#endif
}
