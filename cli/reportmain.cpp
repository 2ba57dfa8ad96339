// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-report: prints the abnormal-eyesight list of a school class as a PDF file, as the
// examination window's report command would, or (--summary) the month's delivery summary with its
// charts, as the delivery window's PDF command would, for scheduled jobs. Runs without a display.
#include "cli/clisession.h"

#include "core/config/translations.h"
#include "core/db/hosxpdm.h"
#include "core/delivery/monthdelivery.h"
#include "core/error.h"
#include "core/platform/platform.h"
#include "core/reports/reportquery.h"
#include "delivery/summaryreport.h"
#include "reports/bundledfonts.h"
#include "reports/reportdocument.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Progress on standard error: none for a report done within ProgressAfterMs, then a line at most
// every ProgressEveryMs.
constexpr qint64 ProgressAfterMs = 3000;
constexpr qint64 ProgressEveryMs = 3000;

struct ReportOptions
{
    QString settingsFile;
    Backend backend = Backend::Hosxp;
    QString user;
    DataSets::Filters filters;
    QString out;
    /// The month's delivery summary instead of the abnormal-eyesight list.
    bool summary = false;
};

QString usage()
{
    return u"usage: ocumara-report [--settings FILE] --backend hosxp|jhcis --user NAME --from YYYY-MM-DD --to "
           u"YYYY-MM-DD\n"
           "                      [--village KEY] [--school KEY] [--class KEY] --out FILE.pdf\n"
           "       ocumara-report [--settings FILE] --summary --backend hosxp|jhcis --user NAME --from YYYY-MM-DD\n"
           "                      --to YYYY-MM-DD --out FILE.pdf\n"
           "       ocumara-report --help | --version\n"
           "Writes the list of the class's pupils found with abnormal eyesight; with --summary, the summary of the\n"
           "month's delivery for the period (its tables and charts) as the delivery window prints it, exit 3 when\n"
           "a finding of the data check would stop the delivery (then no file is written). The password is read\n"
           "from the first line of standard input, or asked for when that is a terminal."_s;
}

ReportOptions parseOptions(const QStringList &arguments)
{
    const Cli::ParsedArguments parsed = Cli::parseArguments(arguments,
        {u"--settings"_s, u"--backend"_s, u"--user"_s, u"--from"_s, u"--to"_s, u"--village"_s, u"--school"_s,
            u"--class"_s, u"--out"_s},
        {u"--summary"_s});
    if (!parsed.positional.isEmpty())
        throw Cli::UsageError {u"unexpected argument '%1'"_s.arg(parsed.positional.front())};
    Cli::requireOptions(parsed, {u"--backend"_s, u"--user"_s, u"--from"_s, u"--to"_s, u"--out"_s});
    ReportOptions options;
    options.summary = parsed.values.contains(u"--summary"_s);
    if (options.summary) {
        // The summary covers the whole unit: no school or class is picked.
        for (const QString &picker : {u"--village"_s, u"--school"_s, u"--class"_s}) {
            if (parsed.values.contains(picker))
                throw Cli::UsageError {u"%1 cannot be given with --summary"_s.arg(picker)};
        }
    }
    options.settingsFile = parsed.values.value(u"--settings"_s);
    options.backend = Cli::backendOption(parsed.values.value(u"--backend"_s));
    options.user = parsed.values.value(u"--user"_s);
    options.filters.from = Cli::dateOption(u"--from"_s, parsed.values.value(u"--from"_s));
    options.filters.to = Cli::dateOption(u"--to"_s, parsed.values.value(u"--to"_s));
    // A key not given is empty, as a picker with nothing chosen.
    const Cli::PickerKeys keys = Cli::pickerKeyOptions(parsed, options.backend);
    options.filters.village = keys.village;
    options.filters.school = keys.school;
    options.filters.schoolClass = keys.schoolClass;
    options.out = parsed.values.value(u"--out"_s);
    if (options.out.trimmed().isEmpty())
        throw Cli::UsageError {u"--out needs a file name"_s};
    return options;
}

