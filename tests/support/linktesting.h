// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

/// Links and permission bits, for the tests of files written over whatever stood at their names.

/// Makes a symbolic link at target pointing at victim. Windows lets an account make one only with a
/// privilege (or developer mode); without it the case cannot be set up and the result is false.
inline bool makeSymbolicLink(const QString &victim, const QString &target)
{
#ifdef Q_OS_WIN
    constexpr DWORD unprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    const std::wstring from = QDir::toNativeSeparators(target).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(victim).toStdWString();
    return CreateSymbolicLinkW(from.c_str(), to.c_str(), unprivileged)
        || CreateSymbolicLinkW(from.c_str(), to.c_str(), 0);
#else
    return QFile::link(victim, target);
#endif
}

#ifdef Q_OS_UNIX
/// The permission bits of the file at path itself (a link's own, not its target's); 0 when there is
/// nothing there.
inline mode_t fileMode(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}
#endif
