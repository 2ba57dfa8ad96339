// SPDX-License-Identifier: GPL-3.0-or-later
//
// The month's delivery against the single text exports it stands for, on one connection: each
// round runs, in turn, every single export as ocumara-export writes it (the query read as a stream
// a few blocks ahead, the Sightara text writer; the population twice, for its .txt and its .csv,
// and the pupil examination export of every school and class the delivery plans), then the whole
// delivery (planning, the data check and the summary of every row, staging and placing the files).
// Reports each side's wall time, their ratio (goal: the delivery within 1.2 x the singles), the rows
// and files, and the delivery's peak memory.

#include "bench/benchsupport.h"
#include "core/datasets/datasetquery.h"
#include "core/db/connection.h"
#include "core/db/readahead.h"
#include "core/delivery/monthdelivery.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Takes its values by copy, so the sort leaves the caller's vector in round order. An odd count
// gives the middle value, an even one the mean of the middle two: 1.0, 1.2, 1.3 and 1.9 give 1.25.
// The vector must not be empty, because the index n / 2 - 1 would wrap around; main ensures that
// by running at least one round.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"The month's delivery against the sum of its single text exports."_s);
    parser.addHelpOption();
    const QCommandLineOption envOption(
        u"env"_s, u"Read HOST, PORT, USER and PASSWORD from this server.env."_s, u"file"_s);
    const QCommandLineOption databaseOption(u"database"_s, u"Database."_s, u"name"_s);
    const QCommandLineOption backendOption(u"backend"_s, u"hosxp or jhcis."_s, u"name"_s, u"hosxp"_s);
    const QCommandLineOption fromOption(u"from"_s, u"First day (yyyy-mm-dd)."_s, u"date"_s, u"2025-01-01"_s);
    const QCommandLineOption toOption(u"to"_s, u"Last day (yyyy-mm-dd)."_s, u"date"_s, u"2025-01-31"_s);
    const QCommandLineOption roundsOption(u"rounds"_s, u"Rounds (default 3)."_s, u"n"_s, u"3"_s);
    const QCommandLineOption outOption(u"out"_s, u"Where to write the files (a temporary folder)."_s, u"dir"_s);
    parser.addOptions({envOption, databaseOption, backendOption, fromOption, toOption, roundsOption, outOption});
    parser.process(app);

    try {
        const auto env = Bench::readServerEnv(parser.value(envOption));
        // The fallbacks apply only when server.env has no such key. A key that is there with an
        // empty value is used as it stands, and a port that is not a number becomes 0.
        Db::ConnectionParams params {.host = env.value(u"HOST"_s, u"127.0.0.1"_s),
            .database = parser.value(databaseOption),
            .user = env.value(u"USER"_s),
            .password = env.value(u"PASSWORD"_s),
            .port = env.value(u"PORT"_s, u"3306"_s).toInt()};
        // Only the exact word jhcis selects that backend; every other value runs as Hosxp, which
        // is also the option's default.
        const Backend backend = parser.value(backendOption) == u"jhcis"_s ? Backend::Jhcis : Backend::Hosxp;
        const QDate from = QDate::fromString(parser.value(fromOption), Qt::ISODate);
        const QDate to = QDate::fromString(parser.value(toOption), Qt::ISODate);
        // Text that is not a number reads as 0 and is lifted to 1, so the medians at the end have
        // at least one value.
        const int rounds = std::max(1, parser.value(roundsOption).toInt());
        QTemporaryDir temporary;
        const QString out = parser.isSet(outOption) ? parser.value(outOption) : temporary.path();

        Db::Connection connection("tis620");
        connection.setParams(params);
        connection.open();
        // This plan serves the heading and the single exports. The delivery plans again inside its
        // own timed part, so that planning counts towards its time.
        const Delivery::Plan plan = Delivery::planDelivery(backend, from, to, connection);
        std::printf("Delivery of %s (%s), %s to %s: %lld queries\n", qPrintable(params.database),
            qPrintable(Delivery::backendName(backend)), qPrintable(from.toString(Qt::ISODate)),
            qPrintable(to.toString(Qt::ISODate)), static_cast<long long>(plan.items.size()));
        std::fflush(stdout);

        std::vector<double> singles, deliveries, ratios, firstRatios;
        qint64 singleRows = 0, deliveredRows = 0, files = 0;
        for (int round = 1; round <= rounds; ++round) {
            // The single exports, each file of its own query, into a folder of its own.
            const QString singleFolder = out + u"/singles"_s;
            // The folder is emptied and made again before the timer starts, so removing the last
            // round's files is not charged to the singles.
            QDir(singleFolder).removeRecursively();
            QDir().mkpath(singleFolder);
            QElapsedTimer timer;
            timer.start();
            singleRows = 0;
            qint64 secondFiles = 0; // the nanoseconds of the exports that write a data set's second file
            int n = 0;
            for (const Delivery::PlanItem &item : plan.items) {
                const DataSets::DataSetDefinition definition = DataSets::definition(item.dataSet, backend);
                // Each plan item gets a numbered folder, 1, 2 and so on, so that files of the same
                // name from two items cannot overwrite each other.
                const QString folder = singleFolder + u'/' + QString::number(++n);
                QDir().mkpath(folder);
                for (const int index : item.textExports) {
                    const DataSets::TextExport &text = definition.textExports[index];
                    const qint64 started = timer.nsecsElapsed();
                    // The cursor and its read-ahead live for one export only. They are destroyed
                    // in reverse order, the reader before the cursor it reads from, and both are
                    // gone before the next query opens on the same connection.
                    Db::RowCursor cursor = DataSets::openQuery(definition, text.source, item.filters, connection);
                    Db::ReadAheadRows rows(cursor);
                    singleRows += Export::writeSightaraText(rows, folder, text, definition.unitCodeColumn).rows;
                    // An item's first export counts only towards the full time; each later one
                    // also adds to secondFiles. With exports 0 and 1, only the time of 1 is added.
                    // Calling front() is fine here, since the loop body runs only when the list
                    // has an element.
                    if (index != item.textExports.front())
                        secondFiles += timer.nsecsElapsed() - started;
                }
            }
            const double single = double(timer.nsecsElapsed()) / 1e9;
            // Nanoseconds are turned into seconds before subtracting: 10 s in all with
            // 2,000,000,000 ns of second files leaves 8 s.
            const double singleFirstFiles = single - double(secondFiles) / 1e9;

            const QString deliveryFolder = out + u"/delivery"_s;
            QDir(deliveryFolder).removeRecursively();
            QDir().mkpath(deliveryFolder);
            // Restarting sets the timer back to zero after the folder is ready, so the delivery's
            // time holds planning and running but neither the singles nor the clean-up.
            timer.restart();
            const Delivery::Plan planned = Delivery::planDelivery(backend, from, to, connection);
            const Delivery::Result result = Delivery::runDelivery(planned, deliveryFolder, connection);
            const double delivery = double(timer.nsecsElapsed()) / 1e9;
            // A delivery stopped by its data check has placed no files to compare, so the run ends
            // through the catch below with exit code 1 rather than reporting a time.
            if (!result.written)
                throw AppError(u"the data check stopped the delivery: %1 rows"_s.arg(result.stoppingRows()));
            deliveredRows = 0;
            for (const Delivery::DeliveredFile &file : result.files)
                deliveredRows += file.rows;
            files = result.files.size();
            // The ratio means something only if both sides wrote the same rows. The round's
            // figures are stored after this check, so a round that differs never reaches the
            // medians.
            if (deliveredRows != singleRows)
                throw AppError(
                    u"the delivery wrote %1 rows, the single exports %2"_s.arg(deliveredRows).arg(singleRows));
            singles.push_back(single);
            deliveries.push_back(delivery);
            ratios.push_back(delivery / single);
            firstRatios.push_back(delivery / singleFirstFiles);
            std::printf("round %d: singles %.2f s (%.2f s without the population's .csv), delivery %.2f s, ratio %.3f "
                        "(%.3f against the singles without the .csv) (%s rows, %lld files, %s warnings)\n",
                round, single, singleFirstFiles, delivery, delivery / single, delivery / singleFirstFiles,
                qPrintable(Bench::number(deliveredRows)), static_cast<long long>(files),
                qPrintable(Bench::number(result.warnings())));
            std::fflush(stdout);
        }
        // The goal is judged on the median of the rounds' ratios, not on the ratio of the medians,
        // so each delivery is set against the singles run just before it. Singles of 10, 20 and 12
        // s with deliveries of 11, 30 and 12 s give ratios 1.1, 1.5 and 1.0, hence 1.1, while the
        // medians alone would give 12 / 12 = 1.0.
        const double ratio = median(ratios);
        std::printf("median: singles %.2f s, delivery %.2f s, ratio %.3f (goal <= 1.2): %s; without the .csv's own "
                    "export %.3f; peak RSS %.0f MB\n",
            median(singles), median(deliveries), ratio, ratio <= 1.2 ? "met" : "MISSED", median(firstRatios),
            double(Bench::peakResidentBytes()) / 1048576.0);
        // Exit code 0 means the goal was met and 2 that it was missed; 1 is kept for errors.
        return ratio <= 1.2 ? 0 : 2;
    } catch (const AppError &error) {
        std::fprintf(stderr, "ocumara-bench-delivery: %s\n", qPrintable(error.message()));
        return 1;
    }
}
