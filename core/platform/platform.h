// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

#include <functional>

#include <cstddef>

/// The one place where the program asks the operating system for something that differs
/// between Windows and the others.
namespace Platform {

/// Shell folder number of the common application data folder, shared by all users.
constexpr int CsidlCommonAppData = 35;

/// The path of a shell special folder, without a trailing separator, or empty text when the
/// system has no such folder.
QString specialFolderPath(int csidl);

/// The domain of the account that runs the program; for a local account, the computer's name.
QString accountDomain();

/// The first IPv4 address that the computer's own host name resolves to, dotted, or empty text.
QString firstIPv4Address();

/// The operating system's product name.
QString operatingSystemName();

/// Asks the system to start writing a file's recent data to disk now, without waiting, so that
/// the final flush to disk of a large export has little left to do. Does nothing where the
/// system has no such request.
void startWriteback(int fileDescriptor, qint64 offset, qint64 length);

/// Shuts a connected socket down in both directions, so that a thread blocked reading from it
/// returns at once. The socket stays open for its owner to close.
void shutdownSocket(qintptr socket);

/// Writes a file's data through to the disk and waits for it. Returns empty text, or the system's
/// reason when it refused (e.g. "No space left on device").
QString syncToDisk(int fileDescriptor);

/// The refusals of a write that a user can act on: a full disk (or a full quota), a file larger
/// than the system or a limit allows; Other for every other.
enum class WriteProblem { Other, DiskFull, FileTooLarge };

/// A refused write: the system's own message ("No space left on device", "File too large") and
/// which kind of refusal it is.
struct WriteRefusal
{
    QString reason;
    WriteProblem problem = WriteProblem::Other;
};

/// Why the system refuses to write more to an open file, found by writing one byte at the file's
/// end; an empty reason when the write succeeds. For a file whose write has already failed and that
/// is about to be discarded: a write the system cuts short gives no error number, so the reason has
/// to be asked for.
WriteRefusal writeRefusal(int fileDescriptor);

/// The kind of refusal a C library error number (errno) is.
WriteProblem writeProblemOfErrno(int error);

/// Puts the finished file at `from` in the place of `to` in one step: a file or a link at `to` is
/// replaced (a link is never followed), and on Windows the move is written through to the disk.
/// Returns empty text, or why the system refused in its own words; a target that another program
/// holds open (Excel holding a workbook) is said to be open elsewhere. `to` is unchanged then.
/// On Windows a target that another program has open for a moment (another copy of the program
/// reading the settings file or setting its rights) is tried again for up to ReplaceRetryMs before
/// the move is given up.
QString replaceFile(const QString &from, const QString &to);
constexpr int ReplaceRetryMs = 1500;

/// The form of an absolute Windows path ("C:\...", "C:/...", "\\server\share\...") that Windows'
/// file functions take whatever its length: backslashes throughout, and a path too long for them
/// as it stands (MaxPlainPathLength characters or more) in the extended-length form ("\\?\C:\...",
/// "\\?\UNC\server\share\..."), which they take up to 32,767 characters. A path that is
/// already in that form, or a device path ("\\.\"), is returned as it is. Pure text work, the
/// same on every system; the Windows calls use it.
QString windowsApiPath(const QString &absolutePath);
constexpr qsizetype MaxPlainPathLength = 260;

/// Marks the process as a running copy of the program for as long as it runs (Windows: the named
/// mutex RunningMarkName, which the installer and the uninstaller look for before they replace or
/// remove the program's files). Elsewhere nothing is done.
void markRunning();
/// The mutex's name, in the namespace every session of the PC shares.
inline constexpr char16_t RunningMarkName[] = u"Global\\Ocumara.Running";

/// Lets every account of the computer read and replace the shared settings file at `path`, which
/// the units' other programs and every user of the PC read and save (Windows: modify rights for the
/// machine's Users group). Elsewhere the file stays its owner's alone and nothing is done. Returns
/// empty text, or the system's reason when it refused.
QString shareWithComputerUsers(const QString &path);

/// Where a user's own files start: the documents folder on Windows, the home folder elsewhere.
QString userFilesFolder();

/// Whether this Windows program runs under Wine rather than on Windows (false elsewhere). Wine
/// draws no text in line edits through Qt's native Windows font engine; the program then draws
/// its text with Qt's FreeType engine instead.
bool runningUnderWine();

/// Whether the system gives sort keys of its own for Thai text (thaiSortKey); elsewhere Qt's
/// collator (ICU) gives them. Windows' keys are bytes to compare as bytes: Qt's own Windows keys
/// compare them as UTF-16 units, which puts Thai texts out of order.
bool hasThaiSortKeys();

/// The system's Thai collation key of a text: two keys compare (QByteArray::compare, byte by byte)
/// as the texts do in Thai order. Empty where hasThaiSortKeys() is false.
QByteArray thaiSortKey(const QString &text);

/// The permissions a newly created ordinary file gets: read and write for all, less what the
/// user's file-creation mask takes away.
QFileDevice::Permissions newFilePermissions();

/// The first line of standard input without its line end (on Windows, input that is not the
/// console is read as UTF-8 when it is UTF-8, else in the machine's ANSI code page). When standard input is a terminal
/// the prompt goes to standard error and the typed text is not echoed. The line is read past any buffer of the standard
/// library, and the bytes read are overwritten once decoded, so the only copy left is the returned text (see
/// wipeSecret).
QString readSecretLine(const QString &prompt);

/// Keeps the process's memory, which holds passwords, out of core dumps: no core file is written
/// for it, and on Linux it is marked not dumpable (which also keeps other processes of the same
/// user from reading its memory). Returns false when the system refused.
bool keepOutOfCoreDumps();

/// Makes a write past the process's file-size limit fail with an error the writer reports
/// (EFBIG, "File too large") instead of ending the process by a signal (SIGXFSZ), so that an
/// export cut short by the limit says why and leaves no file. Returns false when the system
/// refused. Where the system has no such signal there is nothing to do.
bool failOversizeWrites();

/// A request from outside to stop a command: SIGINT or Ctrl+C (Interrupt), Ctrl+Break (Break, on
/// Windows only), SIGTERM (Terminate), SIGHUP or the console window closing, the user logging off
/// or the computer shutting down (HangUp).
enum class StopRequest { Interrupt, Break, Terminate, HangUp };

/// The exit status a command stopped by the request ends with, as a POSIX shell reports a process
/// ended by the signal (128 + its number): 130 for Interrupt and Break, 143 for Terminate, 129 for
/// HangUp; the same on Windows.
int stopExitCode(StopRequest request);

/// How the request is named to the user here: "SIGINT", "SIGTERM", "SIGHUP"; on Windows "Ctrl+C",
/// "Ctrl+Break", "the console closing".
QString stopRequestName(StopRequest request);

/// From now on a stop request ends the process at once: every file registered by
/// registerPartialFile() is removed, message(request, filesWritten) is written on standard error
/// (filesWritten: whether a registered file was finished, forgetPartialFile(.., true), before it)
/// and the process exits with stopExitCode(). The messages are formed here, before any request, as
/// nothing else may run when one comes. A terminal whose echo a password prompt switched off gets
/// it back. For the headless commands.
void exitOnStopRequests(const std::function<QString(StopRequest request, bool filesWritten)> &message);

/// Records a file being written that a stop request must remove (the temporary file of an atomic
/// write); fileDescriptor is its open descriptor, or -1. Returns a handle for forgetPartialFile(), or
/// -1 when no more can be recorded (then a stop leaves this file behind).
int registerPartialFile(const QString &path, int fileDescriptor);

/// The file of registerPartialFile() is no longer a partial one: removed by its writer, or, with
/// committed, renamed into its place as a finished file. Ignores -1.
void forgetPartialFile(int handle, bool committed);

/// A folder of finished files not yet put in their places (a delivery's staging folder, which
/// holds them under the names 1, 2, ... up to count): a stop request removes those files and the
/// folder (which must then be empty of anything else), and files committed inside it do not count
/// as written. One folder at a time; registering another replaces it. forgetStagingFolder() once the
/// files are in place (they count as written from then on) or the folder is gone.
void registerStagingFolder(const QString &folder);
void setStagedFileCount(int count);
void forgetStagingFolder(bool filesPlaced);

/// While held, a stop request waits (a delivery that puts several files in place does it whole);
/// releasing runs one that came meanwhile. Holds do not nest.
void holdStopRequests();
void releaseStopRequests();

/// Overwrites the text's characters where they lie and empties it. Copies that share its data (Qt's
/// implicit sharing) are overwritten with it, which is the intent: every copy of a secret made by
/// assignment goes at once.
void wipeSecret(QString &text);
void wipeSecret(QByteArray &bytes);
/// Overwrites a character buffer in a way the compiler may not leave out.
void wipeMemory(void *data, std::size_t size);

} // namespace Platform
