// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/platform/platform.h"
#include "core/platform/stagingfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>

#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
// Included after winsock2.h, which must come before windows.h.
#include <windows.h>

#include <aclapi.h>
#include <io.h>
#include <sddl.h>
#include <shlobj.h>
#define SECURITY_WIN32
#include <security.h>

using namespace Qt::StringLiterals;

namespace Platform {

namespace {

// The system's own text for an error code, in the user's language, without the trailing line end.
QString systemMessage(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length
        = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed() : u"Error %1"_s.arg(code);
    if (text)
        LocalFree(text);
    return message;
}

HANDLE osHandle(int fileDescriptor)
{
    return fileDescriptor < 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(_get_osfhandle(fileDescriptor));
}

std::wstring wide(const QString &text)
{
    return text.toStdWString();
}

} // namespace

QString specialFolderPath(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    QString folder = QString::fromWCharArray(path);
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString accountDomain()
{
    // "DOMAIN\user" for a domain account, "COMPUTER\user" for a local one.
    wchar_t name[512] = {};
    ULONG size = ULONG(std::size(name));
    if (GetUserNameExW(NameSamCompatible, name, &size)) {
        const QString account = QString::fromWCharArray(name, int(size));
        if (const qsizetype slash = account.indexOf(u'\\'); slash > 0)
            return account.left(slash);
    }
    return QSysInfo::machineHostName();
}

QString firstIPv4Address()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return {};
    QString text;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(QSysInfo::machineHostName().toLocal8Bit().constData(), nullptr, &hints, &found) == 0 && found) {
        char dotted[INET_ADDRSTRLEN] = {};
        const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, dotted, sizeof dotted))
            text = QString::fromLatin1(dotted);
        freeaddrinfo(found);
    }
    WSACleanup();
    return text;
}

QString operatingSystemName()
{
    return QSysInfo::prettyProductName();
}

void startWriteback(int fileDescriptor, qint64 offset, qint64 length)
{
    // Windows writes a file's cache back by itself; the final flush waits for it.
    Q_UNUSED(fileDescriptor);
    Q_UNUSED(offset);
    Q_UNUSED(length);
}

void shutdownSocket(qintptr socket)
{
    ::shutdown(SOCKET(socket), SD_BOTH);
    // A receive another thread is blocked in is not always ended by the shutdown: cancelling the
    // socket's pending operations ends it with an error, which the client reports as a lost link.
    CancelIoEx(reinterpret_cast<HANDLE>(socket), nullptr);
}

QString syncToDisk(int fileDescriptor)
{
    const HANDLE handle = osHandle(fileDescriptor);
    if (handle == INVALID_HANDLE_VALUE)
        return systemMessage(ERROR_INVALID_HANDLE);
    if (!FlushFileBuffers(handle))
        return systemMessage(GetLastError());
    return {};
}

WriteRefusal writeRefusal(int fileDescriptor)
{
    const HANDLE handle = osHandle(fileDescriptor);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    LARGE_INTEGER end {};
    if (!SetFilePointerEx(handle, end, nullptr, FILE_END))
        return {};
    const char probe = 0;
    DWORD written = 0;
    if (!WriteFile(handle, &probe, 1, &written, nullptr)) {
        const DWORD code = GetLastError();
        WriteProblem problem = WriteProblem::Other;
        if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
            problem = WriteProblem::DiskFull;
        else if (code == ERROR_FILE_TOO_LARGE)
            problem = WriteProblem::FileTooLarge;
        return {.reason = systemMessage(code), .problem = problem};
    }
    return {};
}

namespace {

// The path Windows' file functions are handed: absolute, and in the extended-length form when it is
// too long for them as it stands (an export folder deep in a share, a long user name).
std::wstring apiPath(const QString &path)
{
    return wide(windowsApiPath(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
}

// Refusals that another program's open handle gives for a moment: it reads the file, sets its
// rights, or holds it open as Excel holds a workbook.
bool heldByAnother(DWORD code)
{
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}

} // namespace

QString replaceFile(const QString &from, const QString &to)
{
    const std::wstring source = apiPath(from);
    const std::wstring target = apiPath(to);
    // A read-only file at the target would refuse the move; the replaced file is gone afterwards in
    // any case, as on other systems. Put back if the move fails.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (readOnly)
        SetFileAttributesW(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    // MoveFileEx replaces a file or a link at the target (the link itself, never what it points
    // to); write-through returns only once the move is on the disk. Two copies of the program that
    // save the shared settings file together meet each other's short reads and rights updates:
    // such a refusal is tried again for a little while before it counts.
    const ULONGLONG giveUpAt = GetTickCount64() + ReplaceRetryMs;
    DWORD code = ERROR_SUCCESS;
    for (;;) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return {};
        code = GetLastError();
        if (!heldByAnother(code) || GetTickCount64() >= giveUpAt)
            break;
        Sleep(50);
    }
    if (readOnly)
        SetFileAttributesW(target.c_str(), attributes);
    if (heldByAnother(code)) {
        return QCoreApplication::translate("Platform",
            "The file is open in another program (such as Excel) or may not be "
            "replaced; close it there and try again. The old file is unchanged. (%1)")
            .arg(systemMessage(code));
    }
    return systemMessage(code);
}

void markRunning()
{
    // Held until the process ends, when Windows lets go of it; the installer only asks whether it
    // exists, and nobody waits on it. Every copy on the PC shares the one mutex: its access list lets
    // any account open it for SYNCHRONIZE (all the copies after the first ask for), so a copy that a
    // second user of the PC runs holds it too, while the first user's copies come and go.
    static const HANDLE mark = [] {
        SECURITY_ATTRIBUTES attributes = {};
        attributes.nLength = sizeof attributes;
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;GA;;;SY)(A;;GA;;;BA)(A;;0x00100000;;;WD)",
            SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr);
        const HANDLE handle
            = CreateMutexExW(&attributes, reinterpret_cast<const wchar_t *>(RunningMarkName), 0, SYNCHRONIZE);
        LocalFree(attributes.lpSecurityDescriptor);
        return handle;
    }();
    Q_UNUSED(mark);
}

