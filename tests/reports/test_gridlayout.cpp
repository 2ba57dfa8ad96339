// SPDX-License-Identifier: GPL-3.0-or-later
// The report layout's own drawing of collapsed table borders (Reports::layOutWithGrids) against
// Qt's: every page of a document laid out both ways is painted at the PDF's resolution and the two
// pictures must agree pixel for pixel, text, backgrounds and lines alike. Needs no server.
#include "core/config/programfiles.h"
#include "core/db/resultset.h"
#include "core/reports/reportquery.h"
#include "reports/gridlayout.h"
#include "reports/reportdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <QTextFrame>
#include <private/qtextdocumentlayout_p.h>

#include <memory>

using namespace Qt::StringLiterals;
using Reports::Report;

namespace {

// The resolution a report's PDF is written at, and the layout's own.
constexpr qreal PdfDpi = 300.0;

// How far ours may lie from Qt's. Qt places the cell backgrounds of a repeated header on a later
// page in 1/64 pixel steps from row heights it keeps to itself, the layout here from the cells'
// places, so where such a background ends under a line's edge one picture row may differ by a
// shade (white against the header's grey is 23). A line drawn elsewhere, missing or twice differs
// by far more (a line's grey against white or the header's grey: 40 and up), and a missing
// background in far more pixels.
constexpr int Shade = 24;
constexpr int ShadedRows = 3;

// html laid out on A4 pages as a report is, by Qt's own layout or with the grids drawn by ours.
std::unique_ptr<QTextDocument> document(const QString &html, bool grids)
{
    if (grids)
        return Reports::layOut(html);
    std::unique_ptr<QTextDocument> document = Reports::pageDocument(html);
    document->documentLayout();
    return document;
}

// One page as QTextDocument::print paints it: scaled to the device, clipped to the page.
QImage paintPage(const QTextDocument &document, int page)
{
    const qreal scale = PdfDpi / Reports::layoutDpi();
    const QSizeF pageSize = document.pageSize();
    QImage image((pageSize * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    const QRectF view(0, page * pageSize.height(), pageSize.width(), pageSize.height());
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    return image;
}

// List rows with the columns the abnormal-eyesight template prints; every fifth name and school
// runs over two lines, and row longRow (if any) carries a name of longChars characters.
Db::ResultSet listRows(int rows, int longRow = -1, qsizetype longChars = 0)
{
    Db::ResultSet::Builder builder(
        {{.name = u"cid"_s}, {.name = u"level_edu"_s}, {.name = u"fullname"_s}, {.name = u"ampart"_s},
            {.name = u"school_name"_s}, {.name = u"va_r"_s}, {.name = u"va_l"_s}},
        Db::TextEncoding::Utf8);
    const auto add = [&builder](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        builder.addCell(bytes.constData(), std::size_t(bytes.size()));
    };
    for (int row = 0; row < rows; ++row) {
        add(QString::number(1400300000000LL + row));
        add(u"ประถมศึกษาปีที่ 3"_s);
        add(row == longRow ? QString(longChars, QChar(u'ก'))
                : row % 5 == 3 ? u"ด.ญ.กนกวรรณ สายสุวรรณจันทร์เพ็ญพรหมมา"_s
                               : u"ด.ช.สมชาย ใจดี"_s);
        add(u"เมืองขอนแก่น"_s);
        add(row % 5 == 1 ? u"โรงเรียนบ้านหนองแวงวิทยาคารสามัคคีประชาสรรค์"_s : u"โรงเรียนบ้านหนองแวง"_s);
        add(row % 3 ? u"20/40"_s : u"FC 2"_s);
        builder.addNull();
    }
    return builder.finish();
}

QString abnormalList(const Db::ResultSet &rows)
{
    return Reports::renderHtml(Report::AbnormalList, rows,
        {.school = u"โรงเรียนบ้านหนองแวง"_s,
            .schoolClass = u"ชั้น 3"_s,
            .from = QDate(2026, 1, 1),
            .to = QDate(2026, 3, 31),
            .printed = QDate(2026, 4, 2)});
}

// A page of rows of a collapsed table with the given attributes and cell markup.
QString table(const QString &attributes, const QString &head, const QString &row, int rows)
{
    QString html = u"<html><head><meta name=\"page-margins\" content=\"15 12 18 15\"></head><body><p>ก่อนตาราง</p>"_s
                   u"<table "_s
        + attributes + u">"_s + head;
    for (int r = 0; r < rows; ++r)
        html += QString(row).replace(u"%n"_s, QString::number(r + 1));
    return html + u"</table><p>หลังตาราง</p></body></html>"_s;
}

const QString Head = u"<thead><tr><th>ที่</th><th>ชื่อ</th><th>หมายเหตุ</th></tr></thead>"_s;
const QString Row = u"<tr><td align=\"center\">%n</td><td>ด.ช.สมชาย ใจดี</td><td>ตาขวา 20/40</td></tr>"_s;

} // namespace

class TestGridLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesAsQtPaintsThem_data();
    void pagesAsQtPaintsThem();

private:
    QTemporaryDir m_out;
};

void TestGridLayout::initTestCase()
{
    QVERIFY(m_out.isValid());
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
}

void TestGridLayout::pagesAsQtPaintsThem_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("minPages");
    QTest::addColumn<bool>("drawn"); ///< whether the layout draws the grid itself, rather than Qt

