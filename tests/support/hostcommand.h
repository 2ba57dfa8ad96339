// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// What a Linux program that a check reads files with did: python3 with a script of
/// tests/support, or poppler's pdfinfo, pdftotext, pdffonts and pdfimages.
struct HostRun
{
    bool ran = false; // false: it could not be started (error says why)
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString error;
};

/// Runs one of those programs on files the test wrote. A test built for Windows and run under
/// Wine cannot start a Linux program: it asks the helper that the Windows test run keeps on the
/// Linux side (tests/windows/host-helper, the ctest fixture "host"), giving each argument that
/// names a file as its Linux path. So the same readers check the files on both systems.
HostRun runOnHost(const QString &program, const QStringList &arguments, int timeoutMs = 120000);