// The month's summary: the delivery's queries read, checked and counted as the window does, with
// nothing written but the PDF; a finding that would stop the delivery writes no PDF either.
int runSummary(THOSxPDM &HOSxPDM, const ReportOptions &options)
{
    const Delivery::Plan plan
        = Delivery::planDelivery(options.backend, options.filters.from, options.filters.to, HOSxPDM.MyConnection1);
    Delivery::RunOptions run;
    run.write = false;
    const Delivery::Result result = Delivery::runDelivery(plan, QString(), HOSxPDM.MyConnection1, run);
    if (result.stoppingRows() > 0) {
        Cli::printError(QCoreApplication::translate("SummaryReport",
            "%1 rows have findings that would stop the delivery; no file was written (see ocumara-export month "
            "--check)")
                            .arg(result.stoppingRows()));
        return 3;
    }
    const std::unique_ptr<QTextDocument> document = SummaryReport::layOutSummary(result.summary, QDate::currentDate());
    Reports::writePdf(*document, options.out);
    std::printf("%d pages written to %s\n", document->pageCount(),
        QDir::toNativeSeparators(options.out).toLocal8Bit().constData());
    return 0;
}

int run(const ReportOptions &options)
{
    THOSxPDM HOSxPDM;
    Db::ConnectionParams params = Cli::connectAndSignIn(HOSxPDM, options.settingsFile, options.backend, options.user);
    // The print query runs on MyConnection1, as in the window.
    HOSxPDM.MyConnection1.open();
    Cli::forgetPasswords(HOSxPDM, params);
    if (options.summary)
        return runSummary(HOSxPDM, options);

    const Reports::Report report = Reports::Report::AbnormalList;
    const Db::ResultSet rows
        = Reports::runPrintQuery(report, options.backend, options.filters, {}, HOSxPDM.MyConnection1);
    // Without a picker the titles show the keys given.
    const Reports::ReportContext context {.village = options.filters.village,
        .school = options.filters.school,
        .schoolClass = options.filters.schoolClass,
        .from = options.filters.from,
        .to = options.filters.to,
        .printed = QDate::currentDate()};
    // A long list takes minutes: after a few seconds, say how far it has come, now and then.
    QElapsedTimer started;
    started.start();
    qint64 toldAt = 0;
    const auto tell = [&started, &toldAt](const char *what, qint64 done, qint64 total) {
        const qint64 now = started.elapsed();
        if (now < ProgressAfterMs || (now - toldAt < ProgressEveryMs && done < total))
            return;
        toldAt = now;
        std::fprintf(stderr, "ocumara-report: %s %lld of %lld\n", what, static_cast<long long>(done),
            static_cast<long long>(total));
        std::fflush(stderr);
    };
    const std::unique_ptr<QTextDocument> document = Reports::layOutReport(
        report, rows, context, [&tell](qsizetype done, qsizetype total) { tell("rows laid out:", done, total); });
    Reports::writePdf(*document, options.out, [&tell](int done, int total) { tell("pages written:", done, total); });
    std::printf("%lld rows written to %s\n", static_cast<long long>(rows.rowCount()),
        QDir::toNativeSeparators(options.out).toLocal8Bit().constData());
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
    // No display: pages are laid out with the installed fonts on Qt's offscreen platform. The
    // summary's charts draw on a graphics scene of Qt Widgets, which needs its application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Messages in Thai for a Thai user; the lines scripts read and the exit codes are the same.
    if (Translations::userLocaleIsThai())
        Translations::installThai();
    // A stop request (a time limit, a shutdown, Ctrl+C) removes what was begun.
    Cli::exitOnStopRequests();
    Reports::loadBundledFonts();
    Reports::useBundledThaiDictionary();
    return Cli::runCommand(u"ocumara-report"_s, usage(), parseOptions, run);
}
