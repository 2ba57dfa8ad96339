// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testserver.h"

#include "core/backendtraits.h"
#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "core/error.h"

#include <QFile>
#include <QHash>
#include <QTcpServer>

#include <optional>

using namespace Qt::StringLiterals;

namespace TestServer {

// Turns a test's choice of database or golden case into connection values, and can save them as a
// settings file for the program to read. params() reads the KEY=value file named by the
// environment on every call, so nothing is cached. caseParams() keeps its server values and swaps
// in the case's database name, while caseBackend() and databaseOf() lead from a case name to its
// back end and on to that back end's test database.
Db::ConnectionParams params(Database database)
{
    const QString path = qEnvironmentVariable("OCUMARA_TEST_SERVER");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw AppError(u"No test server: OCUMARA_TEST_SERVER does not name a readable file (%1)"_s.arg(path));
    QHash<QString, QString> values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The split is at the first equals sign, so a password that holds one stays whole. A line
        // without a key is skipped, and trimming takes a carriage return off the value.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    return {.host = values.value(u"HOST"_s),
        .database = values.value(database == Database::Hosxp ? u"HOSXP_DB"_s : u"JHCIS_DB"_s),
        .user = values.value(u"USER"_s),
        .password = values.value(u"PASSWORD"_s),
        .port = values.value(u"PORT"_s).toInt()};
}

Db::ConnectionParams caseParams(const QString &caseName)
{
    Db::ConnectionParams result = params();
    // For example, "person-hosxp-pipe" becomes "case_person_hosxp_pipe".
    result.database = u"case_"_s + QString(caseName).replace(u'-', u'_');
    return result;
}

Database databaseOf(Backend backend)
{
    switch (backend) {
    case Backend::Hosxp:
        return Database::Hosxp;
    case Backend::Jhcis:
        return Database::Jhcis;
    }
    Q_UNREACHABLE();
}

Backend caseBackend(const QString &caseName)
{
    const QStringList words = caseName.split(u'-');
    std::optional<Backend> found;
    for (const Backend backend : allBackends()) {
        // Whole words are compared, so a back end's name inside a longer word does not count.
        if (!words.contains(backendTraits(backend).name))
            continue;
        if (found)
            qFatal("the case %s names two back ends", qPrintable(caseName));
        found = backend;
    }
    if (!found)
        qFatal("the case %s names no back end", qPrintable(caseName));
    return *found;
}

int unusedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. It must be read before close(), which resets
    // serverPort() to 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

void writeSettings(const QString &path, const Db::ConnectionParams &params)
{
    Db::IniFile settings(path);
    settings.writeString(Db::SettingsSection, u"DB_SERVER"_s, params.host);
    settings.writeString(Db::SettingsSection, u"DB_NAME"_s, params.database);
    settings.writeString(Db::SettingsSection, u"USERNAME"_s, params.user);
    settings.writeString(Db::SettingsSection, u"PASSWORD"_s, params.password);
    settings.writeInteger(Db::SettingsSection, u"DB_PORT"_s, params.port);
    settings.save();
}

} // namespace TestServer
