// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/connectionsettings.h"

#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Db {

ConnectionSettings initialConnectionSettings(const QString &password)
{
    return {.host = u"localhost"_s, .database = u"hos"_s, .user = u"sa"_s, .password = password, .port = u"3306"_s};
}

std::optional<ConnectionSettings> readConnectionSettingsForWindow(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const IniFile file(path);
    return ConnectionSettings {.host = file.readString(SettingsSection, u"DB_SERVER"_s, u"127.0.0.1"_s),
                               .database = file.readString(SettingsSection, u"DB_NAME"_s, u"hos"_s),
                               .user = file.readString(SettingsSection, u"USERNAME"_s, u"sa"_s),
                               .password = file.readString(SettingsSection, u"PASSWORD"_s),
                               .port = file.readString(SettingsSection, u"DB_PORT"_s, u"3306"_s)};
}

int portValue(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

void writeConnectionSettings(const QString &path, const ConnectionSettings &settings)
{
    IniFile file(path);
    file.writeString(SettingsSection, u"PASSWORD"_s, settings.password);
    file.writeString(SettingsSection, u"DB_SERVER"_s, settings.host);
    file.writeString(SettingsSection, u"USERNAME"_s, settings.user);
    file.writeString(SettingsSection, u"DB_NAME"_s, settings.database);
    file.writeInteger(SettingsSection, u"DB_PORT"_s, portValue(settings.port));
    file.save();
}

void testConnection(const ConnectionSettings &settings)
{
    Connection connection("tis620");
    connection.setParams({.host = settings.host,
                          .database = settings.database,
                          .user = settings.user,
                          .password = settings.password,
                          .port = portValue(settings.port)});
    connection.open();
}

} // namespace Db