QString shareWithComputerUsers(const QString &path)
{
    // Modify rights (read, write, delete, so the file can also be replaced) for the built-in Users
    // group, added to what the file inherits from its folder.
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID users = nullptr;
    if (!AllocateAndInitializeSid(
            &authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0, &users))
        return systemMessage(GetLastError());
    std::wstring name = apiPath(path);
    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD result = GetNamedSecurityInfoW(
        name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &current, nullptr, &descriptor);
    if (result == ERROR_SUCCESS) {
        EXPLICIT_ACCESSW access {};
        access.grfAccessPermissions = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;
        access.grfAccessMode = GRANT_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        access.Trustee.ptstrName = static_cast<LPWSTR>(users);
        PACL updated = nullptr;
        result = SetEntriesInAclW(1, &access, current, &updated);
        if (result == ERROR_SUCCESS) {
            result = SetNamedSecurityInfoW(
                name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, updated, nullptr);
            LocalFree(updated);
        }
        LocalFree(descriptor);
    }
    FreeSid(users);
    return result == ERROR_SUCCESS ? QString() : systemMessage(result);
}

bool runningUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

bool hasThaiSortKeys()
{
    return true;
}

QByteArray thaiSortKey(const QString &text)
{
    const auto *source = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = LCMapStringEx(L"th-TH", LCMAP_SORTKEY, source, int(text.size()), nullptr, 0, nullptr, nullptr, 0);
    QByteArray key(qMax(size, 0), Qt::Uninitialized);
    const int written = size > 0 ? LCMapStringEx(L"th-TH", LCMAP_SORTKEY, source, int(text.size()),
                            reinterpret_cast<wchar_t *>(key.data()), size, nullptr, nullptr, 0)
                                 : 0;
    // The key ends with a zero byte, which compares the same for every key.
    key.truncate(qMax(written - 1, 0));
    return key;
}

QString userFilesFolder()
{
    // An account whose Documents folder is missing (seen in a new Wine prefix) starts at its profile.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QFileDevice::Permissions newFilePermissions()
{
    // Windows gives a new file the rights of its folder; Qt maps these permissions to "not
    // read-only", which leaves those rights as they are.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
}

namespace {

// One line from standard input that is not a console, a byte at a time, so that nothing past the
// line end is taken from a caller's input and no buffer keeps a copy of it.
QString readPipedLine()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char line[4096];
    std::size_t length = 0;
    char byte = 0;
    DWORD got = 0;
    while (length < sizeof line && ReadFile(input, &byte, 1, &got, nullptr) && got == 1 && byte != '\n')
        line[length++] = byte;
    byte = 0;
    if (length > 0 && line[length - 1] == '\r')
        --length;
    // A script's file or pipe: UTF-8 when the bytes are UTF-8, else the machine's ANSI code page.
    const QByteArrayView bytes(line, qsizetype(length));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        Platform::wipeSecret(text);
        text = QString::fromLocal8Bit(bytes);
    }
    wipeMemory(line, sizeof line);
    return text;
}

} // namespace

QString readSecretLine(const QString &prompt)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &saved))
        return readPipedLine();
    const std::wstring shown = wide(prompt);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD ignored = 0;
    WriteConsoleW(error, shown.c_str(), DWORD(shown.size()), &ignored, nullptr);
    SetConsoleMode(input, (saved | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~DWORD(ENABLE_ECHO_INPUT));
    wchar_t line[1024];
    DWORD length = 0;
    wchar_t unit = 0;
    DWORD got = 0;
    while (length < std::size(line) && ReadConsoleW(input, &unit, 1, &got, nullptr) && got == 1 && unit != L'\n') {
        if (unit != L'\r')
            line[length++] = unit;
    }
    unit = 0;
    SetConsoleMode(input, saved);
    WriteConsoleW(error, L"\r\n", 2, &ignored, nullptr);
    QString text = QString::fromWCharArray(line, int(length));
    wipeMemory(line, sizeof line);
    return text;
}

