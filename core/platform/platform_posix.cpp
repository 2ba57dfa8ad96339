// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/platform.h"
#include "core/platform/stagingfolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>

#include <QFile>

#include <array>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <string>

#include <system_error>

#include <cerrno>
#include <cstring>

#include <csignal>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Platform {

QString specialFolderPath(int csidl)
{
    // Without a machine-wide application data folder the settings live in the user's
    // configuration folder (normally ~/.config).
    if (csidl == CsidlCommonAppData)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {};
}

QString accountDomain()
{
    // Accounts here are local to the machine.
    return QSysInfo::machineHostName();
}

QString firstIPv4Address()
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(QSysInfo::machineHostName().toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? QString::fromLatin1(text) : QString();
}

QString operatingSystemName()
{
    return QSysInfo::prettyProductName();
}

void startWriteback(int fileDescriptor, qint64 offset, qint64 length)
{
#ifdef SYNC_FILE_RANGE_WRITE
    if (fileDescriptor >= 0 && length > 0)
        sync_file_range(fileDescriptor, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fileDescriptor);
    Q_UNUSED(offset);
    Q_UNUSED(length);
#endif
}

void shutdownSocket(qintptr socket)
{
    ::shutdown(int(socket), SHUT_RDWR);
}

QString syncToDisk(int fileDescriptor)
{
    if (fileDescriptor < 0)
        return QString::fromLocal8Bit(std::strerror(EBADF));
    if (::fsync(fileDescriptor) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return {};
}

WriteRefusal writeRefusal(int fileDescriptor)
{
    const char probe = 0;
    if (fileDescriptor < 0 || ::lseek(fileDescriptor, 0, SEEK_END) < 0)
        return {};
    if (::write(fileDescriptor, &probe, 1) < 0) {
        const int error = errno;
        return {.reason = QString::fromLocal8Bit(std::strerror(error)), .problem = writeProblemOfErrno(error)};
    }
    return {};
}

QString replaceFile(const QString &from, const QString &to)
{
    // rename(2) replaces a file or a link at the target in one step and never follows a link.
    std::error_code error;
    std::filesystem::rename(
        std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), error);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

void markRunning()
{
    // Nothing here replaces a running program's files the way a Windows installer would.
}

QString shareWithComputerUsers(const QString &path)
{
    // Here the settings file, which holds a password, stays readable by its owner only.
    Q_UNUSED(path);
    return {};
}

bool runningUnderWine()
{
    return false;
}

bool hasThaiSortKeys()
{
    return false;
}

QByteArray thaiSortKey(const QString &text)
{
    Q_UNUSED(text);
    return {};
}

QString userFilesFolder()
{
    return QDir::homePath();
}

QFileDevice::Permissions newFilePermissions()
{
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[]
        = {{S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
            {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser}, {S_IRGRP, QFileDevice::ReadGroup},
            {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

namespace {

// Reads one line from standard input a byte at a time with read(), so that nothing past the line
// end is taken from a caller's input and no stream buffer keeps a copy of it.
QString readLineUnbuffered()
{
    char line[4096];
    std::size_t length = 0;
    char byte = 0;
    while (length < sizeof line) {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == '\n')
            break;
        line[length++] = byte;
    }
    byte = 0;
    if (length > 0 && line[length - 1] == '\r')
        --length;
    QString text = QString::fromLocal8Bit(QByteArrayView(line, qsizetype(length)));
    wipeMemory(line, sizeof line);
    return text;
}

} // namespace

namespace {

// What a stop request reads, all of it set up beforehand: the signal handler may only call
// functions that are safe there (unlink, write, tcsetattr, _exit) and read lock-free atomics.
struct PartialFile
{
    enum State { Free, Taken, Ready };
    std::atomic<int> state {Free};
    char path[4096] {};
};
std::array<PartialFile, 64> partialFiles;
std::atomic<bool> filesCommitted {false};

// The staging folder of a delivery, for the stop handler.
StagingFolder<char> staging;
std::atomic<bool> stopsHeld {false};
std::atomic<int> pendingStop {0};

// Removes the staging folder's files and the folder, with the calls a signal handler may make.
void removeStaging()
{
    if (!staging.set.load())
        return;
    char name[4096 + 16];
    std::size_t length = 0;
    while (length < sizeof staging.path && staging.path[length])
        ++length;
    std::memcpy(name, staging.path, length);
    name[length] = '/';
    for (int n = staging.count.load(); n > 0; --n) {
        char digits[12];
        int used = 0;
        for (int rest = n; rest > 0; rest /= 10)
            digits[used++] = char('0' + rest % 10);
        for (int i = 0; i < used; ++i)
            name[length + 1 + i] = digits[used - 1 - i];
        name[length + 1 + used] = 0;
        ::unlink(name);
    }
    ::rmdir(staging.path);
}

struct StopText
{
    QByteArray text[2]; // [filesWritten]
};
std::array<StopText, 4> stopTexts;

// The terminal's settings while a password prompt keeps its echo off.
termios echoingTerminal {};
std::atomic<bool> echoOff {false};

void stopNow(int signalNumber)
{
    if (stopsHeld.load()) {
        pendingStop.store(signalNumber);
        return;
    }
    const StopRequest request = signalNumber == SIGINT ? StopRequest::Interrupt
        : signalNumber == SIGTERM                      ? StopRequest::Terminate
                                                       : StopRequest::HangUp;
    for (PartialFile &file : partialFiles) {
        if (file.state.load() == PartialFile::Ready)
            ::unlink(file.path);
    }
    const bool stagingSet = staging.set.load();
    removeStaging();
    if (echoOff.load())
        ::tcsetattr(STDIN_FILENO, TCSANOW, &echoingTerminal);
    const bool written = stagingSet ? staging.committedBefore.load() : filesCommitted.load();
    const QByteArray &text = stopTexts[std::size_t(request)].text[written ? 1 : 0];
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t wrote = ::write(STDERR_FILENO, text.constData() + done, std::size_t(text.size() - done));
        if (wrote <= 0)
            break;
        done += wrote;
    }
    ::_exit(stopExitCode(request));
}

} // namespace

QString stopRequestName(StopRequest request)
{
    switch (request) {
    case StopRequest::Interrupt:
        return u"SIGINT"_s;
    case StopRequest::Break:
        return u"SIGBREAK"_s;
    case StopRequest::Terminate:
        return u"SIGTERM"_s;
    case StopRequest::HangUp:
        return u"SIGHUP"_s;
    }
    return {};
}

void exitOnStopRequests(const std::function<QString(StopRequest, bool)> &message)
{
    for (const StopRequest request :
        {StopRequest::Interrupt, StopRequest::Break, StopRequest::Terminate, StopRequest::HangUp}) {
        for (const bool written : {false, true})
            stopTexts[std::size_t(request)].text[written ? 1 : 0] = (message(request, written) + u'\n').toLocal8Bit();
    }
    struct sigaction action
    {
    };
    action.sa_handler = stopNow;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signalNumber);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

int registerPartialFile(const QString &path, int fileDescriptor)
{
    Q_UNUSED(fileDescriptor);
    const QByteArray name = QFile::encodeName(path);
    for (std::size_t i = 0; i < partialFiles.size(); ++i) {
        PartialFile &file = partialFiles[i];
        if (std::size_t(name.size()) >= sizeof file.path)
            return -1;
        int expected = PartialFile::Free;
        if (!file.state.compare_exchange_strong(expected, PartialFile::Taken))
            continue;
        std::memcpy(file.path, name.constData(), std::size_t(name.size()) + 1);
        file.state.store(PartialFile::Ready);
        return int(i);
    }
    return -1;
}

void forgetPartialFile(int handle, bool committed)
{
    if (handle < 0 || std::size_t(handle) >= partialFiles.size())
        return;
    if (committed)
        filesCommitted.store(true);
    partialFiles[std::size_t(handle)].state.store(PartialFile::Free);
}

void registerStagingFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    staging.enter(name.constData(), std::size_t(name.size()), filesCommitted.load());
}

void setStagedFileCount(int count)
{
    staging.count.store(count);
}

void forgetStagingFolder(bool filesPlaced)
{
    staging.forget(filesPlaced, filesCommitted);
}

void holdStopRequests()
{
    stopsHeld.store(true);
}

void releaseStopRequests()
{
    stopsHeld.store(false);
    if (const int signalNumber = pendingStop.exchange(0))
        stopNow(signalNumber);
}

QString readSecretLine(const QString &prompt)
{
    if (!isatty(STDIN_FILENO))
        return readLineUnbuffered();
    std::cerr << prompt.toLocal8Bit().constData() << std::flush;
    termios saved {};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    echoingTerminal = saved;
    echoOff.store(true);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    QString text = readLineUnbuffered();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    echoOff.store(false);
    std::cerr << std::endl;
    return text;
}

bool keepOutOfCoreDumps()
{
    const rlimit none {0, 0};
    const bool noCore = ::setrlimit(RLIMIT_CORE, &none) == 0;
    const bool notDumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCore && notDumpable;
}

bool failOversizeWrites()
{
    // Ignored, SIGXFSZ no longer ends the process: the write that passes the limit returns EFBIG.
    return ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
}

void wipeMemory(void *data, std::size_t size)
{
    ::explicit_bzero(data, size);
}

} // namespace Platform