    const auto collapsed = [](const QString &more) {
        return u"border=\"1\" cellspacing=\"0\" style=\"border-collapse: collapse;%1\" "_s.arg(more);
    };
    const QString full = collapsed(QString()) + u"width=\"100%\" cellpadding=\"3\""_s;

    QTest::newRow("list without rows") << abnormalList(listRows(0)) << 1 << true;
    QTest::newRow("list of one row") << abnormalList(listRows(1)) << 1 << true;
    QTest::newRow("list of one page") << abnormalList(listRows(12)) << 1 << true;
    // The title and column headers again at the top of every page, rows of two heights.
    QTest::newRow("list of five pages") << abnormalList(listRows(80)) << 5 << true;
    QTest::newRow("list with a cut name") << abnormalList(listRows(30, 7, 300000)) << 2 << true;
    QTest::newRow("one header row") << table(full, Head, Row, 90) << 2 << true;
    QTest::newRow("two header rows, a spanning title")
        << table(full, u"<thead><tr><td colspan=\"3\" align=\"center\">รายชื่อ</td></tr>"_s + Head.mid(7), Row, 90) << 2
        << true;
    QTest::newRow("spanning cells in the body") << table(full, Head,
        Row + u"<tr><td colspan=\"2\">รวมสองช่อง</td><td>%n</td></tr><tr><td colspan=\"3\">สามช่อง</td></tr>"_s, 30)
                                                << 2 << true;
    QTest::newRow("coloured lines and cells") << table(collapsed(u" margin-top: 8px;"_s)
            + u"width=\"80%\" align=\"center\" bordercolor=\"#3060c0\" cellpadding=\"6\""_s,
        Head, u"<tr><td bgcolor=\"#ffe0e0\">%n</td><td>สมหญิง</td><td style=\"padding: 9px;\">ยาว ๆ</td></tr>"_s, 60)
                                              << 2 << true;
    QTest::newRow("solid lines") << table(collapsed(u" border-style: solid;"_s), Head, Row, 10) << 1 << true;
    QTest::newRow("inset lines") << table(collapsed(u" border-style: inset;"_s), Head, Row, 10) << 1 << true;
    QTest::newRow("narrower table") << table(collapsed(QString()) + u"width=\"80%\" cellpadding=\"6\""_s, Head, Row, 20)
                                    << 1 << true;
    QTest::newRow("centred table") << table(
        collapsed(QString()) + u"width=\"100%\" align=\"center\" cellpadding=\"6\""_s, Head, Row, 20)
                                   << 1 << true;
    QTest::newRow("table of fixed width")
        << table(collapsed(QString()) + u"width=\"601\""_s, Head, Row, 20) << 1 << true;
    QTest::newRow("table of its text's width") << table(collapsed(QString()), Head, Row, 20) << 1 << true;
    // A cell taller than a page runs over the page break.
    QTest::newRow("a cell over a page break") << table(full, Head,
        u"<tr><td bgcolor=\"#e0ffe0\">%n</td><td>"_s + u"บรรทัดยาวมาก<br>"_s.repeated(90) + u"</td><td>จบ</td></tr>"_s,
        2) << 3 << true;
    // Left to Qt.
    QTest::newRow("no header") << table(full, QString(), Row, 60) << 1 << false;
    QTest::newRow("a cell with borders of its own")
        << table(full, Head, u"<tr><td style=\"border: 2px solid red;\">%n</td><td>ก</td><td>ข</td></tr>"_s, 10) << 1
        << false;
    QTest::newRow("dashed lines") << table(collapsed(u" border-style: dashed;"_s), Head, Row, 10) << 1 << false;
    QTest::newRow("double lines") << table(collapsed(u" border-style: double;"_s), Head, Row, 10) << 1 << false;
    QTest::newRow("separate borders") << table(u"width=\"100%\" border=\"1\" cellspacing=\"2\" cellpadding=\"3\""_s,
        Head, Row, 60) << 1 << false;
    QTest::newRow("a thicker collapsed border")
        << table(u"width=\"100%\" border=\"2\" cellspacing=\"0\" style=\"border-collapse: collapse;\""_s, Head, Row, 60)
        << 1 << false;
}

