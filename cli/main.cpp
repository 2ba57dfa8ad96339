// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-export: writes one data set as the data-set window would, for scheduled exports.
#include "cli/checkdatabase.h"
#include "cli/exportoptions.h"
#include "cli/monthcommand.h"

#include "core/check/datacheck.h"
#include "core/config/translations.h"
#include "core/datasets/datasetquery.h"
#include "core/db/hosxpdm.h"
#include "core/db/readahead.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"
#include "core/platform/platform.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Hands out a row that was already read (to name the file) before the rows that follow it.
class FirstRowAgain final : public Db::RowSource
{
public:
    FirstRowAgain(Db::RowSource &rows, bool hasFirst)
        : m_rows {rows}
        , m_pending {hasFirst}
        , m_hadFirst {hasFirst}
    {
    }
    const QList<Db::Column> &columns() const override { return m_rows.columns(); }
    Db::TextEncoding encoding() const override { return m_rows.encoding(); }
    bool next() override
    {
        if (std::exchange(m_pending, false))
            return true;
        return m_hadFirst && m_rows.next();
    }
    bool isNull(int column) const override { return m_rows.isNull(column); }
    QByteArrayView raw(int column) const override { return m_rows.raw(column); }

private:
    Db::RowSource &m_rows;
    bool m_pending;
    bool m_hadFirst;
};

// The data check over the rows the export would read: findings on standard output, a summary on
// standard error; 3 when something would stop the export.
int check(Db::RowSource &rows, const DataSets::DataSetDefinition &definition, const DataSets::TextExport *text)
{
    std::fputs("row\tcid\tname\tcolumn\tvalue\trule\tstops\n", stdout);
    const Check::Scope scope {.definition = &definition, .text = text, .today = QDate::currentDate()};
    const Check::Summary summary = Check::checkRows(rows, scope, [](const Check::Finding &f) {
        QByteArray line = QByteArray::number(f.row);
        for (const QString &value : {f.cid, f.name, f.column, f.value, Check::ruleKey(f.rule)})
            line += '\t' + Cli::tabField(value);
        line += f.stops() ? "\tyes\n" : "\tno\n";
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    });
    std::fflush(stdout);
    std::fprintf(stderr, "%lld rows checked: %lld would stop the export, %lld warnings\n",
        static_cast<long long>(summary.rows), static_cast<long long>(summary.stoppingRows),
        static_cast<long long>(summary.warnings));
    return summary.stoppingRows > 0 ? 3 : 0;
}

int run(const ExportOptions &options)
{
    if (options.checkDatabase)
        return runCheckDatabase(options);
    if (options.month)
        return runMonth(options);
    // Refused before connecting: there is nowhere to write.
    if (!options.check)
        Export::checkExportFolder(options.outputFolder);
    THOSxPDM HOSxPDM;
    Db::ConnectionParams params = Cli::connectAndSignIn(HOSxPDM, options.settingsFile, options.backend, options.user);

    const DataSets::DataSetDefinition definition = DataSets::definition(options.dataSet, options.backend);
    const auto text = std::find_if(definition.textExports.cbegin(), definition.textExports.cend(),
        [&](const DataSets::TextExport &e) { return e.extension == u'.' + options.format; });
    const DataSets::QueryRole role = text != definition.textExports.cend() ? text->source : DataSets::QueryRole::List;
    // The export runs on the connection the user signed in on, which talks TIS-620 as the data sets'
    // own connections do: a second connection would cost its handshake and session set-up, several
    // round trips on a slow link. It is open; the database password is not needed again.
    Db::Connection &connection = GetMainConnection(HOSxPDM);
    connection.open();
    Cli::forgetPasswords(HOSxPDM, params);

    // A picker key not given is empty, as a picker with nothing chosen.
    const DataSets::Filters filters {.from = options.from,
        .to = options.to,
        .village = options.village,
        .school = options.school,
        .schoolClass = options.schoolClass};

    if (options.check) {
        Db::RowCursor cursor = DataSets::openQuery(definition, role, filters, connection);
        Db::ReadAheadRows rows(cursor);
        return check(rows, definition, text != definition.textExports.cend() ? &*text : nullptr);
    }

    QString path;
    qint64 written = 0;
    if (text != definition.textExports.cend()) {
        // The next rows arrive while a block of them is being written.
        Db::RowCursor cursor = DataSets::openQuery(definition, role, filters, connection);
        Db::ReadAheadRows rows(cursor);
        const Export::TextExportResult result
            = Export::writeSightaraText(rows, options.outputFolder, *text, definition.unitCodeColumn);
        path = result.path;
        written = result.rows;
    } else {
        // The workbook holds the grid's rows and is named after the first row's unit code, as the
        // window names it after the current row.
        Db::RowCursor cursor = DataSets::openQuery(definition, role, filters, connection);
        Db::ReadAheadRows rows(cursor);
        const bool hasFirst = rows.next();
        const QString unitCode = hasFirst ? rows.text(rows.requireColumn(definition.unitCodeColumn)) : QString();
        Export::checkUnitCode(unitCode);
        const Export::WorkbookFormat format = *Export::workbookFormatOf(options.format);
        path = Export::exportFilePath(options.outputFolder, definition.workbook.fileName(unitCode));
        FirstRowAgain all(rows, hasFirst);
        written = Export::writeWorkbook(all, definition, path, format);
    }
    // Paths as the system writes them (backslashes on Windows).
    std::printf("%lld rows written to %s\n", static_cast<long long>(written),
        QDir::toNativeSeparators(path).toLocal8Bit().constData());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The process holds the sign-in and database passwords: a crash must not leave them in a core file.
    Platform::keepOutOfCoreDumps();
    // A file-size limit then fails the write, which is reported with the system's reason.
    Platform::failOversizeWrites();
    // An installer that finds a copy running waits for it rather than replace its files.
    Platform::markRunning();
    QCoreApplication app(argc, argv);
    // Messages in Thai for a Thai user; the lines scripts read and the exit codes are the same.
    if (Translations::userLocaleIsThai())
        Translations::installThai();
    // A stop request (a time limit, a shutdown, Ctrl+C) removes what was begun.
    Cli::exitOnStopRequests();
    return Cli::runCommand(u"ocumara-export"_s, exportUsage(), parseExportOptions, run);
}
