// SPDX-License-Identifier: GPL-3.0-or-later
//
// Loads the population listing (the person register joined to villages and houses) into a
// Db::ResultSet and measures what that costs: time, and the memory the held result takes beside
// the bytes the server sent. The same statement run by the mariadb command-line client, writing
// its tab-separated output to a file, gives the time to compare with.

#include "bench/benchsupport.h"
#include "core/db/connection.h"
#include "core/db/resultset.h"
#include "core/error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Bench::mallocInUse;
using Bench::number;
using Bench::peakResidentBytes;
using Bench::readServerEnv;

// Both sides of the comparison send this one text: measureLoad and measureCursor through the
// connection, runClient as the client's --execute argument. A change to it therefore reaches all
// three measurements together. A person whose village is not found has a NULL village_moo, and
// NULL <> "0" is not true in SQL, so the outer join to village still drops that person.
const QString PopulationSql
    = u"SELECT p.cid,(SELECT hospitalcode FROM opdconfig)AS hospcode,p.pname,p.fname,p.lname,p.sex,"
      u"DATE_FORMAT(p.birthdate,\"%d/%m/%Y\") AS birthdate,v.village_moo,h.address,v.address_id,"
      u"p.pttype_hospmain,p.pttype_hospsub,p.nationality,\"1\" AS his "
      u"FROM person p LEFT OUTER JOIN village v ON p.village_id = v.village_id "
      u"LEFT OUTER JOIN house h ON p.house_id = h.house_id "
      u"WHERE v.village_moo <> \"0\" AND p.death = \"N\" AND (p.cid IS NOT NULL OR p.cid <> \" \") "
      u"AND p.house_regist_type_id IN (\"1\",\"3\") ORDER BY v.village_moo ASC"_s;

// The stream is built on the first call and lives until the program ends, so callers share one
// buffer over stdout.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Seconds with three decimals: 1234567890 ns becomes "1.235".
QString seconds(qint64 nanoseconds)
{
    return QString::number(double(nanoseconds) / 1e9, 'f', 3);
}

// The times stay in the order of the runs, so a slow first run can be told from a slow server: 512
// ms then 498 ms gives "0.512, 0.498".
QString secondsList(const std::vector<qint64> &times)
{
    QStringList parts;
    for (const qint64 t : times)
        parts << seconds(t);
    return parts.join(u", "_s);
}

// The list must not be empty, since the end iterator would be dereferenced. main keeps to this by
// making at least one run and by asking for the client's best only when the client was run.
qint64 best(const std::vector<qint64> &times)
{
    return *std::min_element(times.begin(), times.end());
}

