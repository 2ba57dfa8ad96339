// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped report templates, rendered headless over the print rows of the golden report cases
// (tests/db/report-cases) and written as PDF, read back with poppler's pdfinfo and pdftotext.
//
// pdftotext reads Qt's PDF output back with some Thai marks lost or moved (tone marks and vowels
// above or below a consonant, such as the mai tho of "บ้าน" or the sara i of "ปิติ", come out apart
// from their consonant, as the font's private-use shapes of those marks (U+F700 to U+F71F), or not
// at all; and sara am comes out as nikhahit and sara aa). Thai texts are therefore compared with those marks and all
// blanks taken out on both sides; digits, Latin text and the consonants must match exactly.
#include "core/config/programfiles.h"
#include "core/db/connection.h"
#include "core/error.h"
#include "core/reports/reportquery.h"
#include "reports/reportdocument.h"
#include "tests/support/filetesting.h"
#include "tests/support/hostcommand.h"
#include "tests/support/testserver.h"
#include "tests/support/wine.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>

using namespace Qt::StringLiterals;
using Reports::Report;

namespace {

struct Rendered
{
    int pages = 0;
    QString pageSize;
    QString text;
};

Rendered renderPdf(Report report, const Db::ResultSet &rows, const Reports::ReportContext &context, const QString &path)
{
    const std::unique_ptr<QTextDocument> document = Reports::layOut(Reports::renderHtml(report, rows, context));
    Reports::writePdf(*document, path);
    // Kept for a look when asked (OCUMARA_KEEP_REPORTS names a folder).
    const QString keep = qEnvironmentVariable("OCUMARA_KEEP_REPORTS");
    if (!keep.isEmpty())
        QFile::copy(path, QDir(keep).filePath(QFileInfo(path).fileName()));
    Rendered rendered;
    const QString info = popplerOutput(u"pdfinfo"_s, {path});
    rendered.pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info).captured(1).toInt();
    rendered.pageSize = QRegularExpression(u"Page size:\\s+(.*)"_s).match(info).captured(1).trimmed();
    // In content order: a cell's lines come together, however the layout wraps them.
    rendered.text = popplerOutput(u"pdftotext"_s, {u"-raw"_s, path, u"-"_s});
    return rendered;
}

std::unique_ptr<Db::Connection> caseConnection(const QString &caseName)
{
    auto db = std::make_unique<Db::Connection>("tis620");
    db->setParams(TestServer::caseParams(caseName));
    return db;
}

} // namespace

Q_DECLARE_METATYPE(DataSets::Filters)

namespace {

const DataSets::Filters Range {.from = QDate(2026, 1, 1), .to = QDate(2026, 3, 31)};

} // namespace

class TestReportPdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reports_data();
    void reports();
    void abnormalListWithoutRowsShowsTheHeaderOnly();
    void headerRepeatsOnEveryPage();
    void longListInPartsPrintsAsOneDocument();
    void longValueCannotFillPages();
    void pdfNames_data();
    void pdfNames();
    void pdfNameRefused_data();
    void pdfNameRefused();

private:
    QTemporaryDir m_out;
};

void TestReportPdf::initTestCase()
{
    QVERIFY(m_out.isValid());
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
}

