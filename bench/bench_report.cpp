// SPDX-License-Identifier: GPL-3.0-or-later
//
// The abnormal-eyesight list (report 3) of one class, rendered as ocumara-report renders it: the
// shipped template over generated print rows (the HOSxP print query's columns, Thai names and
// addresses), laid out on A4 pages and written as PDF. Times each step for a few list lengths and
// checks that the time grows in proportion to the rows; a list with one very long name shows that
// a cell cannot fill pages on its own. Needs no server and no display.

#include "bench/benchsupport.h"
#include "core/config/programfiles.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/reports/reportdata.h"
#include "core/reports/reportquery.h"
#include "reports/reportdocument.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// generateRows picks from these lists by remainder, so they can grow or shrink without an index
// running past the end, but must not become empty.
const QStringList FirstNames {u"สมชาย"_s, u"สมหญิง"_s, u"ปิติ"_s, u"มานี"_s, u"มานะ"_s, u"ชูใจ"_s, u"วีระ"_s, u"ดวงใจ"_s,
    u"ประเสริฐ"_s, u"กนกวรรณ"_s, u"ธนากร"_s, u"ศิริพร"_s};
const QStringList LastNames {u"ใจดี"_s, u"ใจงาม"_s, u"อัญประกาศ"_s, u"ศรีสุข"_s, u"แก้วมณี"_s, u"บุญมา"_s, u"ทองคำ"_s,
    u"สายสุวรรณ"_s, u"พรหมมา"_s, u"จันทร์เพ็ญ"_s};
const QStringList Readings {
    u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s, u"20/200"_s, u"FC 2"_s, u"HM"_s, u"20/20"_s};

// The HOSxP print query's columns of the list, in its order.
const QList<Db::Column> Columns {{.name = u"hospcode"_s}, {.name = u"cid"_s}, {.name = u"fullname"_s},
    {.name = u"age_y"_s, .type = Db::FieldType::Integer}, {.name = u"vstdate"_s, .type = Db::FieldType::Date},
    {.name = u"ampart"_s}, {.name = u"chwpart"_s}, {.name = u"birth"_s, .type = Db::FieldType::Date}, {.name = u"hn"_s},
    {.name = u"vn"_s}, {.name = u"room"_s}, {.name = u"school_name"_s}, {.name = u"sex"_s}, {.name = u"level_edu"_s},
    {.name = u"va_r"_s}, {.name = u"va_rph"_s}, {.name = u"va_l"_s}, {.name = u"va_lph"_s}};

// rows print rows; the row at longRow (if any) carries a name of longName characters.
Db::ResultSet generateRows(qsizetype rows, qsizetype longRow = -1, qsizetype longName = 0)
{
    // The builder is told only of cells, not of row ends, so each pass of the loop below must add
    // exactly 18 cells in the order of Columns. A cell too many or too few would shift the rows
    // after it.
    Db::ResultSet::Builder builder(Columns, Db::TextEncoding::Utf8);
    const auto add = [&builder](const QString &text) {
        // UTF-8, to match the encoding given to the builder above. The length passed on is in
        // bytes, not characters.
        const QByteArray bytes = text.toUtf8();
        builder.addCell(bytes.constData(), std::size_t(bytes.size()));
    };
    for (qsizetype row = 0; row < rows; ++row) {
        // A fixed formula instead of random numbers, so that each run and each build gets the same
        // rows. Row 0 gives n = 13, which takes the first name at 13 % 12 = 1 and the last name at
        // (13 / 12) % 10 = 1.
        const qsizetype n = row * 7919 + 13;
        QString name = (row % 2 ? u"ด.ญ."_s : u"ด.ช."_s) + FirstNames[n % FirstNames.size()] + u' '
            + LastNames[(n / 12) % LastNames.size()];
        // Rows count from 0, so the default longRow of -1 matches none of them.
        if (row == longRow)
            name = QString(longName, QChar(u'ก'));
        add(u"07477"_s);
        add(QString::number(1400100000000LL + row));
        add(name);
        add(QString::number(8 + row % 4));
        // Months run from 1 to 3 and days from 1 to 28, so each date exists, February included,
        // and lies in the period that measure() names. Row 31 gives 2026-02-04.
        add(u"2026-%1-%2"_s.arg(1 + row % 3, 2, 10, QChar(u'0')).arg(1 + row % 28, 2, 10, QChar(u'0')));
        add(row % 5 ? u"เมืองขอนแก่น"_s : u"บ้านฝาง"_s);
        add(u"ขอนแก่น"_s);
        add(u"2016-02-02"_s);
        add(u"%1"_s.arg(row + 1, 9, 10, QChar(u'0')));
        add(QString::number(690305080000LL + row));
        add(QString::number(1 + row % 3));
        add(u"โรงเรียนบ้านหนองแวง"_s);
        add(row % 2 ? u"หญิง"_s : u"ชาย"_s);
        add(u"ประถมศึกษาปีที่ 1"_s);
        // The divisors 3, 5 and 7 keep the four readings of a row from moving in step. Row 0, with
        // n = 13, takes the entries 5, 4, 2 and 1.
        add(Readings[n % Readings.size()]);
        add(Readings[(n / 3) % Readings.size()]);
        add(Readings[(n / 5) % Readings.size()]);
        add(Readings[(n / 7) % Readings.size()]);
    }
    return builder.finish();
}

