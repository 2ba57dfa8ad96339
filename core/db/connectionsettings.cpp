// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/connectionsettings.h"

#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "core/error.h"
#include "core/platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace Db {

// Carries the database connection values between an INI settings file, the settings window's text
// and the ConnectionParams that a Connection takes. The file is read in two ways: for the window
// an unusable file simply gives no values and absent keys get fallbacks, while the strict reader
// throws an AppError at the first check that fails. Host, user and the rest stay text on the
// window's side, and the port becomes a number only when the values are written or tried out.
// Trying them out connects directly from the window's values and does not touch the file.
ConnectionSettings initialConnectionSettings(const QString &password)
{
    return {.host = u"localhost"_s, .database = u"hos"_s, .user = u"sa"_s, .password = password, .port = u"3306"_s};
}

std::optional<ConnectionSettings> readConnectionSettingsForWindow(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    // A file that is not read shows as none; saving over it is refused.
    const IniFile file(path);
    if (!file.refused().isEmpty())
        return std::nullopt;
    // The port is passed on as text without a check, so a malformed one can still be shown in its
    // box.
    return ConnectionSettings {.host = file.readString(SettingsSection, u"DB_SERVER"_s, u"127.0.0.1"_s),
        .database = file.readString(SettingsSection, u"DB_NAME"_s, u"hos"_s),
        .user = file.readString(SettingsSection, u"USERNAME"_s, u"sa"_s),
        .password = file.readString(SettingsSection, u"PASSWORD"_s),
        .port = file.readString(SettingsSection, u"DB_PORT"_s, u"3306"_s)};
}

namespace {

// Shared by missingUserProblem() and readConnectionSettingsStrictly(), so both report the same
// cause in the same words.
QString doesNotExist(const QString &path)
{
    return QCoreApplication::translate("ConnectionSettings", "The settings file %1 does not exist")
        .arg(QDir::toNativeSeparators(path));
}

QString namesNoUser(const QString &path)
{
    return QCoreApplication::translate("ConnectionSettings", "The settings file %1 names no USERNAME")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

// The file is looked at only when the user name is blank, to choose between the two messages;
// params that name a user pass even if the file has since gone.
QString missingUserProblem(const QString &path, const ConnectionParams &params)
{
    if (!params.user.trimmed().isEmpty())
        return {};
    return QFileInfo::exists(path) ? namesNoUser(path) : doesNotExist(path);
}

ConnectionParams readConnectionSettingsStrictly(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw AppError(doesNotExist(path));
    // A folder also passes exists(), so it needs its own check to get a fitting message.
    if (info.isDir())
        throw AppError(QCoreApplication::translate("ConnectionSettings", "The settings file %1 is a folder, not a file")
                           .arg(shown));
    if (const QString refused = IniFile::refusal(path); !refused.isEmpty())
        throw AppError(refused);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("ConnectionSettings", "The settings file %1 cannot be read: %2")
                           .arg(shown, file.errorString()));
    // These bytes only serve the checks for a read error and for emptiness; the values come from
    // the IniFile below. The limit keeps the read bounded even if the file has grown since
    // refusal() looked at it.
    QByteArray bytes = file.read(IniFile::MaxBytes + 1);
    // The file holds the database password: its bytes are overwritten when no longer needed.
    const auto wipe = qScopeGuard([&bytes] { Platform::wipeSecret(bytes); });
    // Must come before the emptiness check: a failed read can also return no bytes, and would then
    // be reported as an empty file.
    if (file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate("ConnectionSettings", "The settings file %1 cannot be read: %2")
                           .arg(shown, file.errorString()));
    if (bytes.trimmed().isEmpty())
        throw AppError(QCoreApplication::translate("ConnectionSettings", "The settings file %1 is empty").arg(shown));
    // IniFile reads a file without the section as one with every key at its default; here that
    // would mean a connection to this machine's default port that the file never asked for.
    const IniFile settings(path);
    // Asked again because the file may have changed since the first refusal check.
    if (!settings.refused().isEmpty())
        throw AppError(settings.refused());
    if (!settings.hasSection(SettingsSection))
        throw AppError(QCoreApplication::translate("ConnectionSettings", "The settings file %1 has no [%2] section")
                           .arg(shown, SettingsSection));
    const QString port = settings.readString(SettingsSection, u"DB_PORT"_s, u"3306"_s);
    bool ok = false;
    const int value = port.toInt(&ok, 10);
    // "3306" passes; "0", "65536" and "33x6" are refused, the last because toInt() clears ok.
    if (!ok || value < 1 || value > 65535)
        throw AppError(QCoreApplication::translate(
            "ConnectionSettings", "The settings file %1 gives DB_PORT '%2', which is not a port number (1 to 65535)")
                           .arg(shown, port));
    ConnectionParams params = readConnectionSettings(settings);
    if (params.user.trimmed().isEmpty())
        throw AppError(namesNoUser(path));
    return params;
}

// Only the form is judged, not the range: "3307" gives 3307, "70000" gives 70000, and "abc" or an
// empty text gives 0.
int portValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

ConnectionParams writeConnectionSettings(const QString &path, const ConnectionSettings &settings)
{
    IniFile file(path);
    file.writeString(SettingsSection, u"PASSWORD"_s, settings.password);
    file.writeString(SettingsSection, u"DB_SERVER"_s, settings.host);
    file.writeString(SettingsSection, u"USERNAME"_s, settings.user);
    file.writeString(SettingsSection, u"DB_NAME"_s, settings.database);
    file.writeInteger(SettingsSection, u"DB_PORT"_s, portValue(settings.port));
    file.save();
    // Read back from the same IniFile, so the caller gets the values as a later reader would see
    // them, not as they were typed.
    return readConnectionSettings(file);
}

LinkState testConnection(const ConnectionSettings &settings, const TlsPolicy &tls)
{
    Connection connection("tis620");
    // login is left out, so the test gets a LoginEncoding of its own and what it learns does not
    // reach other sessions.
    connection.setParams({.host = settings.host,
        .database = settings.database,
        .user = settings.user,
        .password = settings.password,
        .port = portValue(settings.port),
        .tls = tls});
    connection.open();
    // The link state is copied into the result before the local connection is destroyed, which
    // closes it.
    return connection.link();
}

} // namespace Db