void TestReportPdf::reports_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("visitKey");
    QTest::addColumn<DataSets::Filters>("filters");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("texts");

    DataSets::Filters hosxpClass = Range;
    hosxpClass.school = u"1"_s;
    hosxpClass.schoolClass = u"4"_s;
    DataSets::Filters jhcisClass = hosxpClass;
    jhcisClass.village = u"40010101"_s;

    // A page per row for the letter and the referral: the visit with two records prints two.
    const QStringList somchaiHosxp {u"1400100000001"_s, u"ด.ช.สมชาย ใจดี"_s, u"โรงเรียนบ้านหนองแวง"_s, u"ประถมศึกษาปีที่ 1"_s,
        u"5 มีนาคม 2569"_s, u"FC 2"_s, u"no PL"_s, u"20/50"_s, u"PL"_s};
    QTest::newRow("hosxp letter") << u"report-hosxp"_s << Report::ParentLetter << u"690305080001"_s << Range << 2
                                  << somchaiHosxp;
    QTest::newRow("hosxp referral") << u"report-hosxp"_s << Report::Referral << u"690305080001"_s << Range << 2
                                    << somchaiHosxp
            + QStringList {
                u"9 ปี"_s, u"ชาย"_s, u"บ้านเลขที่ 12/3 หมู่ที่ 3 ตำบลในเมือง อำเภอเมืองขอนแก่น จังหวัดขอนแก่น"_s, u"ใบตอบกลับ"_s};
    QTest::newRow("hosxp abnormal list") << u"report-hosxp"_s << Report::AbnormalList << QString() << hosxpClass << 1
                                         << QStringList {u"ประถมศึกษาปีที่ 1"_s, u"01/01/2569"_s, u"31/03/2569"_s,
                                                u"1400100000005"_s, u"ด.ช.ปิติ อัญประกาศ"_s, u"20/70"_s,
                                                u"1400100000002"_s, u"20/40"_s, u"เมืองขอนแก่น"_s};

    const QStringList somchaiJhcis {u"1400200000001"_s, u"ด.ช.สมชาย ใจดี"_s, u"โรงเรียนบ้านหนองแวง"_s, u"ประถมศึกษาปีที่ 1"_s,
        u"5 มีนาคม 2569"_s, u"CF 2"_s, u"20/50"_s};
    QTest::newRow("jhcis letter") << u"report-jhcis"_s << Report::ParentLetter << u"101"_s << Range << 2
                                  << somchaiJhcis;
    QTest::newRow("jhcis referral") << u"report-jhcis"_s << Report::Referral << u"101"_s << Range << 2
                                    << somchaiJhcis
            + QStringList {u"ชาย"_s, u"บ้านเลขที่ 12/3 หมู่ที่ 1 อำเภอเมืองขอนแก่น จังหวัดขอนแก่น 40000"_s};
    QTest::newRow("jhcis abnormal list") << u"report-jhcis"_s << Report::AbnormalList << QString() << jhcisClass << 1
                                         << QStringList {u"ประถมศึกษาปีที่ 1"_s, u"จังหวัดขอนแก่น"_s, u"01/01/2569"_s,
                                                u"1400200000001"_s, u"1400200000002"_s, u"ด.ญ.สมหญิง ใจงาม"_s,
                                                u"เมืองอุดรธานี"_s, u"CF 2"_s, u"20/40"_s};
}

void TestReportPdf::reports()
{
    QFETCH(QString, caseName);
    QFETCH(Report, report);
    QFETCH(QString, visitKey);
    QFETCH(DataSets::Filters, filters);
    QFETCH(int, pages);
    QFETCH(QStringList, texts);

    const Backend backend = caseName.endsWith(u"-hosxp"_s) ? Backend::Hosxp : Backend::Jhcis;
    const auto db = caseConnection(caseName);
    const Db::ResultSet rows = Reports::runPrintQuery(report, backend, filters, visitKey, *db);
    const QString name
        = u"%1-%2.pdf"_s.arg(caseName, QFileInfo(Reports::reportInfo(report).templateName).completeBaseName());
    const Rendered pdf = renderPdf(
        report, rows, {.from = filters.from, .to = filters.to, .printed = QDate(2026, 4, 2)}, m_out.filePath(name));
    QCOMPARE(pdf.pageSize, u"595 x 842 pts (A4)"_s);
    QCOMPARE(pdf.pages, pages);
    const QString text = pdfComparable(pdf.text);
    for (const QString &expected : texts)
        QVERIFY2(text.contains(pdfComparable(expected)), qPrintable(expected + u" not in:\n"_s + pdf.text));
}

void TestReportPdf::abnormalListWithoutRowsShowsTheHeaderOnly()
{
    for (const QString &caseName : {u"report-hosxp"_s, u"report-jhcis"_s}) {
        const Backend backend = caseName.endsWith(u"-hosxp"_s) ? Backend::Hosxp : Backend::Jhcis;
        DataSets::Filters filters = Range;
        filters.village = u"40010101"_s;
        filters.school = u"2"_s;
        filters.schoolClass = u"5"_s;
        const auto db = caseConnection(caseName);
        const Db::ResultSet rows = Reports::runPrintQuery(Report::AbnormalList, backend, filters, {}, *db);
        QCOMPARE(rows.rowCount(), 0);
        const Rendered pdf = renderPdf(Report::AbnormalList, rows,
            {.school = u"โรงเรียนวัดหนองแวง"_s,
                .schoolClass = u"ชั้น 5"_s,
                .from = filters.from,
                .to = filters.to,
                .printed = QDate(2026, 4, 2)},
            m_out.filePath(caseName + u"-empty.pdf"_s));
        QCOMPARE(pdf.pages, 1);
        const QString text = pdfComparable(pdf.text);
        for (const QString &expected : {u"ชั้น 5"_s, u"โรงเรียนวัดหนองแวง"_s, u"จำนวน 0 ราย"_s, u"เลขประจำตัวประชาชน"_s})
            QVERIFY2(text.contains(pdfComparable(expected)), qPrintable(expected + u" not in:\n"_s + pdf.text));
        // The header alone: no running number, no identity number.
        QVERIFY2(!QRegularExpression(u"\\d{13}"_s).match(pdf.text).hasMatch(), qPrintable(pdf.text));
    }
}