// CPU time of the whole process; only the difference of two calls is used.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The figures of one run, in seconds apart from rows and pages. In the usual mode render stays 0,
// because there the template is filled in while the pages are laid out.
struct Timing
{
    qsizetype rows = 0;
    int pages = 0;
    double render = 0; // template over the rows (one document only)
    double layout = 0; // the pages laid out (with the template rendered, in parts)
    double pdf = 0; // the PDF written
    double wall = 0;
    double cpu = 0;
};

// Set once by main from the options, before the first call of measure(), which reads it.
bool singleDocument = false;

// Takes the rows to a finished PDF and times the steps. The step timer starts again after each
// step, while the total timer runs through from start to end.
Timing measure(const Db::ResultSet &rows, const QString &pdfPath)
{
    // Fixed dates and names rather than today's, so the printed heading does not change from one
    // day to the next.
    const Reports::ReportContext context {.school = u"โรงเรียนบ้านหนองแวง"_s,
        .schoolClass = u"ชั้น 4"_s,
        .from = QDate(2026, 1, 1),
        .to = QDate(2026, 3, 31),
        .printed = QDate(2026, 4, 2)};
    Timing timing;
    timing.rows = rows.rowCount();
    const double cpuStart = cpuSeconds();
    QElapsedTimer total;
    total.start();
    QElapsedTimer step;
    step.start();
    std::unique_ptr<QTextDocument> document;
    if (singleDocument) {
        // The whole list as one HTML text and one document, for comparison.
        const QString html = Reports::renderHtml(Reports::Report::AbnormalList, rows, context);
        timing.render = double(step.nsecsElapsed()) / 1e9;
        step.restart();
        document = Reports::layOut(html);
    } else {
        // Rendering and layout happen inside this one call and cannot be timed apart, so their sum
        // goes into layout.
        document = Reports::layOutReport(Reports::Report::AbnormalList, rows, context);
    }
    // The page count is asked for before the timer is read, so that layout work still open at this
    // point is counted as layout and not as PDF time.
    timing.pages = document->pageCount();
    timing.layout = double(step.nsecsElapsed()) / 1e9;
    step.restart();
    Reports::writePdf(*document, pdfPath);
    timing.pdf = double(step.nsecsElapsed()) / 1e9;
    timing.wall = double(total.nsecsElapsed()) / 1e9;
    timing.cpu = cpuSeconds() - cpuStart;
    return timing;
}

// Render and layout are added up, which makes the column comparable between the two modes.
void print(const Timing &t)
{
    std::printf("%8s rows  %5d pages  layout %7.3f s  pdf %7.3f s  total %7.3f s  cpu %7.3f s\n",
        qPrintable(Bench::number(t.rows)), t.pages, t.render + t.layout, t.pdf, t.wall, t.cpu);
    // Shows each line as soon as its run is done, even when the output goes to a pipe or a file.
    std::fflush(stdout);
}

} // namespace

