// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/hosxpdm.h"

#include "core/config/programdefaults.h"
#include "core/db/inifile.h"
#include "core/db/sqltext.h"
#include "core/messages.h"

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
}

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
    const QString text = ConvertQuotes(sql);
    if (Db::isModifyingStatement(sql)) {
        module.HOSxPDBConnection.execute(text);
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
        return main.query(text);
    return main.readAgainIfLost([&] { return main.query(text); });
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
