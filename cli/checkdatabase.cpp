// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/checkdatabase.h"

#include "core/check/databasecheck.h"
#include "core/db/hosxpdm.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Prints the outcome of Check::checkDatabase as records whose first field names their kind, and
// turns the data-set verdicts into the exit status. Each record goes through printLine, which
// escapes its fields and puts a tab before a field once the line holds something, so the first
// field must not be empty; an empty later field still keeps its place. The sign-in must succeed
// before anything is written to standard output.
void printLine(const QStringList &fields)
{
    QByteArray line;
    for (const QString &field : fields) {
        if (!line.isEmpty())
            line += '\t';
        line += Cli::tabField(field);
    }
    line += '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

QString presence(bool present)
{
    return present ? u"present"_s : u"missing"_s;
}

} // namespace

int runCheckDatabase(const ExportOptions &options)
{
    THOSxPDM HOSxPDM;
    Db::ConnectionParams params = Cli::connectAndSignIn(HOSxPDM, options.settingsFile, options.backend, options.user);
    Db::Connection &connection = GetMainConnection(HOSxPDM);
    connection.open();
    // The connection has to be open by now: this call drops the password that opening it needs.
    Cli::forgetPasswords(HOSxPDM, params);

    const Check::DatabaseCheck check = Check::checkDatabase(connection, options.backend);
    printLine({u"server"_s, u"version"_s, check.serverVersion});
    printLine({u"server"_s, u"set-names"_s, check.reportsSetNames ? u"reported"_s : u"not-reported"_s,
        check.trackedVariables});
    printLine(
        {u"server"_s, u"link"_s, check.link.encrypted ? u"encrypted"_s : u"plain"_s, Db::describeLink(check.link)});
    printLine({u"database"_s, check.database, check.databaseCharacterSet, check.connectionCharacterSet});
    for (const Check::TableState &table : check.tables) {
        printLine({u"table"_s, table.table, presence(table.present), table.characterSet, table.collation,
            Check::stopKeys(check, table.stops)});
        // The columns of all tables lie in one list, so it is scanned once per table to put each
        // table's columns right under its line.
        for (const Check::ColumnState &column : check.columns) {
            if (column.table != table.table)
                continue;
            printLine({u"column"_s, column.table, column.column, presence(column.present), column.type,
                column.length ? QString::number(*column.length) : QString(), column.characterSet,
                Check::stopKeys(check, column.stops)});
        }
    }
    qsizetype stopped = 0;
    for (const Check::DataSetVerdict &verdict : check.dataSets) {
        printLine({u"dataset"_s, DataSets::commandLineName(verdict.dataSet),
            verdict.canRun() ? u"runs"_s : u"stopped"_s, verdict.stoppedKeys.join(u';')});
        if (!verdict.canRun())
            ++stopped;
    }
    // Flushed before the summary goes to standard error, so that the records come first where both
    // streams end in one place.
    std::fflush(stdout);
    if (stopped == 0) {
        Cli::printError(QCoreApplication::translate("CheckDatabase", "Every data set can run on the database %1.")
                            .arg(check.database));
        return 0;
    }
    // The name is filled in last: a %1 inside it cannot be taken for a placeholder.
    Cli::printError(QCoreApplication::translate("CheckDatabase", "%1 of %2 data sets cannot run on the database %3.")
                        .arg(stopped)
                        .arg(check.dataSets.size())
                        .arg(check.database));
    return 3;
}
