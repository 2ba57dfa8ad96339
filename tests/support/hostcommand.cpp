// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hostcommand.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <windows.h>
#endif

using namespace Qt::StringLiterals;

#ifndef Q_OS_WIN

// Runs a program to its end and hands back its exit code and both output streams, blocking the
// caller meanwhile. Outside Windows it is a direct child process. On Windows the call becomes one
// line of JSON sent over loopback TCP to a helper, whose port is read from a file, and the
// helper's one-line reply is unpacked into the same HostRun. Either way a failure to start,
// connect or finish in time comes back as error text with ran false.
HostRun runOnHost(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {.error = process.errorString()};
    if (!process.waitForFinished(timeoutMs)) {
        // After the kill, the second wait lets the child end before its QProcess is destroyed. ran
        // stays false here although the program did start.
        process.kill();
        process.waitForFinished();
        return {.error = u"did not finish in %1 s"_s.arg(timeoutMs / 1000)};
    }
    // A crashed program has no meaningful exit code, so it gives -1 with ran still true.
    const bool normal = process.exitStatus() == QProcess::NormalExit;
    return {.ran = true,
        .exitCode = normal ? process.exitCode() : -1,
        .out = process.readAllStandardOutput(),
        .err = process.readAllStandardError()};
}

#else

namespace {

// The Linux path of a file Wine shows under a drive letter (Wine's own kernel32 export; absent on
// Windows itself, where there is no Linux side to ask).
QString unixPath(const QString &path)
{
    using ToUnix = char *(__cdecl *)(const wchar_t *);
    static const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    char *converted = toUnix(QFileInfo(path).absoluteFilePath().toStdWString().c_str());
    if (!converted)
        return {};
    const QString text = QFile::decodeName(converted);
    // The converted name was allocated on the process heap, so it is released there, once
    // decodeName has copied it.
    HeapFree(GetProcessHeap(), 0, converted);
    return text;
}

} // namespace

HostRun runOnHost(const QString &program, const QStringList &arguments, int timeoutMs)
{
    // The helper's port, in a file whose path the test run gives.
    QFile portFile(qEnvironmentVariable("OCUMARA_HOST_HELPER"));
    if (portFile.fileName().isEmpty() || !portFile.open(QIODevice::ReadOnly))
        return {.error = u"no helper on the Linux side (a Windows test run under Wine, through ctest, has one)"_s};
    const int port = portFile.readAll().trimmed().toInt();

    QJsonArray mapped;
    for (const QString &argument : arguments) {
        // Every argument that names an existing file or folder goes as the helper sees it.
        const QString onHost
            = !argument.startsWith(u'-') && QFileInfo::exists(argument) ? unixPath(argument) : QString();
        // Options, names that do not exist and paths without a Linux form go unchanged, so "-enc"
        // arrives as written.
        mapped.append(onHost.isEmpty() ? argument : onHost);
    }
    const QString programOnHost = QFileInfo::exists(program) ? unixPath(program) : QString();
    const QString hostProgram = programOnHost.isEmpty() ? program : programOnHost;
    // Compact JSON holds no raw line break, so the one newline marks the end of the request.
    const QByteArray request
        = QJsonDocument(QJsonObject {{u"program"_s, hostProgram}, {u"args"_s, mapped}}).toJson(QJsonDocument::Compact)
        + '\n';

    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, quint16(port));
    if (!socket.waitForConnected(10000))
        return {.error = u"the Linux-side helper does not answer: "_s + socket.errorString()};
    socket.write(request);
    QByteArray answer;
    // The answer may come in pieces. timeoutMs bounds each wait for more bytes, not the whole
    // exchange.
    while (!answer.endsWith('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return {.error = u"the Linux-side helper did not finish in %1 s"_s.arg(timeoutMs / 1000)};
        answer += socket.readAll();
    }
    const QJsonObject result = QJsonDocument::fromJson(answer).object();
    if (!result[u"ran"_s].toBool())
        return {.error = result[u"error"_s].toString()};
    // Output travels as base64 because JSON strings cannot carry arbitrary bytes.
    return {.ran = true,
        .exitCode = result[u"exit"_s].toInt(-1),
        .out = QByteArray::fromBase64(result[u"out"_s].toString().toLatin1()),
        .err = QByteArray::fromBase64(result[u"err"_s].toString().toLatin1())};
}

#endif
