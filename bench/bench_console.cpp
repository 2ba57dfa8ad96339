// SPDX-License-Identifier: GPL-3.0-or-later
// The SQL console on a large result: the real window (offscreen) runs "select * from person" with
// no automatic limit, in rounds that alternate with the mariadb client writing the same rows to a
// file, each round also saving and opening both result file formats. Measures the time to all rows
// held, the longest stall of the UI thread (a 10 ms probe timer) in each, the peak memory growth
// (medians over the rounds, with the least and the most), then a cut at a 64 MB ceiling and how fast
// Stop idles.
#include "tools/consoleresultmodel.h"
#include "tools/sqlqueryform.h"

#include "bench/benchsupport.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Bench::median;
using Bench::readServerEnv;
using Bench::spread;

const QString Statement = u"select * from person"_s;
// For Stop: every person a hundred times over, each row made slow on the server (some thousand rows
// a second), so that the fetch is still going one second in whatever the number of persons, and
// what it holds by then stays small.
const QString LongStatement = u"select * from person cross join (select person_id as copy from person limit 100) "
                              u"as copies where benchmark(5000, md5(person.person_id)) = 0"_s;
constexpr qint64 MiB = 1024 * 1024;

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    // Flushed line by line, so progress shows during a long run even when the output goes to a
    // pipe.
    std::fflush(stdout);
}

// Resident set figures of this process from /proc/self/status, in bytes.
qint64 statusBytes(const char *key)
{
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // For "VmRSS:   1234 kB" the key is cut off, "1234" is the first word left, and 1234 *
        // 1024 gives 1,263,616 bytes.
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong() * 1024;
    }
    // An unreadable file and a missing key both give 0.
    return 0;
}

// Starts a new peak: the kernel's high-water mark of the resident set is set to what is resident now.
qint64 resetPeak()
{
    // Memory that is already free goes back to the system first, so it does not raise the
    // baseline.
    malloc_trim(0);
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    // The new baseline, which measure() subtracts from the later peak.
    return statusBytes("VmRSS:");
}

/// Records the longest gap between ticks of a 10 ms timer on the UI thread.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    qint64 stop()
    {
        m_timer.stop();
        return m_longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

struct ConsoleRun
{
    // From the start of the action until the console is idle again.
    qint64 ms = 0;
    qint64 stallMs = 0;
    // The peak resident size during the action less the resident size just before it.
    qint64 peakGrowth = 0;
    qint64 rows = 0;
    qint64 cells = 0;
    // Size of the data itself as the result reports it; the memory goal is derived from it.
    qint64 rawBytes = 0;
    QString status;
};

// Runs the event loop, blocking as the program's own loop does, until the console is idle.
void waitIdle(TSQLQueryForm &console)
{
    QEventLoop loop;
    QObject::connect(&console, &TSQLQueryForm::idle, &loop, &QEventLoop::quit);
    // An idle console would send no further signal, and the loop would never end.
    if (console.isBusy())
        loop.exec();
}

// Lets the console go on working for the given time, which a plain sleep on this thread would
// prevent.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<TSQLQueryForm> newConsole(THOSxPDM &module, qint64 ceilingMB)
{
    auto console = std::make_unique<TSQLQueryForm>(module);
    console->setMaxResultMB(ceilingMB);
    console->resize(1200, 700);
    console->show();
    waitIdle(*console);
    console->findChild<QCheckBox *>(u"IsLimit"_s)->setChecked(false);
    console->findChild<QPlainTextEdit *>(u"SQLEditor"_s)->setPlainText(Statement);
    return console;
}

// Runs work (which starts something on the console), then waits for the console to be idle,
// measuring time, stalls and the peak memory growth.
template <class Work> ConsoleRun measure(TSQLQueryForm &console, StallProbe &probe, Work &&work)
{
    // Taken before the probe and the clock start, so the trimming counts neither as time nor as a
    // stall.
    const qint64 before = resetPeak();
    probe.start();
    QElapsedTimer clock;
    clock.start();
    work();
    waitIdle(console);
    ConsoleRun run;
    run.ms = clock.elapsed();
    run.stallMs = probe.stop();
    // Read while the console still holds its rows; the high-water mark also covers memory that was
    // released again on the way.
    run.peakGrowth = statusBytes("VmHWM:") - before;
    run.rows = console.result().rowCount();
    run.cells = run.rows * console.result().columnCount();
    run.rawBytes = console.result().result().dataBytes();
    run.status = console.findChild<QLabel *>(u"lblStatus"_s)->text();
    return run;
}

qint64 runClient(const QString &program, const Db::ConnectionParams &params, const QString &output)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({u"--no-defaults"_s, u"--batch"_s, u"--quick"_s, u"--raw"_s, u"--protocol=TCP"_s,
        u"--host="_s + (params.host.isEmpty() ? u"127.0.0.1"_s : params.host),
        u"--port="_s + QString::number(params.port), u"--user="_s + params.user, u"--password="_s + params.password,
        u"--default-character-set=tis620"_s, u"--database="_s + params.database, u"--execute="_s + Statement});
    process.setStandardOutputFile(output);
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(10000) || !process.waitForFinished(-1) || process.exitCode() != 0)
        throw AppError(u"%1 failed: %2"_s.arg(program, QString::fromLocal8Bit(process.readAllStandardError())));
    return clock.elapsed();
}

