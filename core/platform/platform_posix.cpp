// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/platform.h"

#include <QStandardPaths>
#include <QSysInfo>

#include <iostream>
#include <string>

#include <fcntl.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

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

bool syncToDisk(int fileDescriptor)
{
    return fileDescriptor >= 0 && ::fsync(fileDescriptor) == 0;
}

QFileDevice::Permissions newFilePermissions()
{
    // The mask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther}};
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

QString readSecretLine(const QString &prompt)
{
    std::string line;
    if (isatty(STDIN_FILENO)) {
        std::cerr << prompt.toLocal8Bit().constData() << std::flush;
        termios saved {};
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::getline(std::cin, line);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << std::endl;
    } else {
        std::getline(std::cin, line);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

} // namespace Platform
