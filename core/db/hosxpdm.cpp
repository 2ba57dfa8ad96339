// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/hosxpdm.h"

#include "core/config/programdefaults.h"
#include "core/db/inifile.h"
#include "core/db/sqltext.h"
#include "core/messages.h"
#include "core/worktoken.h"

#include <mysql.h>

using namespace Qt::StringLiterals;

namespace Db {

ConnectionParams readConnectionSettings(const IniFile &settings)
{
    return {.host = settings.readString(SettingsSection, u"DB_SERVER"_s),
        .database = settings.readString(SettingsSection, u"DB_NAME"_s),
        .user = settings.readString(SettingsSection, u"USERNAME"_s),
        .password = settings.readString(SettingsSection, u"PASSWORD"_s),
        .port = settings.readInteger(SettingsSection, u"DB_PORT"_s, 3306)};
}

} // namespace Db

namespace {

const QString SetNames = u"set names tis620"_s;

// What a held cell costs the ceiling besides its bytes; the result itself takes less (see
// Db::ResultSet), so a statement cut at the ceiling holds no more than it says.
constexpr qint64 CellOverhead = 8;

// The query service's one rule for an SQL text: what reaches the server is ConvertQuotes of it, and
// a modifying statement is executed while any other is fetched.
struct QueryText
{
    QString sent;
    bool modifying;
};

QueryText queryText(const QString &sql)
{
    return {ConvertQuotes(sql), Db::isModifyingStatement(sql)};
}

// Ends the statement the connection is running and breaks off its wait, as a stop does.
void endOnServer(Db::Connection &connection)
{
    const quint64 id = connection.serverThreadId();
    if (id != 0) {
        try {
            Db::killQuery(connection.params(), id);
        } catch (const AppError &) {
            // Breaking off the wait below still ends the statement for this program.
        }
    }
    connection.interrupt();
}

// A modifying statement on a connection of the caller's own.
void executeOn(Db::Connection &connection, const QString &sql, QueryDataRun &run)
{
    try {
        run.affectedRows = connection.execute(sql);
    } catch (const AppError &) {
        if (!run.token.isCancelled())
            throw;
        run.stopped = true;
    }
    if (run.stopped || run.token.isCancelled()) {
        run.stopped = true;
        connection.close();
    }
}

// Any other statement on a connection of the caller's own, read row by row into a held result.
std::optional<Db::ResultSet> fetchFrom(Db::Connection &connection, const QString &sql, QueryDataRun &run)
{
    std::optional<Db::ResultSet::Builder> builder;
    qint64 held = 0;
    qint64 rows = 0;
    try {
        Db::RowCursor cursor = connection.cursor(sql);
        if (cursor.columns().isEmpty()) {
            run.affectedRows = mysql_affected_rows(connection.handle());
        } else {
            builder.emplace(cursor.columns(), cursor.encoding());
            const int columns = int(cursor.columns().size());
            while (cursor.next()) {
                for (int i = 0; i < columns; ++i) {
                    if (cursor.isNull(i)) {
                        builder->addNull();
                    } else {
                        const QByteArrayView cell = cursor.raw(i);
                        builder->addCell(cell.data(), std::size_t(cell.size()));
                        held += cell.size();
                    }
                }
                held += CellOverhead * columns;
                // The count is shown about ten times a second: passing on every 64th row is plenty.
                if ((++rows & 63) == 0)
                    run.token.report(rows, 0);
                if (held > run.maxBytes) {
                    run.ceilingReached = true;
                    // The rows the server still sends would be read and dropped: end the statement
                    // there instead, before the cursor goes.
                    endOnServer(connection);
                    break;
                }
            }
        }
    } catch (const AppError &) {
        if (!run.token.isCancelled() && !run.ceilingReached)
            throw;
    }
    run.token.report(rows, 0);
    if (run.token.isCancelled())
        run.stopped = true;
    if (run.stopped || run.ceilingReached)
        connection.close();
    if (!builder)
        return std::nullopt;
    return builder->finish();
}

} // namespace

