// SPDX-License-Identifier: GPL-3.0-or-later
// The writers on their own: the HOSxP population listing is held once, then written, round after
// round, as the Sightara text file and as the .xls workbook, each timed in the process's CPU time
// (no server, no link, no disk wait counted as work), so that a change to a writer shows even on a
// busy machine.
#include "bench/benchsupport.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/db/connection.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <time.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// CPU time of all threads of the process, so time spent waiting for the disk or for other programs
// is not in it. A reading of 3 s and 250,000,000 ns gives 3.25.
double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Runs the work once, on the calling thread, and returns the CPU time the process used meanwhile.
// An exception from the work passes through to main, and no time is recorded.
template <class Work> double cpuOf(Work &&work)
{
    const double start = cpuSeconds();
    work();
    return cpuSeconds() - start;
}

} // namespace

// Loads the listing once, then has both writers write it in every round and prints the spread of
// the times. No goal is checked, so the exit code is 0 once all rounds are done and 1 on an
// AppError.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the text and .xls writers over the held HOSxP population listing."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(
        u"env"_s, u"Read HOST, PORT, USER and PASSWORD from this server.env."_s, u"file"_s);
    const QCommandLineOption databaseOption(u"database"_s, u"Database."_s, u"name"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"Rounds (default 5)."_s, u"n"_s, u"5"_s);
    const QCommandLineOption keepOption(u"keep"_s, u"Leave the last files in this folder."_s, u"folder"_s);
    parser.addOptions({envOption, databaseOption, runsOption, keepOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    QTextStream o(stdout);
    try {
        const auto env = Bench::readServerEnv(parser.value(envOption));
        const Db::ConnectionParams params {.host = env.value(u"HOST"_s, u"127.0.0.1"_s),
            .database = parser.value(databaseOption),
            .user = env.value(u"USER"_s),
            .password = env.value(u"PASSWORD"_s),
            .port = env.value(u"PORT"_s, u"3306"_s).toInt()};
        // The one definition supplies the query, the layout of the text file and the unit code
        // column, so both writers work from the same description.
        const DataSets::DataSetDefinition definition
            = DataSets::definition(DataSets::DataSetId::Person, Backend::Hosxp);
        Db::Connection connection("tis620");
        connection.setParams(params);
        // Loaded before the first round and outside cpuOf, so the times hold none of the cost of
        // the query.
        const Db::ResultSet rows = DataSets::runQuery(definition, DataSets::QueryRole::List, {}, connection);
        QTemporaryDir temp;
        const QString folder = parser.isSet(keepOption) ? parser.value(keepOption) : temp.path();
        // Creates the folder with any missing parents, which a folder named with --keep may need.
        QDir().mkpath(folder);
        const QString xlsPath = QDir(folder).filePath(u"person.xls"_s);
        std::vector<double> text;
        std::vector<double> xls;
        std::vector<double> ratios;
        o << "Writers over the held population listing: " << rows.rowCount() << " rows, " << runs << " rounds\n";
        for (int round = 1; round <= runs; ++round) {
            text.push_back(cpuOf([&] {
                // Each round makes its own reader, so the writer starts at the first row again.
                // The cost of making it counts as part of the text time.
                Db::ResultSet::Reader reader(rows);
                Export::writeSightaraText(reader, folder, definition.textExports.first(), definition.unitCodeColumn);
            }));
            xls.push_back(
                cpuOf([&] { Export::writeWorkbook(rows, {}, definition, xlsPath, Export::WorkbookFormat::Xls); }));
            // Compared within the round, where both writers met much the same load on the machine:
            // 0.200 s and 0.500 s give 2.5. The floor of one microsecond keeps the division
            // defined if the text time reads as 0.
            ratios.push_back(xls.back() / std::max(text.back(), 1e-6));
            o << "round " << round << ": text " << QString::number(text.back(), 'f', 3) << " s CPU, .xls "
              << QString::number(xls.back(), 'f', 3) << " s CPU\n";
            // Without this the rounds would stay in the stream's buffer and could not be followed
            // while the program runs.
            o.flush();
        }
        o << "text  CPU " << Bench::spread(text, 3) << " s\n";
        o << ".xls  CPU " << Bench::spread(xls, 3) << " s\n";
        o << ".xls / text " << Bench::spread(ratios, 3) << '\n';
        return 0;
    } catch (const AppError &error) {
        std::fputs(qPrintable(error.message() + u'\n'), stderr);
        return 1;
    }
}
