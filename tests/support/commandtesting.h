// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/wine.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

/// What a headless command did: its exit code and what it wrote.
struct CommandRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs program to its end with input on its standard input (then closed), in environment, with
/// childSetup run in the child before it starts (when given; POSIX only, where a test sets a limit
/// or a signal for the child: a test that needs it is skipped elsewhere). A program that cannot start
/// ends the test run: nothing after it would mean anything.
inline CommandRun runCommand(const QString &program, const QStringList &arguments, const QByteArray &input = {},
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
    const std::function<void()> &childSetup = {}, int timeoutMs = 60000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
#ifdef Q_OS_UNIX
    if (childSetup)
        process.setChildProcessModifier(childSetup);
#else
    if (childSetup)
        qFatal("a child process modifier is POSIX only; skip the test on this system");
#endif
    process.start(program, arguments);
    // Wine now and then fails to start a program while many start at once; once more is enough.
    if (!process.waitForStarted() && runningUnderWine()) {
        qWarning(
            "Wine did not start %s (%s); starting it again", qPrintable(program), qPrintable(process.errorString()));
        process.start(program, arguments);
    }
    if (!process.waitForStarted())
        qFatal("cannot start %s: %s", qPrintable(program), qPrintable(process.errorString()));
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(timeoutMs);
    CommandRun run {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
#ifdef Q_OS_WIN
    // A Windows console program ends its lines as Windows does; what they say is compared here.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    return run;
}