THOSxPDM::THOSxPDM()
{
    // The statement the program has always sent after connecting; the character set named when
    // connecting already makes it TIS-620, so it changes nothing on any server.
    HOSxPDBConnection.setAfterConnect(SetNames);
    // A server that stops answering mid-statement must not hold a window or a scheduled export
    // for ever; the wait is a setting of the defaults file.
    // What a server sends into one held result is bounded the same way.
    const ProgramDefaults defaults = ProgramDefaults::load();
    m_tls = {.serverCa = defaults.serverCa, .required = defaults.requireTls};
    m_settings.tls = m_tls;
    for (Db::Connection *connection : {&HOSxPDBConnection, &MyConnection1, &MyConnection2}) {
        connection->setReadTimeout(defaults.readTimeout);
        connection->setMaxHeldBytes(defaults.maxHeldMB * 1024 * 1024);
        connection->setCompression(defaults.compression, &Db::userLinkRates());
    }
}

void THOSxPDM::openMainConnection()
{
    HOSxPDBConnection.open();
}

void THOSxPDM::CheckConnection()
{
    const Db::IniFile file {app_ini_file};
    m_settings = Db::readConnectionSettings(file);
    m_settings.tls = m_tls;
    if (!file.refused().isEmpty()) {
        // Connected with nothing the file gave, the module would reach this computer's default
        // server; it stays closed and says why.
        for (Db::Connection *connection : {&HOSxPDBConnection, &MyConnection1, &MyConnection2})
            connection->close();
        Messages::show(u"Connect Error !!!"_s + QChar(13) + file.refused());
        return;
    }
    connectWithSettings();
}

std::optional<Db::ConnectionSettings> THOSxPDM::windowSettings() const
{
    return Db::readConnectionSettingsForWindow(app_ini_file);
}

void THOSxPDM::saveSettings(const Db::ConnectionSettings &values)
{
    m_settings = Db::writeConnectionSettings(app_ini_file, values);
    m_settings.tls = m_tls;
}

void THOSxPDM::connectWithSettings()
{
    HOSxPDBConnection.close();
    HOSxPDBConnection.setParams(m_settings);
    MyConnection1.setParams(HOSxPDBConnection.params());
    MyConnection2.setParams(HOSxPDBConnection.params());

    // Without a user name the client library would log in as this computer's account; the
    // server's refusal would then name an account the settings never gave.
    if (const QString problem = Db::missingUserProblem(app_ini_file, m_settings); !problem.isEmpty()) {
        Messages::show(u"Connect Error !!!"_s + QChar(13) + problem);
        return;
    }

    // A first attempt at all three; whatever fails here is reported once, below.
    try {
        MyConnection1.open();
        HOSxPDBConnection.execute(SetNames);
        MyConnection2.open();
    } catch (const AppError &) {
    }

    try {
        openMainConnection();
    } catch (const AppError &error) {
        Messages::show(u"Connect Error !!!"_s + QChar(13) + error.message());
        return;
    }

    try {
        MyConnection1.open();
    } catch (const AppError &) {
    }
}

std::optional<Db::ResultSet> OpenQueryData(THOSxPDM &module, const QString &sql)
{
    module.openMainConnection();
    const QueryText text = queryText(sql);
    if (text.modifying) {
        module.HOSxPDBConnection.execute(text.sent);
        return std::nullopt;
    }
    Db::Connection &main = module.HOSxPDBConnection;
    // Texts that only read are sent again on a lost connection; anything else the fetch path takes
    // (SET, REPLACE, TRUNCATE, ...) is sent once.
    const QString trimmed = sql.trimmed();
    qsizetype letters = 0;
    while (letters < trimmed.size() && trimmed[letters].isLetter())
        ++letters;
    const QString first = trimmed.first(letters).toUpper();
    if (first != u"SELECT"_s && first != u"SHOW"_s)
        return main.query(text.sent);
    return main.readAgainIfLost([&] { return main.query(text.sent); });
}

std::optional<Db::ResultSet> OpenQueryData(Db::Connection &connection, const QString &sql, QueryDataRun &run)
{
    const QueryText text = queryText(sql);
    connection.open();
    Db::StopOnCancel stop(run.token, connection);
    if (text.modifying) {
        executeOn(connection, text.sent, run);
        return std::nullopt;
    }
    return fetchFrom(connection, text.sent, run);
}

QVariant GetQueryValue(THOSxPDM &module, const QString &sql)
{
    const std::optional<Db::ResultSet> result = OpenQueryData(module, sql);
    if (!result || result->rowCount() == 0 || result->columnCount() == 0)
        return {};
    return result->value(0, 0);
}

Db::Connection &GetMainConnection(THOSxPDM &module)
{
    return module.HOSxPDBConnection;
}
