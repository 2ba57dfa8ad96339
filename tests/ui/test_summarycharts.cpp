// SPDX-License-Identifier: GPL-3.0-or-later
// The summary's charts: the value axis reaches the tallest bar or stack, and a chart drawn for print
// is laid out at the page's size (its texts keep their size) with its dots at the print resolution.
#include "delivery/summarycharts.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

#include <memory>

using namespace Qt::StringLiterals;

class TestSummaryCharts : public QObject
{
    Q_OBJECT

private slots:
    void axisReachesTheTallestBar_data();
    void axisReachesTheTallestBar();
    void printedChartDrawsItsBars();
    void longNamesLieOnTheSide();
};

namespace {

SummaryCharts::ChartData villages(bool stacked)
{
    SummaryCharts::ChartData data;
    data.title = u"คัดกรองสายตา"_s;
    data.categories = {u"หมู่ 1"_s, u"หมู่ 2"_s, u"หมู่ 3"_s};
    data.series = {{u"คัดกรอง"_s, {12, 40, 7}, QColor {0x1F77B4}}, {u"ผิดปกติ"_s, {3, 9, 35}, QColor {0xFF0000}}};
    data.stacked = stacked;
    return data;
}

} // namespace

void TestSummaryCharts::axisReachesTheTallestBar_data()
{
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<double>("top");
    QTest::newRow("bars side by side") << false << qint64(40) << 40.0;
    // A stack is the sum of its parts: 7 + 35.
    QTest::newRow("stacked bars") << true << qint64(49) << 50.0;
}

void TestSummaryCharts::axisReachesTheTallestBar()
{
    QFETCH(bool, stacked);
    QFETCH(qint64, maximum);
    QFETCH(double, top);
    const SummaryCharts::ChartData data = villages(stacked);
    QCOMPARE(SummaryCharts::axisMaximum(data), maximum);
    const std::unique_ptr<QChart> chart {SummaryCharts::makeChart(data, QApplication::font())};
    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(qobject_cast<QStackedBarSeries *>(chart->series().front()) != nullptr, stacked);
    const auto values = chart->axes(Qt::Vertical);
    QCOMPARE(values.size(), 1);
    auto *axis = qobject_cast<QValueAxis *>(values.front());
    QVERIFY(axis);
    QCOMPARE(axis->max(), top);
    QVERIFY(axis->max() >= double(maximum));
    const auto categories = chart->axes(Qt::Horizontal);
    QCOMPARE(qobject_cast<QBarCategoryAxis *>(categories.front())->categories(), data.categories);
}

void TestSummaryCharts::printedChartDrawsItsBars()
{
    const QImage image = SummaryCharts::renderChart(villages(false), QApplication::font(), QSizeF {178, 82}, 300);
    // Kept for a look when asked (OCUMARA_KEEP_REPORTS names a folder).
    const QString keep = qEnvironmentVariable("OCUMARA_KEEP_REPORTS");
    if (!keep.isEmpty())
        image.save(keep + u"/chart.png"_s);
    // 178 mm by 82 mm at 300 dots per inch.
    QCOMPARE(image.size(), QSize(2102, 969));
    QCOMPARE(image.dotsPerMeterX(), 11811);
    // Both series' bars are drawn, in their colours, over most of the chart's height: the chart was
    // laid out at the page's size and scaled, not drawn in a corner at screen size.
    int red = 0;
    int blue = 0;
    int top = image.height();
    int bottom = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (pixel == 0xFF0000)
                ++red;
            if (pixel == 0x1F77B4) {
                ++blue;
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    QVERIFY2(red > 1000 && blue > 1000, qPrintable(u"red %1, blue %2"_s.arg(red).arg(blue)));
    QVERIFY2(bottom - top > image.height() / 2, qPrintable(u"blue from %1 to %2"_s.arg(top).arg(bottom)));
}

// Schools and classes are read across, left of their bars, the first row at the top as in the
// table (Qt draws a side chart's first category at the bottom); one long name among villages'
// numbers does not turn the chart.
void TestSummaryCharts::longNamesLieOnTheSide()
{
    SummaryCharts::ChartData data;
    data.categories = {u"โรงเรียนบ้านนาสูง อนุบาล 1"_s, u"โรงเรียนบ้านนาสูง ประถมศึกษาปีที่ 1"_s};
    data.series = {{u"ปกติ"_s, {3, 9}, {}}};
    data.stacked = true;
    QVERIFY(SummaryCharts::liesOnItsSide(data));
    const std::unique_ptr<QChart> chart {SummaryCharts::makeChart(data, QApplication::font())};
    QVERIFY(qobject_cast<QHorizontalStackedBarSeries *>(chart->series().front()));
    auto *names = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).front());
    QVERIFY(names);
    QCOMPARE(names->categories(), (QStringList {data.categories[1], data.categories[0]}));
    auto *bars = qobject_cast<QAbstractBarSeries *>(chart->series().front());
    QCOMPARE(bars->barSets().front()->at(0), 9.0);

    SummaryCharts::ChartData villages;
    villages.categories = {u"1"_s, u"2"_s, u"3"_s, u"ไม่พบในทะเบียน"_s};
    QVERIFY(!SummaryCharts::liesOnItsSide(villages));
}

QTEST_MAIN(TestSummaryCharts)
#include "test_summarycharts.moc"