// rows list rows with a national ID and a class, and the name of row longName (if any) as
// longNameChars characters.
Db::ResultSet listRows(int rows, int longName = -1, qsizetype longNameChars = 0)
{
    Db::ResultSet::Builder builder(
        {{.name = u"no_such"_s}, {.name = u"cid"_s}, {.name = u"level_edu"_s}, {.name = u"fullname"_s}},
        Db::TextEncoding::Utf8);
    for (int row = 0; row < rows; ++row) {
        const QByteArray cid = QByteArray::number(1400300000000LL + row);
        builder.addNull();
        builder.addCell(cid.constData(), std::size_t(cid.size()));
        const QByteArray label = u"ประถมศึกษาปีที่ 3"_s.toUtf8();
        builder.addCell(label.constData(), std::size_t(label.size()));
        // Every seventh name runs over two lines, so that rows differ in height.
        const QByteArray name = row == longName ? QString(longNameChars, QChar(u'ก')).toUtf8()
            : row % 7 == 3                      ? u"ด.ญ.กนกวรรณ สายสุวรรณจันทร์เพ็ญพรหมมา"_s.toUtf8()
                                                : u"ด.ช.สมชาย ใจดี"_s.toUtf8();
        builder.addCell(name.constData(), std::size_t(name.size()));
    }
    return builder.finish();
}

// A list longer than a page carries its title and column headers on every page.
void TestReportPdf::headerRepeatsOnEveryPage()
{
    Db::ResultSet::Builder builder(
        {{.name = u"no_such"_s}, {.name = u"cid"_s}, {.name = u"level_edu"_s}}, Db::TextEncoding::Utf8);
    for (int row = 0; row < 120; ++row) {
        const QByteArray cid = QByteArray::number(1400300000000LL + row);
        builder.addNull();
        builder.addCell(cid.constData(), std::size_t(cid.size()));
        const QByteArray label = u"ประถมศึกษาปีที่ 3"_s.toUtf8();
        builder.addCell(label.constData(), std::size_t(label.size()));
    }
    const Rendered pdf = renderPdf(
        Report::AbnormalList, builder.finish(), {.from = Range.from, .to = Range.to}, m_out.filePath(u"long.pdf"_s));
    QVERIFY2(pdf.pages >= 3, qPrintable(QString::number(pdf.pages)));
    const QStringList pages = pdf.text.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), pdf.pages);
    for (const QString &page : pages) {
        QVERIFY2(pdfComparable(page).contains(pdfComparable(u"ประถมศึกษาปีที่ 3 ที่พบสายตาผิดปกติ"_s)), qPrintable(page));
        QVERIFY2(pdfComparable(page).contains(pdfComparable(u"เลขประจำตัวประชาชน"_s)), qPrintable(page));
    }
    QVERIFY(pdf.text.contains(u"1400300000000"_s));
    QVERIFY(pdf.text.contains(u"1400300000119"_s));
}

