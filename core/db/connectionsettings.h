// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"

#include <QString>

#include <optional>

namespace Db {

/// The five values of the connection settings window, as its boxes hold them (the port as text).
struct ConnectionSettings
{
    QString host;
    QString database;
    QString user;
    QString password;
    QString port;

    friend bool operator==(const ConnectionSettings &, const ConnectionSettings &) = default;
};

/// What a new connection settings window shows; password is the deployment's initial one.
ConnectionSettings initialConnectionSettings(const QString &password);

/// The values of an existing settings file with the window's own fallbacks for absent keys
/// (127.0.0.1, hos, sa, empty password, 3306); nothing when the file does not exist or is not
/// read (IniFile::refusal()).
std::optional<ConnectionSettings> readConnectionSettingsForWindow(const QString &path);

/// The connection a settings file names, for a program that cannot ask the user to correct it (the
/// exporter). Throws AppError naming the file when it does not exist, is a folder, is refused
/// before it is read (not a regular file, or larger than IniFile::MaxBytes), cannot be read,
/// is empty, has no section SECURITY, names no USERNAME (or an empty one), or when its DB_PORT is
/// not a port number (1 to 65535); an absent DB_PORT is 3306.
ConnectionParams readConnectionSettingsStrictly(const QString &path);

/// Why the module must not connect with params, the values the settings file at path gives: the
/// file does not exist, or names no USERNAME (the client library would then log in as the
/// operating system's account). Empty when params name a user.
QString missingUserProblem(const QString &path, const ConnectionParams &params);

/// The port box's text as a whole number; text that is not one counts as 0.
int portValue(const QString &text);

/// Writes the five keys of section SECURITY, in the order PASSWORD, DB_SERVER, USERNAME, DB_NAME,
/// DB_PORT, the texts as they stand, and returns the connection values the file now gives (as
/// readConnectionSettings reads them: values without blanks around them, the port as a number).
/// Throws AppError ("Unable to write to" and the path).
ConnectionParams writeConnectionSettings(const QString &path, const ConnectionSettings &settings);

/// Connects once with these values and the link policy tls, and disconnects; returns what the link
/// was. Throws DbError with the server's message when the server does not accept them.
LinkState testConnection(const ConnectionSettings &settings, const TlsPolicy &tls);

} // namespace Db
