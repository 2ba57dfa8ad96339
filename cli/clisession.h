// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/db/connection.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class THOSxPDM;

/// What the headless commands (ocumara-export, ocumara-report) share: their option syntax, the
/// sign-in and the exit codes (0 done, 1 failure, 2 usage error).
namespace Cli {

/// A command line that cannot be carried out as given; the command exits with status 2.
struct UsageError
{
    QString message;
};

/// What --help and --version ask for instead of a run: the usage on standard output, or the
/// command's name and version; either exits 0.
enum class Request {
    Help,
    Version,
};

/// The options given, by name ("--out"), with the arguments that are not options in order. Each of
/// valueOptions takes a value, as "--name value" or "--name=value"; each of flagOptions takes none
/// and is given with an empty value. Throws UsageError for an unknown option, an option given twice,
/// a value option without its value or a flag given one; throws a Request when --help or --version
/// is given (and the line is otherwise well formed), before any option is checked further.
struct ParsedArguments
{
    QHash<QString, QString> values;
    QStringList positional;
};
ParsedArguments parseArguments(
    const QStringList &arguments, const QStringList &valueOptions, const QStringList &flagOptions = {});

/// Throws UsageError unless every option of required is given.
void requireOptions(const ParsedArguments &parsed, const QStringList &required);

/// The back end named by --backend (hosxp or jhcis). Throws UsageError.
Backend backendOption(const QString &text);

/// A date written YYYY-MM-DD. Throws UsageError naming the option.
QDate dateOption(const QString &option, const QString &text);

/// The picker keys --village, --school and --class as given (empty when not given), each checked
/// to be a value its key column on backend can hold before any SQL runs. Throws UsageError naming
/// the option.
struct PickerKeys
{
    QString village;
    QString school;
    QString schoolClass;
};
PickerKeys pickerKeyOptions(const ParsedArguments &parsed, Backend backend);

/// Text that cannot drive a terminal: every C0 control (tab, CR and LF too), DEL and every C1
/// control written as \xHH, so that database text quoted in a message (a name holding ESC [8m)
/// cannot hide or rewrite what follows it. Backslashes stay as they are (Windows paths).
QString terminalSafe(const QString &text);

/// A value on one line of tab-separated output, in UTF-8: tab, CR, LF and backslash written as \t,
/// \r, \n, \\, every other C0 control, DEL and C1 control as \xHH.
QByteArray tabField(const QString &value);

/// Writes a message on a line of standard error, as terminalSafe writes it.
void printError(const QString &text);

/// Writes the usage text (several lines, the command's own) to standard error.
void printUsage(const QString &usage);

/// Writes a line to standard output.
void printOutput(const QString &text);

/// Answers --help (usage) or --version ("<command> <version>") on standard output; returns 0.
int answerRequest(const QString &command, const QString &usage, Request request);

/// A command's main after its application object exists: parse(arguments) reads the options (a
/// UsageError prints "<command>: <message>" and the usage, exit 2; --help and --version are
/// answered on standard output, exit 0); run(options) carries them out and gives the exit status
/// (an AppError prints its message, exit 1).
template <class Parse, class Run> int runCommand(const QString &command, const QString &usage, Parse parse, Run run)
{
    decltype(parse(QStringList {})) options;
    try {
        options = parse(QCoreApplication::arguments().mid(1));
    } catch (Request request) {
        return answerRequest(command, usage, request);
    } catch (const UsageError &error) {
        printError(command + QStringLiteral(": ") + error.message);
        printUsage(usage);
        return 2;
    }
    try {
        return run(options);
    } catch (const AppError &error) {
        printError(error.message());
        return 1;
    }
}

/// From now on SIGINT, SIGTERM and SIGHUP (on Windows Ctrl+C, Ctrl+Break and the console closing)
/// end the command at once: the files it had begun are removed, standard error says that it was
/// stopped and that no file was written (or that the files it had finished stay), and it exits
/// 130, 143 or 129 (Platform::stopExitCode).
void exitOnStopRequests();

/// Points the database module at the settings file (the program's own when settingsFile is empty),
/// opens its main connection and signs user in on backend with the password read from the first
/// line of standard input (asked for without echo on a terminal), which is wiped once used.
/// Returns the connection values read. Throws AppError: a settings file that cannot be used, a
/// server that cannot be reached (named with the settings file), "Invalid user", "Invalid password".
Db::ConnectionParams connectAndSignIn(
    THOSxPDM &module, const QString &settingsFile, Backend backend, const QString &user);

/// Once every connection a run uses is open: the connections forget the database password and the
/// copy in params is wiped.
void forgetPasswords(THOSxPDM &module, Db::ConnectionParams &params);

} // namespace Cli