void TestGridLayout::pagesAsQtPaintsThem()
{
    QFETCH(QString, html);
    QFETCH(int, minPages);
    QFETCH(bool, drawn);

    const std::unique_ptr<QTextDocument> qt = document(html, false);
    const std::unique_ptr<QTextDocument> ours = document(html, true);
    QVERIFY2(qt->pageCount() >= minPages, qPrintable(QString::number(qt->pageCount())));
    QCOMPARE(ours->pageCount(), qt->pageCount());
    // Every cell where Qt puts it.
    const QList<QTextFrame *> qtFrames = qt->rootFrame()->childFrames();
    const QList<QTextFrame *> ourFrames = ours->rootFrame()->childFrames();
    QCOMPARE(ourFrames.size(), qtFrames.size());
    for (qsizetype f = 0; f < qtFrames.size(); ++f) {
        auto *qtTable = qobject_cast<QTextTable *>(qtFrames[f]);
        auto *ourTable = qobject_cast<QTextTable *>(ourFrames[f]);
        if (!qtTable)
            continue;
        // A grid the layout draws is laid out without borders.
        QCOMPARE(ourTable->format().border() == 0 && qtTable->format().border() > 0, drawn);
        auto *qtLayout = static_cast<QTextDocumentLayout *>(qt->documentLayout());
        auto *ourLayout = static_cast<QTextDocumentLayout *>(ours->documentLayout());
        for (int r = 0; r < qtTable->rows(); ++r) {
            for (int c = 0; c < qtTable->columns(); ++c) {
                const QRectF expected = qtLayout->tableCellBoundingRect(qtTable, qtTable->cellAt(r, c));
                const QRectF actual = ourLayout->tableCellBoundingRect(ourTable, ourTable->cellAt(r, c));
                QVERIFY2(actual == expected,
                    qPrintable(u"cell %1,%2: (%3, %4)-(%5, %6), Qt's (%7, %8)-(%9, %10)"_s.arg(r)
                                   .arg(c)
                                   .arg(actual.left())
                                   .arg(actual.top())
                                   .arg(actual.right())
                                   .arg(actual.bottom())
                                   .arg(expected.left())
                                   .arg(expected.top())
                                   .arg(expected.right())
                                   .arg(expected.bottom())));
            }
        }
    }
    // Every line of text where Qt puts it.
    for (QTextBlock block = qt->begin(), other = ours->begin(); block.isValid();
         block = block.next(), other = other.next()) {
        QVERIFY(other.isValid());
        const QRectF expected = qt->documentLayout()->blockBoundingRect(block);
        const QRectF actual = ours->documentLayout()->blockBoundingRect(other);
        QVERIFY2(qAbs(actual.left() - expected.left()) < 1e-6 && qAbs(actual.top() - expected.top()) < 1e-6
                && qAbs(actual.width() - expected.width()) < 1e-6 && qAbs(actual.height() - expected.height()) < 1e-6,
            qPrintable(u"block %1 \"%2\": (%3, %4, %5 x %6), Qt's (%7, %8, %9 x %10)"_s.arg(block.blockNumber())
                           .arg(block.text().left(20))
                           .arg(actual.left())
                           .arg(actual.top())
                           .arg(actual.width())
                           .arg(actual.height())
                           .arg(expected.left())
                           .arg(expected.top())
                           .arg(expected.width())
                           .arg(expected.height())));
        QCOMPARE(other.layout()->lineCount(), block.layout()->lineCount());
    }
    for (int page = 0; page < qt->pageCount(); ++page) {
        const QImage expected = paintPage(*qt, page);
        const QImage actual = paintPage(*ours, page);
        QCOMPARE(actual.size(), expected.size());
        qsizetype differing = 0; // by more than a shade
        qsizetype shaded = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < expected.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
            const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
            for (int x = 0; x < expected.width(); ++x) {
                const int apart = qMax(qMax(qAbs(qRed(a[x]) - qRed(e[x])), qAbs(qGreen(a[x]) - qGreen(e[x]))),
                    qAbs(qBlue(a[x]) - qBlue(e[x])));
                if (apart > 0 && first.x() < 0)
                    first = {x, y};
                if (apart > Shade)
                    ++differing;
                else if (apart > 0)
                    ++shaded;
            }
        }
        if (differing > 0 || shaded > ShadedRows * expected.width()) {
            const QString stem = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + u"-page"_s
                + QString::number(page + 1);
            expected.save(m_out.filePath(stem + u"-qt.png"_s));
            QFile source(m_out.filePath(stem + u".html"_s));
            if (source.open(QIODevice::WriteOnly))
                source.write(html.toUtf8());
            actual.save(m_out.filePath(stem + u"-ours.png"_s));
            m_out.setAutoRemove(false);
            QFAIL(qPrintable(u"page %1: %2 pixels differ, %3 of them by more than a shade, the first at (%4, %5); "
                             "pictures in %6"_s.arg(page + 1)
                                 .arg(differing + shaded)
                                 .arg(differing)
                                 .arg(first.x())
                                 .arg(first.y())
                                 .arg(m_out.path())));
        }
    }
}

int main(int argc, char *argv[])
{
    // Laid out with the installed fonts on the offscreen platform: no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestGridLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gridlayout.moc"
