// SPDX-License-Identifier: GPL-3.0-or-later
//
// The population window's check as a user sees it: from the click until the grid has painted the
// rows, on the window's own connection through the database module, against the mariadb
// command-line client writing the same statement's rows to a file (--batch --raw), taking turns
// in the same run. Then the time a click on a column header takes to sort every row and paint,
// and the data check of the held rows ("ตรวจสอบคุณภาพข้อมูล") until its findings window has painted.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "bench/benchsupport.h"
#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "core/error.h"
#include "core/messages.h"
#include "datasets/datasetwindows.h"
#include "datasets/findingswindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Counts newline characters in pieces of 1 MiB, so a large client file is never held whole in
// memory. A last line without a newline is not counted, and a file that cannot be opened gives -1.
qint64 linesIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 20);
        lines += chunk.count('\n');
    }
    return lines;
}

// Paints the grid now, as the window shows it after the click.
void paint(QTableView *grid)
{
    // repaint() paints before it returns, whereas update() would only queue the work for the event
    // loop and the timers would stop too early. The header has a viewport of its own and must be
    // painted separately.
    grid->viewport()->repaint();
    grid->horizontalHeader()->viewport()->repaint();
}

QString seconds(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"ocumara-bench-grid"_s);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the population window's check and its grid's sorting against the "
                                     u"mariadb client writing the same rows."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(
        u"env"_s, u"Read HOST, PORT, USER and PASSWORD from this server.env."_s, u"file"_s);
    const QCommandLineOption databaseOption(u"database"_s, u"Database (HOSxP tables)."_s, u"name"_s);
    const QCommandLineOption runsOption(u"runs"_s, u"Rounds (default 3)."_s, u"n"_s, u"3"_s);
    const QCommandLineOption expectOption(u"expect-rows"_s, u"The number of rows the check must show."_s, u"n"_s);
    const QCommandLineOption sortOption(u"sort"_s, u"Columns to sort by (default fname,lname,birthdate,cid)."_s,
        u"list"_s, u"fname,lname,birthdate,cid"_s);
    parser.addOptions({envOption, databaseOption, runsOption, expectOption, sortOption});
    parser.process(app);

    QTextStream o(stdout);
    // Messages are collected here instead of being shown, and the checks below turn them into
    // errors. The list is declared outside the try block because the handler keeps a reference to
    // it.
    QStringList shown;
    Messages::setHandler([&shown](const QString &text, Messages::Kind) { shown << text; });
    try {
        const auto env = Bench::readServerEnv(parser.value(envOption));
        const Db::ConnectionParams params {.host = env.value(u"HOST"_s, u"127.0.0.1"_s),
            .database = parser.value(databaseOption),
            .user = env.value(u"USER"_s),
            .password = env.value(u"PASSWORD"_s),
            .port = env.value(u"PORT"_s, u"3306"_s).toInt()};
        QTemporaryDir temp;
        THOSxPDM module;
        module.app_ini_file = temp.filePath(u"SIGHTARA-WIN32.ini"_s);
        {
            // The connection settings go into an ini file in the temporary folder, so the run does
            // not touch a user's own settings. The block ends before CheckConnection, so the file
            // is saved and closed by then.
            Db::IniFile settings(module.app_ini_file);
            settings.writeString(Db::SettingsSection, u"DB_SERVER"_s, params.host);
            settings.writeString(Db::SettingsSection, u"DB_NAME"_s, params.database);
            settings.writeString(Db::SettingsSection, u"USERNAME"_s, params.user);
            settings.writeString(Db::SettingsSection, u"PASSWORD"_s, params.password);
            settings.writeInteger(Db::SettingsSection, u"DB_PORT"_s, params.port);
            settings.save();
        }
        // Needs the ini file written above. A failure is noticed by the message it leaves in
        // shown, which is why the list is tested straight afterwards.
        module.CheckConnection();
        if (!shown.isEmpty())
            throw AppError(shown.join(u'\n'));

        auto *window = new Tfrm_person {module};
        window->resize(1280, 800);
        window->show();
        // Handles the events that showing the window has queued, so that they do not fall into the
        // first timed round.
        QCoreApplication::processEvents();
        auto *grid = window->findChild<QTableView *>(u"grid"_s);
        auto *count = window->findChild<QLabel *>(u"lblCount"_s);
        const DataSets::DataSetDefinition &definition = window->definition();
        // The client gets the window's own list query with the filters the window has at this
        // point, encoded by the same connection. It is built once, so the filters must not change
        // between rounds.
        const QByteArray sql = module.MyConnection1.encode(
            DataSets::querySql(definition, DataSets::QueryRole::List, window->filters(), module.MyConnection1));
        const QString clientFile = temp.filePath(u"mariadb.tsv"_s);

        const int runs = std::max(1, parser.value(runsOption).toInt());
        // -1 stands for no expectation, and the comparison in the loop is skipped for it. An
        // expected count of 0 is a real one and is checked.
        const qint64 expected = parser.isSet(expectOption) ? parser.value(expectOption).toLongLong() : -1;
        std::vector<double> ratios;
        o << "Population check: " << params.database << ", window against mariadb --batch, " << runs << " rounds\n";
        for (int round = 1; round <= runs; ++round) {
            QElapsedTimer timer;
            timer.start();
            // The measured span is the check plus the painting; counting rows and looking for
            // messages come after the time is taken.
            window->runCheck();
            paint(grid);
            const double ours = double(timer.nsecsElapsed()) / 1e9;
            const qint64 rows = grid->model()->rowCount();
            if (!shown.isEmpty())
                throw AppError(shown.join(u'\n'));
            if (expected >= 0 && rows != expected)
                throw AppError(u"The window shows %1 rows, expected %2"_s.arg(rows).arg(expected));
            // A negative time signals that the client failed, and the run ends with exit code 1.
            const double client = Bench::runClient(u"mariadb"_s, params, sql, clientFile);
            if (client < 0)
                return 1;
            // The client writes a header line.
            const qint64 clientRows = linesIn(clientFile) - 1;
            // This also catches a client file that could not be opened: linesIn gives -1, less the
            // header line makes -2, which no row count equals.
            if (clientRows != rows)
                throw AppError(u"mariadb wrote %1 rows, the window shows %2"_s.arg(clientRows).arg(rows));
            // The client's time is taken as at least 1 ms, which keeps the division away from
            // zero.
            const double ratio = ours / std::max(0.001, client);
            ratios.push_back(ratio);
            o << "  round " << round << ": window " << seconds(ours) << " s (" << count->text() << " rows), mariadb "
              << seconds(client) << " s, ratio " << QString::number(ratio, 'f', 3) << '\n';
            o.flush();
        }
        // Sorting puts the least ratio first and the most last for the report. For an even number
        // of rounds the median is the upper of the middle two: with 4 rounds it is index 2, the
        // third smallest.
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        const bool checkOk = median <= 1.10;
        o << "  window / mariadb median " << QString::number(median, 'f', 3) << " (least "
          << QString::number(ratios.front(), 'f', 3) << ", most " << QString::number(ratios.back(), 'f', 3) << ")  "
          << (checkOk ? "PASS" : "FAIL") << " (goal <= 1.10)\n";

        bool sortOk = true;
        o << "Sorting " << grid->model()->rowCount() << " rows by a header click (sort and paint):\n";
        for (const QString &name : parser.value(sortOption).split(u',', Qt::SkipEmptyParts)) {
            int column = -1;
            // Grid columns are numbered one higher than the definition's, because the grid has a
            // column ahead of them: a name found at index 2 is sorted as column 3. A column of -1
            // after the loop means the name is unknown.
            for (qsizetype i = 0; i < definition.columns.size(); ++i) {
                if (definition.columns[i].column == name)
                    column = int(i) + 1;
            }
            if (column < 0)
                throw AppError(u"No column %1"_s.arg(name));
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                QElapsedTimer timer;
                timer.start();
                // Moving the sort indicator makes the header emit the signal that a real click
                // leads to, and the view sorts in answer to it. The painting that follows belongs
                // to the measured time.
                grid->horizontalHeader()->setSortIndicator(column, order);
                paint(grid);
                const double took = double(timer.nsecsElapsed()) / 1e9;
                const bool ok = took < 2.0;
                // One sort of 2 s or more fails the whole goal, whatever the other columns and
                // directions took.
                sortOk = sortOk && ok;
                o << "  " << name << (order == Qt::AscendingOrder ? " ascending " : " descending ") << seconds(took)
                  << " s  " << (ok ? "PASS" : "FAIL")
                  << " (goal < 2 s); top: " << grid->model()->index(0, column).data().toString() << '\n';
                o.flush();
            }
        }
        // The data check reads the held rows again, finds, and opens the findings window; it is
        // timed until that window has painted. Each round closes the previous findings first.
        std::vector<double> checks;
        o << "Data check of the " << grid->model()->rowCount()
          << " held rows (until the findings window has painted):\n";
        for (int round = 1; round <= runs; ++round) {
            // findChildren returns a list of its own, so deleting the windows while walking it
            // does no harm. With the old ones gone before the timer starts, the findChild below
            // can only find the window this round opened.
            for (FindingsWindow *old : window->findChildren<FindingsWindow *>())
                delete old;
            QElapsedTimer timer;
            timer.start();
            window->checkQuality();
            auto *findings = window->findChild<FindingsWindow *>();
            // When no window opened, the collected messages become the error text, or a fixed
            // sentence if there were none.
            if (!findings)
                throw AppError(shown.isEmpty() ? u"The data check opened no findings window"_s : shown.join(u'\n'));
            findings->repaint();
            const double took = double(timer.nsecsElapsed()) / 1e9;
            checks.push_back(took);
            o << "  round " << round << ": " << seconds(took) << " s; "
              << findings->findChild<QLabel *>(u"findingsSummary"_s)->text() << '\n';
            o.flush();
        }
        std::sort(checks.begin(), checks.end());
        const double checkMedian = checks[checks.size() / 2];
        // The median is judged here, so a single slow round does not fail the goal, unlike the
        // sorting above.
        const bool dataCheckOk = checkMedian < 1.0;
        o << "  median " << seconds(checkMedian) << " s (least " << seconds(checks.front()) << ", most "
          << seconds(checks.back()) << ")  " << (dataCheckOk ? "PASS" : "FAIL") << " (goal < 1 s)\n";

        // The window was built on module, a local of this block, so it is deleted by hand before
        // module is destroyed.
        delete window;
        // All three goals must hold for exit code 0. A missed one gives 2, which a calling script
        // can tell from the 1 of an error.
        return checkOk && sortOk && dataCheckOk ? 0 : 2;
    } catch (const AppError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}