// A long list is laid out a few pages at a time; its pages are those of the list laid out as one
// document, row for row, and the layout says how far it has come.
void TestReportPdf::longListInPartsPrintsAsOneDocument()
{
    if (runningUnderWine())
        QSKIP("under Wine (offscreen platform, fonts through FreeType) a page of the list laid out in parts differs "
              "from the same page laid out whole; open, see README's Windows notes");
    const Db::ResultSet rows = listRows(400);
    const Reports::ReportContext context {.from = Range.from, .to = Range.to};
    const std::unique_ptr<QTextDocument> whole
        = Reports::layOut(Reports::renderHtml(Report::AbnormalList, rows, context));
    qsizetype told = 0;
    const std::unique_ptr<QTextDocument> parts
        = Reports::layOutReport(Report::AbnormalList, rows, context, [&told](qsizetype done, qsizetype total) {
              QVERIFY(done >= told && total == 400);
              told = done;
          });
    QCOMPARE(told, 400);
    QVERIFY2(whole->pageCount() > 10, qPrintable(QString::number(whole->pageCount())));
    QCOMPARE(parts->pageCount(), whole->pageCount());

    const QString wholePath = m_out.filePath(u"whole.pdf"_s);
    const QString partsPath = m_out.filePath(u"parts.pdf"_s);
    Reports::writePdf(*whole, wholePath);
    int printed = 0;
    Reports::writePdf(*parts, partsPath, [&printed](int done, int) { printed = done; });
    QCOMPARE(printed, whole->pageCount());
    const QStringList wholePages = popplerOutput(u"pdftotext"_s, {u"-raw"_s, wholePath, u"-"_s}).split(u'\f');
    const QStringList partsPages = popplerOutput(u"pdftotext"_s, {u"-raw"_s, partsPath, u"-"_s}).split(u'\f');
    QCOMPARE(partsPages.size(), wholePages.size());
    for (qsizetype page = 0; page < wholePages.size(); ++page)
        QCOMPARE(partsPages[page], wholePages[page]);
    // Every row once, in order.
    const QString text = partsPages.join(QString());
    qsizetype at = 0;
    for (int row = 0; row < 400; ++row) {
        const QString cid = QString::number(1400300000000LL + row);
        at = text.indexOf(cid, at);
        QVERIFY2(at >= 0, qPrintable(cid));
        QCOMPARE(text.count(cid), 1);
    }
}

// A name of 300,000 characters is cut to what a cell holds in a line or two, with an ellipsis:
// the list stays on its page.
void TestReportPdf::longValueCannotFillPages()
{
    const Rendered pdf = renderPdf(Report::AbnormalList, listRows(20, 4, 300000), {.from = Range.from, .to = Range.to},
        m_out.filePath(u"long-name.pdf"_s));
    QVERIFY2(pdf.pages <= 2, qPrintable(QString::number(pdf.pages)));
    QVERIFY(pdf.text.contains(QChar(0x2026)));
    QVERIFY(pdf.text.contains(u"1400300000019"_s));
}

void TestReportPdf::pdfNames_data()
{
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("cid");
    QTest::addColumn<QString>("name");
    // One pupil's letter or referral names the pupil, so that two pupils' files do not meet.
    QTest::newRow("letter") << Report::ParentLetter << u"1400100000001"_s << u"Sightara_01_07477_1400100000001.pdf"_s;
    QTest::newRow("referral") << Report::Referral << u"1400100000002"_s << u"Sightara_02_07477_1400100000002.pdf"_s;
    QTest::newRow("letter of a pupil without an ID")
        << Report::ParentLetter << QString() << u"Sightara_01_07477_.pdf"_s;
    QTest::newRow("list") << Report::AbnormalList << QString() << u"Sightara_03_07477.pdf"_s;
    QTest::newRow("list, an ID given") << Report::AbnormalList << u"1400100000001"_s << u"Sightara_03_07477.pdf"_s;
}

void TestReportPdf::pdfNames()
{
    QFETCH(Report, report);
    QFETCH(QString, cid);
    QFETCH(QString, name);
    QCOMPARE(Reports::defaultPdfName(report, u"07477"_s, cid), name);
}

void TestReportPdf::pdfNameRefused_data()
{
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("unitCode");
    QTest::addColumn<QString>("cid");
    QTest::newRow("unit code with a separator") << Report::AbnormalList << u"07/77"_s << QString();
    QTest::newRow("ID with a separator") << Report::ParentLetter << u"07477"_s << u"../1400100000001"_s;
    QTest::newRow("ID with a backslash") << Report::Referral << u"07477"_s << u"14001\\00000001"_s;
}

// A name part from the database that would lead the file elsewhere is refused, not proposed.
void TestReportPdf::pdfNameRefused()
{
    QFETCH(Report, report);
    QFETCH(QString, unitCode);
    QFETCH(QString, cid);
    QVERIFY_THROWS_EXCEPTION(AppError, Reports::defaultPdfName(report, unitCode, cid));
}

int main(int argc, char *argv[])
{
    // Laid out with the installed fonts on the offscreen platform: no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestReportPdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_reportpdf.moc"
