// SPDX-License-Identifier: GPL-3.0-or-later
//
// The examination window's check as it runs it: the list query on one connection and the export
// query on another, each held whole, for one set of filters. Measures the memory each held result
// takes beside the bytes the server sent, and the wall time of the pair against the mariadb
// command-line client running the same two statements (--batch --raw, into files) in the same
// round. --print-sql writes a query's filled statement and stops (for scripts that time the client):
// the list or the export query, or a report's print query (letter, referral or abnormal; the letter
// and the referral print the visit given by --visit).

#include "bench/benchsupport.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/db/connection.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/reports/reportquery.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using DataSets::QueryRole;

namespace {

using Bench::mallocInUse;
using Bench::number;
using Bench::peakResidentBytes;
using Bench::readServerEnv;
using Bench::runClient;

// Runs the two queries and the client in rounds and judges the outcome against two goals. In each
// round main() reads the malloc figure, runs a query and passes the live result to measure(),
// which fills a Held; the results are then released and the client is timed on the same
// statements. Held carries its own memory limit and verdict, which printHeld() prints after the
// last round. The time goal is judged on the median of the rounds' ratios. A result must still be
// alive when it is measured, and the malloc figure must be taken just before its query.
struct Held
{
    qint64 rows = 0;
    qint64 cells = 0;
    // The bytes of data as the result counts them; the limit starts from these.
    qint64 raw = 0;
    // The growth of malloc's memory in use across the query, so anything else the call left
    // allocated counts too.
    qint64 byMalloc = 0;
    // The result's own account of its memory, held to the same limit as malloc's.
    qint64 byResult = 0;

    // Beside 4 bytes a cell, a result keeps its column descriptions and one start a chunk of rows.
    double limit() const { return double(raw) + 4.0 * double(cells) + 64.0 * 1024; }
    // Both figures must fit. With 1,000 rows of 20 columns and 1,000,000 raw bytes the limit is
    // 1,000,000 + 80,000 + 65,536 = 1,145,536 bytes.
    bool ok() const { return double(byMalloc) <= limit() && double(byResult) <= limit(); }
};

// mallocBefore is mallocInUse() read right before the query ran; the difference means nothing once
// the result has been released.
Held measure(const Db::ResultSet &result, qint64 mallocBefore)
{
    return {.rows = result.rowCount(),
        .cells = result.rowCount() * result.columnCount(),
        .raw = result.dataBytes(),
        .byMalloc = mallocInUse() - mallocBefore,
        .byResult = result.heldBytes()};
}

void printHeld(QTextStream &o, const char *name, const Held &h)
{
    // The limit is cut to whole bytes for printing only; ok() compares the unrounded value.
    o << "  " << name << " rows " << number(h.rows) << ", cells " << number(h.cells) << ", raw " << number(h.raw)
      << " bytes; held " << number(h.byMalloc) << " (malloc), " << number(h.byResult)
      << " (result); goal <= " << number(qint64(h.limit())) << "  " << (h.ok() ? "PASS" : "FAIL") << '\n';
}

} // namespace

