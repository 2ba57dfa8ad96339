// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/monthcommand.h"

#include "core/datasets/datasetdefinition.h"
#include "core/db/hosxpdm.h"
#include "core/delivery/monthdelivery.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Runs the month's delivery from the command line and prints its outcome on standard output as
// lines for scripts. runMonth checks the folder, signs in, then plans and runs the delivery on one
// connection; after that it prints either the findings that stopped the delivery or the files
// written, followed by the lines of summaryLines. Lines are built as byte arrays that carry their
// own line feed, and writeLine puts them into the same buffered stdout that std::fputs uses, so
// their order holds.
void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
}

} // namespace

QByteArrayList summaryLines(const Delivery::MonthSummary &summary)
{
    QByteArrayList lines;
    lines.append("summary\tunit\tbackend\tfrom\tto\n");
    lines.append("summary\t" + Cli::tabField(summary.unitCode) + '\t'
        + (summary.backend == Backend::Hosxp ? "hosxp" : "jhcis") + '\t' + summary.from.toString(Qt::ISODate).toLatin1()
        + '\t' + summary.to.toString(Qt::ISODate).toLatin1() + '\n');
    for (const Delivery::SummaryTable *table : summary.tables()) {
        const QByteArray key = table->key.toUtf8();
        // The key opens the header and each row of its table, so a reader can pick one table out
        // of the output by the first field.
        QByteArray header = key;
        for (const QString &label : table->labelKeys)
            header += '\t' + Cli::tabField(label);
        for (const Delivery::SummaryColumn &column : table->columns)
            header += '\t' + Cli::tabField(column.key);
        lines.append(header + '\n');
        // Starting at -1 gives rowCount() + 1 passes. With 2 rows, row runs -1, 0, 1 and at
        // becomes 0, 1, -1; a table without rows still gets its totals line.
        for (qsizetype row = -1; row < table->rowCount(); ++row) {
            // The totals row last, named for scripts.
            const qsizetype at = row + 1 < table->rowCount() ? row + 1 : -1;
            const Delivery::SummaryRow &r = at < 0 ? table->total : table->rows[at];
            QByteArray line = key;
            for (int label = 0; label < table->labelCount(); ++label)
                line += '\t' + (at < 0 && label == 0 ? QByteArray("total") : Cli::tabField(r.labels.value(label)));
            // For the totals row at is still -1 here, and valueText is called with that value
            // rather than with a row number.
            for (int column = 0; column < table->columnCount(); ++column)
                line += '\t' + table->valueText(at, column).toLatin1();
            lines.append(line + '\n');
        }
    }
    return lines;
}

int runMonth(const ExportOptions &options)
{
    // Refused before connecting: there is nowhere to write.
    const QString folder = options.outputFolder;
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw AppError(
            QCoreApplication::translate("MonthCommand", "The folder \"%1\" does not exist; no file was written.")
                .arg(QDir::toNativeSeparators(folder)));
    THOSxPDM HOSxPDM;
    Db::ConnectionParams params = Cli::connectAndSignIn(HOSxPDM, options.settingsFile, options.backend, options.user);
    // Every query of the delivery runs on the connection the user signed in on, one after another.
    Db::Connection &connection = GetMainConnection(HOSxPDM);
    // Opened before forgetPasswords is called; the delivery below then uses this open connection.
    connection.open();
    Cli::forgetPasswords(HOSxPDM, params);

    const Delivery::Plan plan = Delivery::planDelivery(options.backend, options.from, options.to, connection);
    const Delivery::Result result = Delivery::runDelivery(plan, folder, connection);
    if (!result.written) {
        // What stops the delivery, as --check lists it, with the file's data set and filters.
        std::fputs("dataset\tschool\tclass\trow\tcid\tname\tcolumn\tvalue\trule\tstops\n", stdout);
        // checks[i] belongs to plan.items[i]: the findings come from the first, the data set and
        // filters they concern from the second.
        for (int i = 0; i < result.checks.size(); ++i) {
            const Delivery::PlanItem &item = plan.items[i];
            for (const Check::Finding &f : result.checks[i].findings) {
                if (!f.stops())
                    continue;
                QByteArray line = DataSets::commandLineName(item.dataSet).toUtf8();
                line += '\t' + Cli::tabField(item.filters.school) + '\t' + Cli::tabField(item.filters.schoolClass);
                line += '\t' + QByteArray::number(f.row);
                for (const QString &value : {f.cid, f.name, f.column, f.value, Check::ruleKey(f.rule)})
                    line += '\t' + Cli::tabField(value);
                // Findings that do not stop were skipped above, so the last column is yes on each
                // line printed.
                writeLine(line + "\tyes\n");
            }
        }
        // Flushed before the error message, so that the findings do not wait in the buffer until
        // after it.
        std::fflush(stdout);
        Cli::printError(QCoreApplication::translate(
            "MonthCommand", "The data check stopped the delivery: %1 rows would stop an export; no file was written.")
                            .arg(result.stoppingRows()));
        return 3;
    }
    // Paths as the system writes them (backslashes on Windows).
    for (const Delivery::DeliveredFile &file : result.files)
        writeLine(QByteArray::number(file.rows) + " rows written to "
            + QDir::toNativeSeparators(file.path).toLocal8Bit() + '\n');
    for (const QByteArray &line : summaryLines(result.summary))
        writeLine(line);
    std::fflush(stdout);
    return 0;
}
