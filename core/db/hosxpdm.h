// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace Db {
class IniFile;
}

/// The database module: owns the program's three connections to the back end's MySQL database
/// and connects them from the settings file. One instance, HOSxPDM, lives from the main window's
/// first showing to the end of the program.
class THOSxPDM final
{
public:
    THOSxPDM();
    THOSxPDM(const THOSxPDM &) = delete;
    THOSxPDM &operator=(const THOSxPDM &) = delete;

    /// Full path of the settings file; empty until the main window sets it.
    QString app_ini_file;

    /// The main connection, used by the query service and sign-in. It is given no character set
    /// when connecting; "set names tis620" follows every connect.
    Db::Connection HOSxPDBConnection;
    /// The extra connections of the data-set windows, connecting in TIS-620.
    Db::Connection MyConnection1 {"tis620"};
    Db::Connection MyConnection2 {"tis620"};

    /// (Re)connects all three connections from section SECURITY of the settings file. Never
    /// throws: a main connection that cannot be opened shows "Connect Error !!!", a carriage
    /// return and the server's message through Messages, and the caller carries on.
    void CheckConnection();

    /// Opens the main connection when it is closed, with the values last applied (it then talks
    /// TIS-620). Throws Db::DbError.
    void openMainConnection();
};

/// The program's database module; null until the main window creates it.
extern THOSxPDM *HOSxPDM;

namespace Db {

inline const QString SettingsSection = QStringLiteral("SECURITY");
inline const QString SettingsFileName = QStringLiteral("SIGHTARA-WIN32.ini");

/// The connection values that the settings file gives (section SECURITY; empty texts and port
/// 3306 for what it lacks).
ConnectionParams readConnectionSettings(const IniFile &settings);

} // namespace Db

/// Runs SQL text on the main connection after ConvertQuotes. A modifying statement (see
/// Db::isModifyingStatement) is executed and gives nothing; any other is fetched whole into one
/// result. Errors throw Db::DbError with the server's message. A closed main connection is
/// opened first with the values last applied by CheckConnection.
std::optional<Db::ResultSet> OpenQueryData(const QString &sql);

/// The first column of the first row that OpenQueryData gives for the text, in the column's own
/// type; a null QVariant when there is no row.
QVariant GetQueryValue(const QString &sql);

/// The path of a shell special folder (CSIDL number) without a trailing separator, or empty text.
QString GetSpecialFolderPath(int csidl);

/// The program's file version text, "2.60.1.21" for this release.
QString GetAppVersion();

/// The main connection of HOSxPDM.
Db::Connection &GetMainConnection();
