// SPDX-License-Identifier: GPL-3.0-or-later
// The month's summary as PDF, from a summary of known numbers: A4 pages with the title, the unit,
// the period and every table in Thai (read back with pdftotext, Thai marks set aside as the report
// tests do), each charted table's chart embedded as a picture at 300 dpi (pdfimages), and a template
// mustache cannot parse refused with the template's name.
#include "core/config/programfiles.h"
#include "core/delivery/monthsummary.h"
#include "core/error.h"
#include "delivery/summaryreport.h"
#include "reports/reportdocument.h"
#include "tests/support/filetesting.h"
#include "tests/support/hostcommand.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

Delivery::SummaryTable table(const QString &key, const QString &title, Delivery::ChartKind chart, bool charted)
{
    Delivery::SummaryTable t;
    t.key = key;
    t.title = title;
    t.labelHeaders = {u"หมู่บ้าน"_s};
    t.columns = {{u"first"_s, u"กลุ่มแรก"_s, Delivery::ColumnKind::Count, charted},
        {u"second"_s, u"กลุ่มที่สอง"_s, Delivery::ColumnKind::Count, charted},
        {u"total"_s, u"รวมทั้งหมด"_s, Delivery::ColumnKind::Count, false}};
    t.rows = {{{u"บ้านหนองแวง"_s}, {12, 7, 19}}, {{u"บ้านโนนสูง"_s}, {4031, 5, 4036}}};
    t.total = {{u"รวม"_s}, {4043, 12, 4055}};
    t.chart = chart;
    return t;
}

Delivery::MonthSummary knownSummary()
{
    Delivery::MonthSummary summary;
    summary.unitCode = u"07477"_s;
    summary.backend = Backend::Hosxp;
    summary.from = QDate(2026, 2, 1);
    summary.to = QDate(2026, 2, 28);
    summary.population = table(u"population"_s, u"ประชากรในเขตรับผิดชอบ"_s, Delivery::ChartKind::StackedBars, true);
    summary.screening = table(u"screening"_s, u"การคัดกรองสายตาโดย อสม."_s, Delivery::ChartKind::Bars, true);
    summary.va = table(u"va"_s, u"ผลวัดสายตาด้วย Snellen"_s, Delivery::ChartKind::StackedBars, true);
    // A table without a charted column prints its numbers alone.
    summary.pupils = table(u"pupils"_s, u"นักเรียนที่ได้รับการตรวจ"_s, Delivery::ChartKind::StackedBars, false);
    return summary;
}

} // namespace

class TestSummaryPdf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesCarryTheSummaryInThai();
    void brokenTemplateIsNamed();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSummaryPdf::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
}

void TestSummaryPdf::cleanup()
{
    ProgramFiles::setFolder({});
}

void TestSummaryPdf::pagesCarryTheSummaryInThai()
{
    const Delivery::MonthSummary summary = knownSummary();
    const std::unique_ptr<QTextDocument> document = SummaryReport::layOutSummary(summary, QDate(2026, 3, 2));
    QCOMPARE(SummaryReport::pdfName(summary), u"summary_07477_20260201_20260228.pdf"_s);
    const QString path = m_dir->filePath(SummaryReport::pdfName(summary));
    Reports::writePdf(*document, path);
    const QString keep = qEnvironmentVariable("OCUMARA_KEEP_REPORTS");
    if (!keep.isEmpty())
        QFile::copy(path, QDir(keep).filePath(QFileInfo(path).fileName()));

    const QString info = popplerOutput(u"pdfinfo"_s, {path});
    QVERIFY2(info.contains(u"595 x 842 pts (A4)"_s), qPrintable(info));
    // A table to a page.
    QCOMPARE(QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt(), 4);
    const QStringList pages = popplerOutput(u"pdftotext"_s, {u"-raw"_s, path, u"-"_s}).split(u'\f');
    QVERIFY(pages.size() >= 4);
    const QList<const Delivery::SummaryTable *> tables = summary.tables();
    for (int page = 0; page < 4; ++page) {
        const QString text = pdfComparable(pages[page]);
        QVERIFY2(
            text.contains(pdfComparable(u"สรุปข้อมูลที่ส่งประจำเดือน หน่วยบริการ 07477 (HOSxP)"_s)), qPrintable(pages[page]));
        QVERIFY(text.contains(pdfComparable(u"ข้อมูลวันที่ 1 กุมภาพันธ์ 2569 ถึง 28 กุมภาพันธ์ 2569"_s)));
        QVERIFY(text.contains(pdfComparable(u"พิมพ์วันที่ 2 มีนาคม 2569"_s)));
        QVERIFY2(text.contains(pdfComparable(tables[page]->title)), qPrintable(pages[page]));
        // The numbers as the table gives them, the totals row too.
        QVERIFY(text.contains(pdfComparable(u"บ้านโนนสูง 4031 5 4036"_s)));
        QVERIFY(text.contains(pdfComparable(u"รวม 4043 12 4055"_s)));
    }
    // The three charted tables' charts, drawn at 300 dpi for a chart 178 mm wide.
    const QStringList images
        = popplerOutput(u"pdfimages"_s, {u"-list"_s, path}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QCOMPARE(images.size(), 3);
    for (const QString &line : images) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        QVERIFY2(fields.size() > 13, qPrintable(line));
        QCOMPARE(fields[3], u"2102"_s);
        QCOMPARE(fields[4], u"969"_s);
        QVERIFY2(qAbs(fields[12].toInt() - 300) <= 2, qPrintable(line));
    }
}

void TestSummaryPdf::brokenTemplateIsNamed()
{
    try {
        SummaryReport::renderHtml(u"<p>{{#tables}}"_s, u"Report/Sightara_summary.rtm"_s, knownSummary(), QDate());
        QFAIL("no error");
    } catch (const AppError &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(u"Report/Sightara_summary.rtm"_s)),
            qPrintable(error.message()));
    }
}

QTEST_MAIN(TestSummaryPdf)
#include "test_summarypdf.moc"
