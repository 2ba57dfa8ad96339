// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connection.h"
#include "core/db/connectionsettings.h"

#include <QString>
#include <QVariant>

#include <optional>

class WorkToken;

namespace Db {
class IniFile;
}

/// The database module: one session with the back end's MySQL database. It owns the settings and
/// the program's three connections, and connects them from the settings file. The shell makes one
/// (its HOSxPDM) when its main window is first shown, each command makes one of its own; it is handed
/// to what uses it: to windows when they are opened, to the query path as an argument. There is no
/// module for code to reach on its own.
class THOSxPDM final
{
public:
    THOSxPDM();
    THOSxPDM(const THOSxPDM &) = delete;
    THOSxPDM &operator=(const THOSxPDM &) = delete;

    /// Full path of the settings file; empty until its owner sets it.
    QString app_ini_file;

    /// The main connection, used by the query service and sign-in. It names tis620 when it
    /// connects, as the extra connections do, so that the client library encodes and decodes
    /// TIS-620 also on a server that does not report SET NAMES to the client (MySQL before 5.7,
    /// MariaDB before 10.2, or session tracking switched off); "set names tis620" still follows
    /// every connect, as it always did.
    Db::Connection HOSxPDBConnection {"tis620"};
    /// The extra connections of the data-set windows, connecting in TIS-620.
    Db::Connection MyConnection1 {"tis620"};
    Db::Connection MyConnection2 {"tis620"};

    /// Reads section SECURITY of the settings file again and (re)connects all three connections
    /// with what it gives (connectWithSettings()). Never throws. A settings file that is not read
    /// (Db::IniFile::refusal()) leaves the connections closed and shows "Connect Error !!!", a
    /// carriage return and why.
    void CheckConnection();

    /// The connection values the module connects with: what the settings file gave at the last
    /// CheckConnection() or saveSettings(); empty texts and port 3306 before either.
    const Db::ConnectionParams &settings() const { return m_settings; }

    /// What the connection settings window shows for the settings file: its values with the
    /// window's own fallbacks for absent keys; nothing when there is no file.
    std::optional<Db::ConnectionSettings> windowSettings() const;

    /// Writes the window's values to the settings file (through Files::AtomicFile: a link at its
    /// name is replaced, never followed; owner-only, and on Windows shared with the computer's
    /// accounts) and keeps them as the module's settings, as the file now gives them. Connects
    /// nothing. Throws AppError ("Unable to write to" and the path); the file and the settings are
    /// then as they were.
    void saveSettings(const Db::ConnectionSettings &values);

    /// (Re)connects all three connections with settings(). Never throws: a main connection that
    /// cannot be opened shows "Connect Error !!!", a carriage return and the server's message
    /// through Messages, and the caller carries on. Settings without a user name connect nothing:
    /// the message then says that the settings file names no USERNAME (or does not exist).
    void connectWithSettings();

    /// Opens the main connection when it is closed, with the values last applied (it then talks
    /// TIS-620). Throws Db::DbError.
    void openMainConnection();

    /// How every connection of the module protects its link: [Connection] ServerCA and RequireTLS
    /// of the defaults file. settings() carry it.
    const Db::TlsPolicy &tlsPolicy() const { return m_tls; }

private:
    Db::TlsPolicy m_tls;
    Db::ConnectionParams m_settings;
};

namespace Db {

inline const QString SettingsSection = QStringLiteral("SECURITY");
inline const QString SettingsFileName = QStringLiteral("SIGHTARA-WIN32.ini");

/// The connection values that the settings file gives (section SECURITY; empty texts and port
/// 3306 for what it lacks).
ConnectionParams readConnectionSettings(const IniFile &settings);

} // namespace Db

/// Runs SQL text on module's main connection after ConvertQuotes. A modifying statement (see
/// Db::isModifyingStatement) is executed and gives nothing; any other is fetched whole into one
/// result. Errors throw Db::DbError with the server's message. A closed main connection is
/// opened first with the values last applied by CheckConnection.
std::optional<Db::ResultSet> OpenQueryData(THOSxPDM &module, const QString &sql);

/// A statement that OpenQueryData runs on a connection of the caller's own (the SQL console's), row
/// by row, with what the caller asks for and, afterwards, what the run did besides its result.
struct QueryDataRun
{
    QueryDataRun(WorkToken &token, qint64 maxBytes)
        : token {token}
        , maxBytes {maxBytes}
    {
    }

    /// Learns the row count as rows arrive (WorkToken::report(rows, 0)); cancelling it ends the
    /// statement on the server (KILL QUERY, then the wait broken off) and keeps the rows read.
    WorkToken &token;
    /// Cells held at most (cell bytes plus 8 per cell): the row that passes it ends the statement on
    /// the server, and the rows read so far are kept.
    qint64 maxBytes;

    /// Rows the server reports as affected, for a statement without a result set.
    quint64 affectedRows = 0;
    /// The rows held stopped at maxBytes; the rest was not fetched.
    bool ceilingReached = false;
    /// The statement was stopped through the token.
    bool stopped = false;
};

/// OpenQueryData on connection instead of the main one, as a window with a connection of its own
/// runs it: the same ConvertQuotes and classification; a statement that is not modifying is read row
/// by row as run says, and gives nothing when it has no result set (SET, USE, ...). Sent once, never
/// again on a lost connection. A server error throws Db::DbError, but not once run.token is
/// cancelled or the ceiling is reached: the rows read so far are then the result. After a stop or a
/// cut the connection is closed, so the next statement starts on a fresh session.
std::optional<Db::ResultSet> OpenQueryData(Db::Connection &connection, const QString &sql, QueryDataRun &run);

/// The first column of the first row that OpenQueryData gives for the text, in the column's own
/// type; a null QVariant when there is no row.
QVariant GetQueryValue(THOSxPDM &module, const QString &sql);

/// The main connection of module.
Db::Connection &GetMainConnection(THOSxPDM &module);
