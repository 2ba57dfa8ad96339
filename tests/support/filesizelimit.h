// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

/// A file-size limit for a command a test starts (POSIX: setrlimit RLIMIT_FSIZE), the way a
/// shell's "ulimit -f" sets it. The limit is set in the child alone, never in the test.
namespace FileSizeLimit {

/// Whether the system lets a process be started under a file-size limit.
constexpr bool available()
{
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

/// The child's set-up (QProcess's child modifier): no file it writes may grow past bytes. With
/// signalIgnored false, SIGXFSZ stays as a shell leaves it (ending the process); true ignores it,
/// as a caller that knows the program might.
inline std::function<void()> childSetup(long bytes, bool signalIgnored)
{
#ifdef Q_OS_UNIX
    return [bytes, signalIgnored] {
        ::signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
        const rlimit limit {rlim_t(bytes), rlim_t(bytes)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
#else
    Q_UNUSED(bytes);
    Q_UNUSED(signalIgnored);
    return {};
#endif
}

} // namespace FileSizeLimit