namespace {

// Windows Error Reporting's switch for this process (kernel32); MinGW's werapi.h does not compile
// on its own, so the one declaration is made here.
extern "C" HRESULT WINAPI WerSetFlags(DWORD flags);
constexpr DWORD WerNoHeap = 1; // WER_FAULT_REPORTING_FLAG_NOHEAP

LONG WINAPI endWithoutReport(EXCEPTION_POINTERS *)
{
    // A crash ends the process at once, before Windows Error Reporting can write its memory out.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

bool keepOutOfCoreDumps()
{
    // No error box (which would keep the process and its memory alive), no heap in any report,
    // and an unhandled crash ends the process without one.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    const bool noHeap = SUCCEEDED(WerSetFlags(WerNoHeap));
    SetUnhandledExceptionFilter(endWithoutReport);
    return noHeap;
}

bool failOversizeWrites()
{
    // Windows has no file-size limit for a process and no signal for passing one: a refused write
    // already fails with the system's reason.
    return true;
}

namespace {

// What a stop request reads, all of it set up beforehand. The console's handler runs on a thread
// of its own while the command goes on writing; it lets go of the partial files' handles (Windows
// deletes no file that is open) and removes them, then ends the process.
struct PartialFile
{
    enum State { Free, Taken, Ready };
    std::atomic<int> state {Free};
    int fileDescriptor = -1;
    wchar_t path[4096] {};
};
std::array<PartialFile, 64> partialFiles;
std::atomic<bool> filesCommitted {false};
std::array<std::array<std::string, 2>, 4> stopTexts; // [request][filesWritten]

// The staging folder of a delivery, for the stop handler.
StagingFolder<wchar_t> staging;
std::atomic<bool> stopsHeld {false};

void removeStaging()
{
    if (!staging.set.load())
        return;
    std::wstring folder(staging.path);
    for (int n = staging.count.load(); n > 0; --n)
        DeleteFileW((folder + L'\\' + std::to_wstring(n)).c_str());
    RemoveDirectoryW(folder.c_str());
}

BOOL WINAPI stopNow(DWORD event)
{
    StopRequest request = StopRequest::HangUp;
    if (event == CTRL_C_EVENT)
        request = StopRequest::Interrupt;
    else if (event == CTRL_BREAK_EVENT)
        request = StopRequest::Break;
    // A delivery putting its files in place finishes that first.
    while (stopsHeld.load())
        Sleep(10);
    for (PartialFile &file : partialFiles) {
        if (file.state.load() != PartialFile::Ready)
            continue;
        if (!DeleteFileW(file.path) && file.fileDescriptor >= 0) {
            CloseHandle(osHandle(file.fileDescriptor));
            DeleteFileW(file.path);
        }
    }
    const bool stagingSet = staging.set.load();
    removeStaging();
    const bool filesWritten = stagingSet ? staging.committedBefore.load() : filesCommitted.load();
    const std::string &text = stopTexts[std::size_t(request)][filesWritten ? 1 : 0];
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
    ExitProcess(UINT(stopExitCode(request)));
}

} // namespace

QString stopRequestName(StopRequest request)
{
    switch (request) {
    case StopRequest::Interrupt:
        return u"Ctrl+C"_s;
    case StopRequest::Break:
        return u"Ctrl+Break"_s;
    case StopRequest::Terminate:
        return u"SIGTERM"_s;
    case StopRequest::HangUp:
        return QCoreApplication::translate("Platform", "the console closing");
    }
    return {};
}

void exitOnStopRequests(const std::function<QString(StopRequest, bool)> &message)
{
    for (const StopRequest request :
        {StopRequest::Interrupt, StopRequest::Break, StopRequest::Terminate, StopRequest::HangUp}) {
        for (const bool written : {false, true}) {
            // A console program's line ends as Windows ends lines.
            const QByteArray text = (message(request, written) + u"\r\n"_s).toLocal8Bit();
            stopTexts[std::size_t(request)][written ? 1 : 0] = text.toStdString();
        }
    }
    SetConsoleCtrlHandler(stopNow, TRUE);
}

int registerPartialFile(const QString &path, int fileDescriptor)
{
    const std::wstring name = apiPath(path);
    for (std::size_t i = 0; i < partialFiles.size(); ++i) {
        PartialFile &file = partialFiles[i];
        if (name.size() >= std::size(file.path))
            return -1;
        int expected = PartialFile::Free;
        if (!file.state.compare_exchange_strong(expected, PartialFile::Taken))
            continue;
        file.fileDescriptor = fileDescriptor;
        std::copy(name.begin(), name.end(), file.path);
        file.path[name.size()] = 0;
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
    const std::wstring name = apiPath(folder);
    staging.enter(name.data(), name.size(), filesCommitted.load());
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
}

void wipeMemory(void *data, std::size_t size)
{
    SecureZeroMemory(data, size);
}

} // namespace Platform