// Measures each list length, keeps its best run and then checks the goals. The exit code is 0 when
// the checked goals are met, 2 when one is missed and 1 on an error.
int main(int argc, char **argv)
{
    // No display: laid out with the installed fonts, as ocumara-report does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable above must be set first.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Times the abnormal-eyesight list for growing numbers of rows."_s);
    parser.addHelpOption();
    const QCommandLineOption rowsOption(
        u"rows"_s, u"Comma-separated list lengths (default 1000,3000,10000)."_s, u"N,N,..."_s, u"1000,3000,10000"_s);
    const QCommandLineOption runsOption(
        u"runs"_s, u"Runs of each length; the best counts (default 3)."_s, u"N"_s, u"3"_s);
    const QCommandLineOption longOption(u"long-name"_s,
        u"Characters of the one long name in the extra 20-row list (default "
        "300000, 0 for none)."_s,
        u"N"_s, u"300000"_s);
    const QCommandLineOption templatesOption(u"files"_s,
        u"The folder holding Report/ (default: the source tree's resources)."_s, u"DIR"_s,
        QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
    const QCommandLineOption keepOption(u"out"_s, u"Keep the PDF files in DIR."_s, u"DIR"_s);
    const QCommandLineOption singleOption(
        u"single-document"_s, u"Lay the list out as one HTML document instead of a few pages at a time."_s);
    parser.addOptions({rowsOption, runsOption, longOption, templatesOption, keepOption, singleOption});
    parser.process(app);

    std::vector<qsizetype> lengths;
    // Empty parts are skipped, so "1000,,3000" gives two lengths.
    for (const QString &part : parser.value(rowsOption).split(u',', Qt::SkipEmptyParts))
        lengths.push_back(part.toLongLong());
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const qsizetype longName = parser.value(longOption).toLongLong();
    singleDocument = parser.isSet(singleOption);
    // Has to come before the first measure(), which renders the template from this folder.
    ProgramFiles::setFolder(parser.value(templatesOption));
    // Removed together with its PDF files when main returns, so files that should stay need --out.
    QTemporaryDir temporary;
    const QString out = parser.isSet(keepOption) ? parser.value(keepOption) : temporary.path();

    try {
        std::vector<Timing> best;
        for (const qsizetype length : lengths) {
            // The rows are made once for each length and outside the timing, and all runs of that
            // length share them.
            const Db::ResultSet rows = generateRows(length);
            Timing chosen;
            for (int run = 0; run < runs; ++run) {
                // The name holds the length but not the run, so later runs write to the same path.
                const Timing t = measure(rows, u"%1/list-%2.pdf"_s.arg(out).arg(length));
                print(t);
                // The first run must be taken without comparing: chosen.wall starts at 0, and no
                // time would be below it. The whole record of the fastest run is kept, so its
                // steps belong together.
                if (run == 0 || t.wall < chosen.wall)
                    chosen = t;
            }
            best.push_back(chosen);
        }
        int status = 0;
        std::printf("\nbest of %d runs:\n", runs);
        for (const Timing &t : best)
            print(t);
        // Gives nullptr for a length that was not measured, and the goals below are then left out.
        // The pointers stay valid because best no longer grows.
        const auto find = [&best](qsizetype rows) -> const Timing * {
            for (const Timing &t : best) {
                if (t.rows == rows)
                    return &t;
            }
            return nullptr;
        };
        if (const Timing *t = find(10000)) {
            const bool ok = t->wall < 10.0;
            std::printf("10,000 rows: %.2f s (goal < 10 s) %s\n", t->wall, ok ? "ok" : "MISSED");
            status = ok ? status : 2;
        }
        // Three times the rows should take about three times as long; the limit of 3.5 leaves room
        // for noise. With 1.2 s and 3.9 s the ratio is 3.25 and passes, while growth with the
        // square of the rows would come near 9.
        if (const Timing *a = find(1000), *b = find(3000); a && b) {
            const double ratio = b->wall / a->wall;
            const bool ok = ratio <= 3.5;
            std::printf("3,000 / 1,000 rows: %.2f x (goal <= 3.5 x) %s\n", ratio, ok ? "ok" : "MISSED");
            status = ok ? status : 2;
        }
        // The long name goes into row 0 of 20. This run is made once and is judged by its pages,
        // not by its time.
        if (longName > 0) {
            const Timing t = measure(generateRows(20, 0, longName), out + u"/list-long-name.pdf"_s);
            std::printf("20 rows, one name of %s characters:\n", qPrintable(Bench::number(longName)));
            print(t);
            const bool ok = t.pages <= 2;
            std::printf("pages: %d (goal <= 2) %s\n", t.pages, ok ? "ok" : "MISSED");
            // A missed goal sets 2 and a goal met later leaves it, so one miss is enough.
            status = ok ? status : 2;
        }
        return status;
    } catch (const AppError &error) {
        std::fprintf(stderr, "ocumara-bench-report: %s\n", qPrintable(error.message()));
        return 1;
    }
}