// User plus system CPU time, in nanoseconds, of this process (RUSAGE_SELF) or of its waited-for
// children (RUSAGE_CHILDREN).
qint64 cpuNanoseconds(int who)
{
    // Zeroed first, so the sums below start from defined values whatever getrusage fills in.
    struct rusage usage = {};
    getrusage(who, &usage);
    // A timeval counts whole seconds and microseconds: 2 s and 500000 us become 2,500,000,000 ns.
    // The seconds are widened to 64 bits before multiplying, which keeps the product from
    // overflowing a 32-bit int.
    const auto ns = [](const timeval &t) { return qint64(t.tv_sec) * 1000000000 + qint64(t.tv_usec) * 1000; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// What one call of measureLoad learned about one result. The two held figures are independent:
// heldByMalloc is the growth of the heap seen from outside, heldByResult is what the result says
// of itself, and main holds both to the same limit.
struct LoadFigures
{
    qint64 rows = 0;
    qint64 cells = 0;
    qint64 nulls = 0;
    qint64 rawBytes = 0;
    qint64 heldByMalloc = 0;
    qint64 heldByResult = 0;
    qint64 textBytes = 0; // what the mariadb client would write for the same rows
    QString firstRow;
    QString lastRow;
};

// One row as readable text for the report. NULL is spelt out so that it can be told from an empty
// cell.
QString rowText(const Db::ResultSet &result, qsizetype row)
{
    QStringList cells;
    for (int c = 0; c < result.columnCount(); ++c)
        cells << (result.isNull(row, c) ? u"NULL"_s : result.text(row, c));
    return cells.join(u" | "_s);
}

// Runs the listing once and returns its figures, with wall and CPU time in the two reference
// parameters. The order matters: heap and clocks are read directly around the query, and the walk
// over the cells comes after the last reading, so neither its time nor its strings count against
// the load.
LoadFigures measureLoad(Db::Connection &connection, qint64 &nanoseconds, qint64 &cpu)
{
    // Gives free heap memory back to the system, so that each run starts from a similar heap.
    malloc_trim(0);
    const qint64 before = mallocInUse();
    const qint64 cpuBefore = cpuNanoseconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    // The result has to stay alive past the second heap reading below, or its memory would be gone
    // before it was counted.
    const Db::ResultSet result = connection.query(PopulationSql);
    // The clocks stop before the heap is read again, which keeps the cost of that reading out of
    // the times.
    nanoseconds = timer.nsecsElapsed();
    cpu = cpuNanoseconds(RUSAGE_SELF) - cpuBefore;
    const qint64 after = mallocInUse();

    LoadFigures f;
    f.rows = result.rowCount();
    // The listing selects 14 columns, so 1,000 rows make 14,000 cells.
    f.cells = f.rows * result.columnCount();
    f.rawBytes = result.dataBytes();
    f.heldByMalloc = after - before;
    f.heldByResult = result.heldBytes();

    // The client's batch output: a header line, then each row's cells between tabs, NULL spelt out.
    QStringList names;
    for (const Db::Column &column : result.columns())
        names << column.name;
    // The joined names already hold their tabs, so only the line end is added. They are encoded as
    // the result is, because the count is in bytes and a character can take a different number of
    // bytes in another encoding.
    f.textBytes = Db::encodeText(names.join(u'\t'), result.encoding()).size() + 1;
    for (qsizetype r = 0; r < result.rowCount(); ++r) {
        for (int c = 0; c < result.columnCount(); ++c) {
            if (result.isNull(r, c)) {
                ++f.nulls;
                // The four letters of the word NULL, which the client writes in place of a missing
                // value.
                f.textBytes += 4;
            } else {
                // The raw length is right because runClient passes --raw, which stops the client
                // from escaping tabs, line breaks and backslashes.
                f.textBytes += result.raw(r, c).size();
            }
        }
        // A row of 14 cells has 13 tabs and one line end, 14 bytes in all, which equals the column
        // count.
        f.textBytes += result.columnCount(); // tabs and the line end
    }
    // An empty result has no row 0 and no last row to read, so both texts stay empty.
    if (f.rows > 0) {
        f.firstRow = rowText(result, 0);
        f.lastRow = rowText(result, result.rowCount() - 1);
    }
    return f;
}

// Reads every row through a cursor without keeping anything: what the server, the wire and the
// C library cost on their own.
qint64 measureCursor(Db::Connection &connection, qint64 &rows, qint64 &cpu)
{
    const qint64 cpuBefore = cpuNanoseconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    // Opening the cursor lies inside the timed span, so the cost of sending the statement counts
    // here as it does in measureLoad.
    Db::RowCursor cursor = connection.cursor(PopulationSql);
    // The caller passes the same variable in every round, so the count must start again from zero.
    rows = 0;
    while (cursor.next())
        ++rows;
    const qint64 elapsed = timer.nsecsElapsed();
    cpu = cpuNanoseconds(RUSAGE_SELF) - cpuBefore;
    return elapsed;
}

// One run of the command-line client. lines counts the header line too, so a complete output has
// one more line than the listing has rows.
struct ClientRun
{
    qint64 nanoseconds = 0;
    qint64 cpu = 0;
    qint64 fileBytes = 0;
    qint64 lines = 0;
};

// Runs the client to its end and measures it. On failure the result is empty and error holds the
// text to show; on success error is left as it was.
std::optional<ClientRun> runClient(
    const QString &program, const Db::ConnectionParams &params, const QString &outputPath, QString &error)
{
    QProcess process;
    process.setProgram(program);
    // The client takes --no-defaults only as its first argument; it keeps option files on the
    // machine from changing the run. The tis620 character set and --raw make the output comparable
    // byte for byte in length with the count in measureLoad. QProcess starts the program without a
    // shell, so the quotes in the SQL need no escaping.
    process.setArguments({u"--no-defaults"_s, u"--batch"_s, u"--raw"_s, u"--protocol=TCP"_s,
        u"--host="_s + (params.host.isEmpty() ? u"127.0.0.1"_s : params.host),
        u"--port="_s + QString::number(params.port), u"--user="_s + params.user, u"--password="_s + params.password,
        u"--default-character-set=tis620"_s, u"--database="_s + params.database, u"--execute="_s + PopulationSql});
    // The child writes straight into the file, so its rows do not pass through this process and
    // cost it no time. Standard error stays on a pipe for the failure message below.
    process.setStandardOutputFile(outputPath);
    // The system adds a child to this total only once it has been waited for. The difference taken
    // after waitForFinished is therefore the CPU time of this run, without those of earlier
    // rounds.
    const qint64 cpuBefore = cpuNanoseconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    process.start();
    if (!process.waitForStarted(10000)) {
        error = u"cannot start %1: %2"_s.arg(program, process.errorString());
        return std::nullopt;
    }
    // A negative time means no limit, as a large listing may run longer than the default of 30
    // seconds.
    process.waitForFinished(-1);
    ClientRun run;
    // Wall time is taken before the output is read back, so counting the lines is not charged to
    // the client.
    run.nanoseconds = timer.nsecsElapsed();
    run.cpu = cpuNanoseconds(RUSAGE_CHILDREN) - cpuBefore;
    // A crash and a non-zero exit code both count as failure, since a broken-off output would give
    // a time that looks too good.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = u"%1 failed: %2"_s.arg(program, QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    QFile file(outputPath);
    // If the file cannot be opened, both counts stay 0 and main reports the output as differing.
    if (file.open(QIODevice::ReadOnly)) {
        run.fileBytes = file.size();
        // Read in pieces of 1 MiB (1 << 20 = 1,048,576 bytes), so a large output is not held in
        // memory whole.
        const qint64 chunk = 1 << 20;
        while (!file.atEnd()) {
            const QByteArray bytes = file.read(chunk);
            run.lines += bytes.count('\n');
        }
    }
    return run;
}

} // namespace

// Reads the options, runs the rounds, then prints the figures and judges them. The exit code is 0
// when all is well, 1 for an error or for row counts or output that do not agree, and 2 when the
// data agree but the memory or speed goal is missed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ocumara-bench-packet"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Times loading the population listing into a held result and measures its memory, "
        u"against the mariadb command-line client running the same statement."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(
        u"env"_s, u"Read HOST, PORT, USER and PASSWORD from this server.env."_s, u"file"_s);
    const QCommandLineOption hostOption(u"host"_s, u"Server host (default 127.0.0.1)."_s, u"host"_s);
    const QCommandLineOption portOption(u"port"_s, u"Server port (default 3306)."_s, u"port"_s);
    const QCommandLineOption userOption(u"user"_s, u"User name."_s, u"user"_s);
    const QCommandLineOption passwordOption(u"password"_s, u"Password."_s, u"password"_s);
    const QCommandLineOption databaseOption(
        u"database"_s, u"Database (default hos_bench)."_s, u"name"_s, u"hos_bench"_s);
    const QCommandLineOption runsOption(
        u"runs"_s, u"Runs of each measurement; the best counts (default 3)."_s, u"n"_s, u"3"_s);
    const QCommandLineOption charsetOption(
        u"charset-option"_s, u"Name tis620 when connecting instead of sending \"set names tis620\" after."_s);
    const QCommandLineOption clientOption(
        u"mariadb"_s, u"The command-line client (default mariadb)."_s, u"program"_s, u"mariadb"_s);
    const QCommandLineOption clientOutOption(
        u"mariadb-out"_s, u"Where the client writes its output (default a temporary file)."_s, u"file"_s);
    const QCommandLineOption noClientOption(u"no-mariadb"_s, u"Skip the command-line client."_s);
    const QCommandLineOption expectOption(u"expect-rows"_s, u"The number of rows the listing must return."_s, u"n"_s);
    parser.addOptions({envOption, hostOption, portOption, userOption, passwordOption, databaseOption, runsOption,
        charsetOption, clientOption, clientOutOption, noClientOption, expectOption});
    parser.process(app);

    Db::ConnectionParams params {.host = u"127.0.0.1"_s, .database = parser.value(databaseOption)};
    try {
        // The file is read before the single options are looked at, so an option given on the
        // command line wins over the same value in the file.
        if (parser.isSet(envOption)) {
            const auto env = readServerEnv(parser.value(envOption));
            params.host = env.value(u"HOST"_s, params.host);
            params.port = env.value(u"PORT"_s, u"3306"_s).toInt();
            params.user = env.value(u"USER"_s);
            params.password = env.value(u"PASSWORD"_s);
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    if (parser.isSet(hostOption))
        params.host = parser.value(hostOption);
    if (parser.isSet(portOption))
        params.port = parser.value(portOption).toInt();
    if (parser.isSet(userOption))
        params.user = parser.value(userOption);
    if (parser.isSet(passwordOption))
        params.password = parser.value(passwordOption);
    // Text that is not a number converts to 0 and is raised to 1, so the lists of times below have
    // at least one entry for best().
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const bool namedCharset = parser.isSet(charsetOption);

    const bool withClient = !parser.isSet(noClientOption);
    // The folder is removed when main returns, and the client's output with it. Only a path given
    // with --mariadb-out outlives the program.
    QTemporaryDir temp;
    const QString outputPath
        = parser.isSet(clientOutOption) ? parser.value(clientOutOption) : temp.filePath(u"mariadb.tsv"_s);

    LoadFigures figures;
    // Each list gains one entry a round, so the same position in the lists belongs to the same
    // round.
    std::vector<qint64> loadTimes, loadCpu, cursorTimes, cursorCpu, clientTimes, clientCpu;
    qint64 cursorRows = 0;
    ClientRun lastClientRun;
    try {
        // Two ways to the same character set: named while connecting, or sent as a statement once
        // the connection is open. The second needs the open connection, hence the order.
        Db::Connection connection(namedCharset ? QByteArray("tis620") : QByteArray());
        connection.setParams(params);
        connection.open();
        if (!namedCharset)
            connection.execute(u"set names tis620"_s);

        // The three measurements take turns, so that a server slowing down or speeding up over
        // the runs weighs on each of them alike.
        for (int i = 0; i < runs; ++i) {
            qint64 ns = 0;
            qint64 cpu = 0;
            // The last run's memory counts: by then the library's own buffers have grown to
            // their size, and what remains is the result's.
            figures = measureLoad(connection, ns, cpu);
            loadTimes.push_back(ns);
            loadCpu.push_back(cpu);

            // measureCursor overwrites cpu, so the load's value must already be stored, and the
            // cursor's is stored on the next line.
            cursorTimes.push_back(measureCursor(connection, cursorRows, cpu));
            cursorCpu.push_back(cpu);

            if (withClient) {
                QString error;
                const std::optional<ClientRun> run = runClient(parser.value(clientOption), params, outputPath, error);
                if (!run) {
                    // The first failed client run ends the whole benchmark, without a report on
                    // the rounds already made.
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    return 1;
                }
                clientTimes.push_back(run->nanoseconds);
                clientCpu.push_back(run->cpu);
                lastClientRun = *run;
            }
        }
    } catch (const AppError &error) {
        std::fprintf(stderr, "database error: %s\n", qPrintable(error.message()));
        return 1;
    }

    QTextStream &o = out();
    o << "Population listing: " << params.database << " on " << params.host << ':' << params.port << ", "
      << (namedCharset ? "tis620 named when connecting" : "\"set names tis620\" after connecting") << '\n';
    o << "  rows             " << number(figures.rows);
    bool ok = true;
    if (parser.isSet(expectOption)) {
        // A wrong number of rows makes the exit code 1 but does not stop the report, so the other
        // figures can still be read.
        const qint64 expected = parser.value(expectOption).toLongLong();
        o << "  (expected " << number(expected) << (expected == figures.rows ? ", ok)" : ", MISMATCH)");
        ok = ok && expected == figures.rows;
    }
    o << '\n';
    o << "  cells            " << number(figures.cells) << " (" << number(figures.nulls) << " NULL)\n";
    o << "  raw bytes        " << number(figures.rawBytes) << "  (sum of the field lengths sent)\n";
    // The bytes held beyond the raw data, spread over the cells: 1,500,000 held for 1,000,000 raw
    // bytes in 125,000 cells gives 4.000. With no raw bytes there is nothing to compare and the
    // text is empty.
    const auto perRaw = [&](qint64 held) {
        if (figures.rawBytes == 0)
            return QString();
        const double overhead = double(held - figures.rawBytes) / double(std::max<qint64>(1, figures.cells));
        return u"  = raw + %1 bytes per cell"_s.arg(overhead, 0, 'f', 3);
    };
    o << "  held (malloc)    " << number(figures.heldByMalloc) << perRaw(figures.heldByMalloc) << '\n';
    o << "  held (result)    " << number(figures.heldByResult) << perRaw(figures.heldByResult) << '\n';
    // Beside 4 bytes a cell, a result keeps its column descriptions and one start a chunk of rows.
    constexpr double FixedBytes = 64 * 1024;
    // For 10,000,000 raw bytes in 1,400,000 cells the limit is 10,000,000 + 5,600,000 + 65,536 =
    // 15,665,536 bytes.
    const double limit = double(figures.rawBytes) + 4.0 * double(figures.cells) + FixedBytes;
    const bool memoryOk = double(figures.heldByMalloc) <= limit && double(figures.heldByResult) <= limit;
    o << "  memory goal      held <= raw + 4 x cells + 64 KiB = " << number(qint64(limit)) << "  "
      << (memoryOk ? "PASS" : "FAIL") << '\n';
    o << "  peak RSS         " << number(peakResidentBytes()) << '\n';
    o << "  first row        " << figures.firstRow << '\n';
    o << "  last row         " << figures.lastRow << '\n';
    o << "  load time        best " << seconds(best(loadTimes)) << " s  (" << secondsList(loadTimes) << "; client CPU "
      << secondsList(loadCpu) << ")\n";
    o << "  cursor only      best " << seconds(best(cursorTimes)) << " s  (" << secondsList(cursorTimes)
      << "; client CPU " << secondsList(cursorCpu) << "; every row read, nothing kept)\n";
    // The cursor and the held result read the same statement, so a different count means that one
    // of them lost rows or that the table changed in between.
    if (cursorRows != figures.rows) {
        o << "  cursor rows      " << number(cursorRows) << " MISMATCH\n";
        ok = false;
    }

    bool speedOk = true;
    if (withClient) {
        // Compares the sizes and the line counts of the last round, not the contents. The added 1
        // is the client's header line.
        const bool same = lastClientRun.fileBytes == figures.textBytes && lastClientRun.lines == figures.rows + 1;
        ok = ok && same;
        o << "  mariadb client   best " << seconds(best(clientTimes)) << " s  (" << secondsList(clientTimes)
          << "; client CPU " << secondsList(clientCpu) << ")\n";
        o << "  mariadb output   " << number(lastClientRun.fileBytes) << " bytes, " << number(lastClientRun.lines - 1)
          << " rows, "
          << (same ? u"same bytes as ours"_s : u"DIFFERS from ours: expected "_s + number(figures.textBytes)) << '\n';
        // A best load of 0.450 s against 0.500 s for the client gives 0.900 and passes. The lower
        // bound of 1 ns keeps the division defined.
        const double ratio = double(best(loadTimes)) / double(std::max<qint64>(1, best(clientTimes)));
        speedOk = ratio <= 1.0;
        o << "  ours / mariadb   " << QString::number(ratio, 'f', 3) << "  " << (speedOk ? "PASS" : "FAIL")
          << " (goal: no slower than the client; wall time, best runs)\n";
        // The least CPU time of each side, which need not come from the run with the best wall
        // time. This ratio is printed for information and does not affect the exit code.
        const double cpuRatio = double(*std::min_element(loadCpu.begin(), loadCpu.end()))
            / double(std::max<qint64>(1, *std::min_element(clientCpu.begin(), clientCpu.end())));
        o << "  client CPU ratio " << QString::number(cpuRatio, 'f', 3) << "  (ours / mariadb, least of the runs)\n";
    }
    o.flush();
    // Wrong data comes before a missed goal: a fast load of the wrong rows still ends with 1, not
    // 2.
    if (!ok)
        return 1;
    return memoryOk && speedOk ? 0 : 2;
}