// Exit status: 0 when the goals are met or a statement was printed, 1 when the client failed or an
// AppError was thrown, 2 when the run finished but missed a goal.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ocumara-bench-check"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the examination window's check (list and export query, both held) "
                                     u"against the mariadb client running the same two statements."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(
        u"env"_s, u"Read HOST, PORT, USER and PASSWORD from this server.env."_s, u"file"_s);
    const QCommandLineOption databaseOption(u"database"_s, u"Database."_s, u"name"_s);
    const QCommandLineOption backendOption(u"backend"_s, u"hosxp or jhcis (default hosxp)."_s, u"name"_s, u"hosxp"_s);
    const QCommandLineOption fromOption(u"from"_s, u"First visit date, YYYY-MM-DD."_s, u"date"_s);
    const QCommandLineOption toOption(u"to"_s, u"Last visit date, YYYY-MM-DD."_s, u"date"_s);
    const QCommandLineOption villageOption(u"village"_s, u"Village key (JHCIS)."_s, u"key"_s);
    const QCommandLineOption schoolOption(u"school"_s, u"School key."_s, u"key"_s);
    const QCommandLineOption classOption(u"class"_s, u"Class key."_s, u"key"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"Rounds (default 3)."_s, u"n"_s, u"3"_s);
    const QCommandLineOption printOption(u"print-sql"_s,
        u"Print the filled statement of list, export, letter, referral or abnormal and stop."_s, u"role"_s);
    const QCommandLineOption visitOption(u"visit"_s, u"Visit key of the letter and the referral."_s, u"key"_s);
    parser.addOptions({envOption, databaseOption, backendOption, fromOption, toOption, villageOption, schoolOption,
        classOption, runsOption, printOption, visitOption});
    // Ends the program itself on --help or an option it does not know.
    parser.process(app);

    // The database comes from the command line alone; the host here is what stays when the env
    // file names none.
    Db::ConnectionParams params {.host = u"127.0.0.1"_s, .database = parser.value(databaseOption)};
    // Exactly "jhcis" chooses JHCIS; any other value, a different case included, means HOSxP.
    const Backend backend = parser.value(backendOption) == u"jhcis"_s ? Backend::Jhcis : Backend::Hosxp;
    // A date left out or not in this form becomes an invalid QDate and is passed on as such.
    const DataSets::Filters filters {.from = QDate::fromString(parser.value(fromOption), u"yyyy-MM-dd"_s),
        .to = QDate::fromString(parser.value(toOption), u"yyyy-MM-dd"_s),
        .village = parser.value(villageOption),
        .school = parser.value(schoolOption),
        .schoolClass = parser.value(classOption)};
    // Text that is no number converts to 0 and is raised to 1, so at least one round runs and the
    // median below has a value to read.
    const int runs = std::max(1, parser.value(runsOption).toInt());
    QTextStream o(stdout);
    try {
        const auto env = readServerEnv(parser.value(envOption));
        params.host = env.value(u"HOST"_s, params.host);
        params.port = env.value(u"PORT"_s, u"3306"_s).toInt();
        params.user = env.value(u"USER"_s);
        params.password = env.value(u"PASSWORD"_s);
        const DataSets::DataSetDefinition definition = DataSets::definition(DataSets::DataSetId::Pcu, backend);
        Db::Connection list("tis620");
        Db::Connection exported("tis620");
        list.setParams(params);
        exported.setParams(params);
        if (parser.isSet(printOption)) {
            const QString printed = parser.value(printOption);
            const QHash<QString, Reports::Report> reports {{u"letter"_s, Reports::Report::ParentLetter},
                {u"referral"_s, Reports::Report::Referral}, {u"abnormal"_s, Reports::Report::AbnormalList}};
            // A report's name also ends up with the List role, which only serves to pick the
            // connection for it. A name that is neither a report nor "export" prints the list
            // query.
            const QueryRole role = printed == u"export"_s ? QueryRole::Export : QueryRole::List;
            Db::Connection &connection = role == QueryRole::List ? list : exported;
            // In the connection's character set, as the server takes it.
            const QByteArray sql = connection.encode(reports.contains(printed)
                    ? Reports::printSql(reports.value(printed), backend, filters, parser.value(visitOption), connection)
                    : DataSets::querySql(definition, role, filters, connection));
            // Written as raw bytes, because the text stream would encode the already encoded
            // statement a second time. Nothing has gone through that stream yet, so the output
            // holds the statement alone.
            std::fwrite(sql.constData(), 1, size_t(sql.size()), stdout);
            std::fputc('\n', stdout);
            return 0;
        }
        // The statements go to the client as the server takes them, in the connection's character set.
        const QByteArray listSql = list.encode(DataSets::querySql(definition, QueryRole::List, filters, list));
        const QByteArray exportSql
            = exported.encode(DataSets::querySql(definition, QueryRole::Export, filters, exported));
        // Holds the client's output files and deletes them with itself when the block is left, by
        // an early return or an exception too.
        QTemporaryDir temp;
        std::vector<double> ratios;
        Held heldList;
        Held heldExport;
        bool ok = true;
        o << "Examination check: " << params.database << ", " << parser.value(backendOption) << ", school "
          << filters.school << " class " << filters.schoolClass << ", " << parser.value(fromOption) << " .. "
          << parser.value(toOption) << '\n';
        for (int round = 1; round <= runs; ++round) {
            // Hands free heap memory back to the system, so that a round does not start on pages
            // the one before left behind.
            malloc_trim(0);
            QElapsedTimer timer;
            timer.start();
            qint64 before = mallocInUse();
            Db::ResultSet listRows = DataSets::runQuery(definition, QueryRole::List, filters, list);
            heldList = measure(listRows, before);
            // Read again while the list is still held, so the export's figure does not include the
            // list.
            before = mallocInUse();
            Db::ResultSet exportRows = DataSets::runQuery(definition, QueryRole::Export, filters, exported);
            heldExport = measure(exportRows, before);
            // Taken before the results are released: the time covers both queries and the
            // measuring between them, not the freeing.
            const double ours = double(timer.nsecsElapsed()) / 1e9;
            // Let go before the client starts, so that it does not run beside the memory of two
            // held results.
            listRows = Db::ResultSet();
            exportRows = Db::ResultSet();
            const double clientList = runClient(u"mariadb"_s, params, listSql, temp.filePath(u"list.tsv"_s));
            const double clientExport = runClient(u"mariadb"_s, params, exportSql, temp.filePath(u"export.tsv"_s));
            // A negative time stands for a failed client run; without both times there is no
            // ratio, so the whole run ends.
            if (clientList < 0 || clientExport < 0)
                return 1;
            // The floor of a millisecond keeps the division from zero. For example, 0.66 s against
            // 0.40 + 0.20 s gives 1.1.
            const double ratio = ours / std::max(0.001, clientList + clientExport);
            ratios.push_back(ratio);
            o << "  round " << round << ": check " << QString::number(ours, 'f', 3) << " s, mariadb "
              << QString::number(clientList, 'f', 3) << " + " << QString::number(clientExport, 'f', 3) << " s, ratio "
              << QString::number(ratio, 'f', 3) << '\n';
        }
        // The memory figures are those of the last round, as each round overwrites them; only the
        // ratios are gathered over all rounds.
        printHeld(o, "list  ", heldList);
        printHeld(o, "export", heldExport);
        ok = heldList.ok() && heldExport.ok();
        std::sort(ratios.begin(), ratios.end());
        // The middle value for an odd count: index 1 of 3 rounds. For an even count it is the
        // upper of the middle two, index 2 of 4.
        const double median = ratios[ratios.size() / 2];
        o << "  check / mariadb median " << QString::number(median, 'f', 3) << "  "
          << (median <= 1.10 ? "PASS" : "FAIL") << " (goal <= 1.10)\n";
        // For information only; it does not enter the exit status.
        o << "  peak RSS " << number(peakResidentBytes()) << '\n';
        return ok && median <= 1.10 ? 0 : 2;
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