// Counts in units of 1024 * 1024, so 1,572,864 bytes print as "1.5 MB".
QString mb(qint64 bytes)
{
    return QString::number(double(bytes) / MiB, 'f', 1) + u" MB"_s;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the SQL console on a large result against the mariadb client."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(u"env"_s, u"server.env of the private server."_s, u"file"_s);
    const QCommandLineOption databaseOption(u"database"_s, u"Database holding person."_s, u"name"_s, u"hos_bench"_s);
    const QCommandLineOption roundsOption(u"rounds"_s, u"Rounds of console and client."_s, u"n"_s, u"5"_s);
    const QCommandLineOption mariadbOption(u"mariadb"_s, u"The mariadb client."_s, u"program"_s, u"mariadb"_s);
    parser.addOptions({envOption, databaseOption, roundsOption, mariadbOption});
    parser.process(app);

    try {
        const QHash<QString, QString> env = readServerEnv(parser.value(envOption));
        const Db::ConnectionParams params {.host = env.value(u"HOST"_s),
            .database = parser.value(databaseOption),
            .user = env.value(u"USER"_s),
            .password = env.value(u"PASSWORD"_s),
            .port = env.value(u"PORT"_s).toInt()};
        THOSxPDM module;
        module.HOSxPDBConnection.setParams(params);
        QTemporaryDir dir;
        StallProbe probe;
        bool met = true;
        const auto goal = [&met](bool ok, const QString &what) {
            say((ok ? u"  met:    "_s : u"  MISSED: "_s) + what);
            met = met && ok;
        };

        // Each round: RUN against the client, then SAVE and OPEN of both file formats from that result.
        // On a busy machine single figures swing; what counts is each figure's median over the rounds.
        const int rounds = qMax(1, parser.value(roundsOption).toInt());
        const QStringList files {u"result.cds"_s, u"result.xml"_s};
        std::vector<double> ratios, fetches, runStalls, againStalls;
        QHash<QString, std::vector<double>> saveMs, openMs, saveStalls, openStalls;
        ConsoleRun last;
        qint64 worstGrowth = 0;
        qint64 worstOpenGrowth = 0;
        bool openGaveEveryRow = true;
        for (int round = 1; round <= rounds; ++round) {
            std::unique_ptr<TSQLQueryForm> console = newConsole(module, 1024 * 1024);
            const ConsoleRun run = measure(*console, probe, [&] { console->RunClick(); });
            const qint64 clientMs = runClient(parser.value(mariadbOption), params, dir.filePath(u"client.txt"_s));
            const double ratio = double(run.ms) / double(qMax<qint64>(1, clientMs));
            ratios.push_back(ratio);
            fetches.push_back(double(run.ms));
            runStalls.push_back(double(run.stallMs));
            worstGrowth = std::max(worstGrowth, run.peakGrowth);
            last = run;
            QString line = u"round %1: RUN %2 ms (%3 rows, longest stall %4 ms, peak growth %5), mariadb %6 ms, "
                           "ratio %7"_s.arg(round)
                               .arg(run.ms)
                               .arg(run.rows)
                               .arg(run.stallMs)
                               .arg(mb(run.peakGrowth))
                               .arg(clientMs)
                               .arg(ratio, 0, 'f', 2);
            for (const QString &name : files) {
                const QString path = dir.filePath(name);
                console->chooseFile = [path](const FileRequest &) { return path; };
                const ConsoleRun save = measure(*console, probe, [&] { console->SaveClick(); });
                std::unique_ptr<TSQLQueryForm> reader = newConsole(module, 1024 * 1024);
                reader->chooseFile = [path](const FileRequest &) { return path; };
                const ConsoleRun open = measure(*reader, probe, [&] { reader->OpenClick(); });
                saveMs[name].push_back(double(save.ms));
                openMs[name].push_back(double(open.ms));
                saveStalls[name].push_back(double(save.stallMs));
                openStalls[name].push_back(double(open.stallMs));
                worstOpenGrowth = std::max(worstOpenGrowth, open.peakGrowth);
                openGaveEveryRow = openGaveEveryRow && open.rows == run.rows;
                line += u"; %1 SAVE %2 ms (stall %3), OPEN %4 ms (stall %5)"_s.arg(name)
                            .arg(save.ms)
                            .arg(save.stallMs)
                            .arg(open.ms)
                            .arg(open.stallMs);
            }
            // RUN again in the same console: the result held so far is let go as the new one comes.
            const ConsoleRun again = measure(*console, probe, [&] { console->RunClick(); });
            againStalls.push_back(double(again.stallMs));
            line += u"; RUN again %1 ms (stall %2)"_s.arg(again.ms).arg(again.stallMs);
            say(line);
        }
        const qint64 fetchMs = qint64(median(fetches));
        const qint64 memoryGoal = qint64(1.5 * double(last.rawBytes)) + 8 * last.cells + 64 * MiB;
        say(u"rows %1, cells %2, raw %3; memory goal %4"_s.arg(last.rows)
                .arg(last.cells)
                .arg(mb(last.rawBytes), mb(memoryGoal)));
        say(u"%1 rounds"_s.arg(rounds));
        say(u"  RUN / mariadb         "_s + spread(ratios, 2));
        say(u"  RUN ms                "_s + spread(fetches, 0));
        say(u"  RUN longest stall ms  "_s + spread(runStalls, 0));
        say(u"  RUN again stall ms    "_s + spread(againStalls, 0));
        for (const QString &name : files) {
            say(u"  %1 SAVE ms        "_s.arg(name) + spread(saveMs[name], 0));
            say(u"  %1 SAVE stall ms  "_s.arg(name) + spread(saveStalls[name], 0));
            say(u"  %1 OPEN ms        "_s.arg(name) + spread(openMs[name], 0));
            say(u"  %1 OPEN stall ms  "_s.arg(name) + spread(openStalls[name], 0));
        }
        goal(median(ratios) <= 1.2, u"median ratio %1 <= 1.2"_s.arg(median(ratios), 0, 'f', 2));
        const auto stallGoal = [&](const QString &what, const std::vector<double> &stalls) {
            goal(median(stalls) <= 100,
                u"%1: median longest UI stall %2 ms <= 100 ms (most %3 ms)"_s.arg(what)
                    .arg(median(stalls))
                    .arg(*std::max_element(stalls.begin(), stalls.end())));
        };
        stallGoal(u"RUN"_s, runStalls);
        stallGoal(u"RUN again"_s, againStalls);
        for (const QString &name : files) {
            stallGoal(name + u" SAVE"_s, saveStalls[name]);
            stallGoal(name + u" OPEN"_s, openStalls[name]);
        }
        goal(worstGrowth <= memoryGoal, u"peak growth %1 <= %2"_s.arg(mb(worstGrowth), mb(memoryGoal)));
        for (const QString &name : files) {
            const double limit = name.endsWith(u".cds"_s) ? 1.0 : 3.0;
            goal(median(saveMs[name]) <= limit * double(fetchMs) && median(openMs[name]) <= limit * double(fetchMs),
                u"%1 SAVE and OPEN (medians) within %2 x the median fetch (%3 ms)"_s.arg(name).arg(limit).arg(fetchMs));
        }
        goal(worstOpenGrowth <= memoryGoal, u"OPEN within the memory goal (most %1)"_s.arg(mb(worstOpenGrowth)));
        goal(openGaveEveryRow, u"OPEN gives every row"_s);

        {
            std::unique_ptr<TSQLQueryForm> console = newConsole(module, 64);
            const ConsoleRun cut = measure(*console, probe, [&] { console->RunClick(); });
            say(u"64 MB ceiling: %1 rows held (%2 held), peak growth %3, %4 ms; \"%5\""_s.arg(cut.rows)
                    .arg(mb(console->result().result().heldBytes()), mb(cut.peakGrowth))
                    .arg(cut.ms)
                    .arg(cut.status));
            goal(cut.peakGrowth <= 128 * MiB, u"with a 64 MB ceiling the peak growth stays within 64 MB + 64 MB"_s);
        }
        {
            std::unique_ptr<TSQLQueryForm> console = newConsole(module, 1024 * 1024);
            console->findChild<QPlainTextEdit *>(u"SQLEditor"_s)->setPlainText(LongStatement);
            console->RunClick();
            runEventsFor(1000);
            const bool fetching = console->isBusy();
            goal(fetching, u"the statement is still being fetched when Stop comes"_s);
            QElapsedTimer clock;
            clock.start();
            console->StopClick();
            waitIdle(*console);
            say(u"Stop: idle after %1 ms with %2 rows received"_s.arg(clock.elapsed())
                    .arg(console->result().rowCount()));
            goal(clock.elapsed() <= 1000, u"Stop idles within 1 s"_s);
        }
        return met ? 0 : 2;
    } catch (const AppError &error) {
        std::fputs(qPrintable(error.message() + u'\n'), stderr);
        return 1;
    }
}
