// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/clisession.h"

#include "core/db/connectionsettings.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/platform/platform.h"
#include "core/signin/signin.h"

#include <QDir>
#include <QScopeGuard>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace Cli {

ParsedArguments parseArguments(const QStringList &arguments, const QStringList &valueOptions,
                               const QStringList &flagOptions)
{
    ParsedArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!argument.startsWith(u"--"_s)) {
            parsed.positional.append(argument);
            continue;
        }
        QString name = argument;
        QString value;
        const qsizetype eq = argument.indexOf(u'=');
        if (eq > 0) {
            name = argument.left(eq);
            value = argument.mid(eq + 1);
        }
        if (parsed.values.contains(name))
            throw UsageError {u"%1 is given twice"_s.arg(name)};
        if (flagOptions.contains(name)) {
            if (eq > 0)
                throw UsageError {u"%1 takes no value"_s.arg(name)};
            parsed.values.insert(name, QString());
            continue;
        }
        if (!valueOptions.contains(name))
            throw UsageError {u"unknown option %1"_s.arg(name)};
        if (eq < 0) {
            if (i + 1 >= arguments.size())
                throw UsageError {u"%1 needs a value"_s.arg(name)};
            value = arguments[++i];
        }
        parsed.values.insert(name, value);
    }
    return parsed;
}

void requireOptions(const ParsedArguments &parsed, const QStringList &required)
{
    for (const QString &option : required) {
        if (!parsed.values.contains(option))
            throw UsageError {u"%1 is required"_s.arg(option)};
    }
}

Backend backendOption(const QString &text)
{
    if (text == u"hosxp"_s)
        return Backend::Hosxp;
    if (text == u"jhcis"_s)
        return Backend::Jhcis;
    throw UsageError {u"unknown back end '%1' (hosxp or jhcis)"_s.arg(text)};
}

QDate dateOption(const QString &option, const QString &text)
{
    const QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        throw UsageError {u"%1 takes a date written YYYY-MM-DD, not '%2'"_s.arg(option, text)};
    return date;
}

void printError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

Db::ConnectionParams connectAndSignIn(THOSxPDM &module, const QString &settingsFile, Backend backend,
                                      const QString &user)
{
    module.app_ini_file = settingsFile.isEmpty()
                              ? GetSpecialFolderPath(Platform::CsidlCommonAppData) + u'/' + Db::SettingsFileName
                              : settingsFile;
    // A settings file that cannot be used is named as such rather than read as empty, which would
    // try this machine's default server. The connection is opened here, so that its failure is
    // reported once, with the server's own message.
    Db::ConnectionParams params = Db::readConnectionSettingsStrictly(module.app_ini_file);
    module.HOSxPDBConnection.setParams(params);
    module.MyConnection1.setParams(params);
    module.MyConnection2.setParams(params);
    try {
        module.openMainConnection();
    } catch (const AppError &error) {
        throw AppError(u"Cannot connect to the database server named in %1: %2"_s.arg(
            QDir::toNativeSeparators(module.app_ini_file), error.message()));
    }
    QString password = Platform::readSecretLine(u"Password: "_s);
    const auto wipe = qScopeGuard([&password] { Platform::wipeSecret(password); });
    Db::Connection &main = GetMainConnection();
    const SignIn::Result result = backend == Backend::Hosxp ? SignIn::signInHosxp(main, user, password)
                                                            : SignIn::signInJhcis(main, user, password);
    if (result.outcome == SignIn::Outcome::UnknownUser)
        throw AppError(u"Invalid user"_s);
    if (result.outcome == SignIn::Outcome::WrongPassword)
        throw AppError(u"Invalid password"_s);
    return params;
}

void forgetPasswords(THOSxPDM &module, Db::ConnectionParams &params)
{
    for (Db::Connection *connection : {&module.HOSxPDBConnection, &module.MyConnection1, &module.MyConnection2})
        connection->forgetPassword();
    Platform::wipeSecret(params.password);
}

} // namespace Cli
