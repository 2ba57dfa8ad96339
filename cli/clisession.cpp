// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clisession.h"

#include "core/backendtraits.h"
#include "core/config/systemfolders.h"
#include "core/datasets/pickerlists.h"
#include "core/db/connectionsettings.h"
#include "core/db/failureexplanation.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/platform/platform.h"
#include "core/signin/signin.h"
#include "core/version/ocumara_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace Cli {

// Carries a headless command from its raw arguments to a signed-in database connection, and writes
// its messages. parseArguments builds a map keyed by the dashed option name, which requireOptions
// and pickerKeyOptions read, while backendOption and dateOption each check one value's text. Bad
// input leaves as UsageError and a failed sign-in as AppError, which runCommand turns into exit
// statuses. connectAndSignIn returns values that still hold the database password, so a caller
// opens what it needs and then calls forgetPasswords.
ParsedArguments parseArguments(
    const QStringList &arguments, const QStringList &valueOptions, const QStringList &flagOptions)
{
    // Every option is long ("--out"); QCommandLineParser knows it by its bare name ("out").
    const auto bare = [](const QString &option) { return option.mid(2); };
    // Returns a QString, not the concatenation's builder, which would refer to the lambda's own
    // temporaries once it has returned.
    const auto dashed = [](const QString &name) -> QString { return (name.size() > 1 ? u"--"_s : u"-"_s) + name; };
    const QString help = u"--help"_s;
    const QString version = u"--version"_s;
    // Help and version count as flags, so --help=x gets the same "takes no value" message as a
    // command's own flag.
    const QStringList flags = flagOptions + QStringList {help, version};

    QCommandLineParser parser;
    for (const QString &option : valueOptions)
        parser.addOption(QCommandLineOption {bare(option), QString(), u"value"_s});
    for (const QString &option : flags)
        parser.addOption(QCommandLineOption {bare(option)});
    // parse() expects the program's name first.
    if (!parser.parse(QStringList {QString()} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            throw UsageError {u"unknown option %1"_s.arg(dashed(unknown.front()))};
        // Looks through the raw arguments for a flag written with a value: --check=yes starts with
        // "--check=" and is named as --check.
        for (const QString &argument : arguments) {
            for (const QString &flag : flags) {
                if (argument.startsWith(flag + u'='))
                    throw UsageError {u"%1 takes no value"_s.arg(flag)};
            }
        }
        // The parser takes whatever follows a value option as its value, so only the last
        // argument can lack one.
        if (!arguments.isEmpty() && valueOptions.contains(arguments.back()))
            throw UsageError {u"%1 needs a value"_s.arg(arguments.back())};
        throw UsageError {parser.errorText()};
    }

    ParsedArguments parsed;
    // optionNames() lists a name once for each time it was given, so "--out a --out b" yields
    // "out" twice and the second pass of the loop throws. Without that test value() would quietly
    // take the last one.
    const QStringList found = parser.optionNames();
    for (const QString &name : found) {
        const QString option = dashed(name);
        if (parsed.values.contains(option))
            throw UsageError {u"%1 is given twice"_s.arg(option)};
        parsed.values.insert(option, valueOptions.contains(option) ? parser.value(name) : QString());
    }
    // Tested after the loop, so a repeated option is reported even beside --help. Help wins when
    // both are given.
    if (parsed.values.contains(help))
        throw Request::Help;
    if (parsed.values.contains(version))
        throw Request::Version;
    parsed.positional = parser.positionalArguments();
    return parsed;
}

void requireOptions(const ParsedArguments &parsed, const QStringList &required)
{
    // Only presence counts: "--user=" passes with an empty value. The first missing option in the
    // order of the list is the one reported.
    for (const QString &option : required) {
        if (!parsed.values.contains(option))
            throw UsageError {u"%1 is required"_s.arg(option)};
    }
}

Backend backendOption(const QString &text)
{
    if (const std::optional<Backend> backend = backendFromName(text))
        return *backend;
    throw UsageError {u"unknown back end '%1' (hosxp or jhcis)"_s.arg(text)};
}

QDate dateOption(const QString &option, const QString &text)
{
    // A well-formed but impossible date such as 2023-02-30 also comes back invalid and is refused.
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw UsageError {u"%1 takes a date written YYYY-MM-DD, not '%2'"_s.arg(option, text)};
    return date;
}

PickerKeys pickerKeyOptions(const ParsedArguments &parsed, Backend backend)
{
    // An option not given skips the check and yields an empty key; one given is checked even when
    // its value is empty. The two-step lookup keeps those cases apart.
    const auto key = [&](const QString &option, DataSets::SchoolPicker picker) {
        const auto given = parsed.values.constFind(option);
        if (given == parsed.values.cend())
            return QString();
        const QString problem = DataSets::pickerKeyProblem(picker, backend, *given);
        if (!problem.isEmpty())
            throw UsageError {u"%1 '%2' %3"_s.arg(option, *given, problem)};
        return *given;
    };
    return {.village = key(u"--village"_s, DataSets::SchoolPicker::Village),
        .school = key(u"--school"_s, DataSets::SchoolPicker::School),
        .schoolClass = key(u"--class"_s, DataSets::SchoolPicker::SchoolClass)};
}

namespace {

bool isControl(char16_t c)
{
    // The bounds leave out the space (0x20) and the no-break space (0xA0), while DEL (0x7F) and
    // 0x9F are in.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString controlEscape(char16_t c)
{
    // Padded to two digits, which is enough because isControl accepts nothing above 0x9F: a tab
    // becomes \x09 and ESC becomes \x1B.
    return u"\\x"_s + QString::number(c, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

QString terminalSafe(const QString &text)
{
    // Text without controls, the usual case, is returned as it is, without building a second
    // string.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); }))
        return text;
    QString safe;
    // An escape turns one character into four, so the spare 8 covers two of them; with more the
    // string simply grows.
    safe.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            safe += controlEscape(c.unicode());
        else
            safe += c;
    }
    return safe;
}

QByteArray tabField(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\t':
            out += u"\\t"_s;
            break;
        case u'\r':
            out += u"\\r"_s;
            break;
        case u'\n':
            out += u"\\n"_s;
            break;
        // Doubling the backslash keeps the output reversible: a tab is written \t, while a
        // backslash followed by the letter t is written \\t.
        case u'\\':
            out += u"\\\\"_s;
            break;
        default:
            if (isControl(c.unicode()))
                out += controlEscape(c.unicode());
            else
                out += c;
        }
    }
    // UTF-8 whatever the locale, unlike the messages below, so that scripts read the same bytes
    // everywhere.
    return out.toUtf8();
}

void printError(const QString &text)
{
    // A database failure's explanation, the program's own line, stands above the rest.
    const auto [explanation, rest] = Db::separateExplanation(text);
    // The two parts are escaped and printed separately, because terminalSafe would turn a line
    // break between them into \x0A.
    if (!explanation.isEmpty())
        std::fprintf(stderr, "%s\n", terminalSafe(explanation).toLocal8Bit().constData());
    std::fprintf(stderr, "%s\n", terminalSafe(rest).toLocal8Bit().constData());
}

void printUsage(const QString &usage)
{
    // Not passed through terminalSafe, which would write the line breaks of the usage as \x0A.
    // Only the program's own text belongs here, not text from the database or the user.
    std::fprintf(stderr, "%s\n", usage.toLocal8Bit().constData());
}

void printOutput(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

int answerRequest(const QString &command, const QString &usage, Request request)
{
    // Asked for, the usage goes to standard output; after a usage error runCommand sends the same
    // text to standard error through printUsage.
    printOutput(request == Request::Help ? usage : command + u' ' + QString::fromLatin1(OCUMARA_FILE_VERSION));
    return 0;
}

void exitOnStopRequests()
{
    Platform::exitOnStopRequests([](Platform::StopRequest request, bool filesWritten) {
        const QString name = Platform::stopRequestName(request);
        // The handler only words the message. filesWritten tells whether finished files remain, so
        // that the user is not told that nothing was written when something was.
        return filesWritten
            ? QCoreApplication::translate("CliSession", "Stopped by %1; the files finished before it stay as written.")
                  .arg(name)
            : QCoreApplication::translate("CliSession", "Stopped by %1; no file was written.").arg(name);
    });
}

Db::ConnectionParams connectAndSignIn(
    THOSxPDM &module, const QString &settingsFile, Backend backend, const QString &user)
{
    module.app_ini_file = settingsFile.isEmpty()
        ? GetSpecialFolderPath(Platform::CsidlCommonAppData) + u'/' + Db::SettingsFileName
        : settingsFile;
    // A settings file that cannot be used is named as such rather than read as empty, which would
    // try this machine's default server. The connection is opened here, so that its failure is
    // reported once, with the server's own message.
    Db::ConnectionParams params = Db::readConnectionSettingsStrictly(module.app_ini_file);
    // Set before the values are handed out, so that all three connections get the same TLS policy
    // along with the same server.
    params.tls = module.tlsPolicy();
    module.HOSxPDBConnection.setParams(params);
    module.MyConnection1.setParams(params);
    module.MyConnection2.setParams(params);
    try {
        module.openMainConnection();
    } catch (const AppError &error) {
        throw AppError(
            QCoreApplication::translate("CliSession", "Cannot connect to the database server named in %1: %2")
                .arg(QDir::toNativeSeparators(module.app_ini_file), error.message()));
    }
    // Always said, before the password is asked for: whoever runs the command sees whether it
    // crosses the network readable.
    printError(QCoreApplication::translate("CliSession", "Database link: %1")
                   .arg(Db::describeLink(module.HOSxPDBConnection.link())));
    // Asked for only once the server has answered, so nobody types a password for a connection
    // that then fails.
    QString password = Platform::readSecretLine(u"Password: "_s);
    // The guard wipes the password on every way out of the function, including the two throws
    // below and an exception from signIn.
    const auto wipe = qScopeGuard([&password] { Platform::wipeSecret(password); });
    Db::Connection &main = GetMainConnection(module);
    const SignIn::Result result = backendTraits(backend).signIn(main, user, password);
    // Only these two outcomes refuse the user; whatever else signIn returns counts as signed in. A
    // new kind of refusal in SignIn::Outcome needs its own test here.
    if (result.outcome == SignIn::Outcome::UnknownUser)
        throw AppError(u"Invalid user"_s);
    if (result.outcome == SignIn::Outcome::WrongPassword)
        throw AppError(u"Invalid password"_s);
    return params;
}

void forgetPasswords(THOSxPDM &module, Db::ConnectionParams &params)
{
    // The same three connections that connectAndSignIn gave the values to, whether or not the run
    // has opened them. A connection added there has to be added here as well.
    for (Db::Connection *connection : {&module.HOSxPDBConnection, &module.MyConnection1, &module.MyConnection2})
        connection->forgetPassword();
    // params is a reference, so it is the caller's own copy that is wiped.
    Platform::wipeSecret(params.password);
}

} // namespace Cli
