// SPDX-License-Identifier: GPL-3.0-or-later
#include "delivery/summarycharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace SummaryCharts {

namespace {

// The resolution a document lays its images out at (its own units are pixels at 96 dpi).
constexpr qreal LayoutDpi = 96;

// A value axis up to a round number at or above maximum, with whole-number ticks: at most ten
// intervals, each 1, 2 or 5 times a power of ten.
void roundAxis(QValueAxis *axis, qint64 maximum)
{
    qint64 step = 1;
    while ((maximum + step - 1) / step > 10) {
        const qint64 decade = step;
        if ((maximum + 2 * decade - 1) / (2 * decade) <= 10) {
            step = 2 * decade;
            break;
        }
        if ((maximum + 5 * decade - 1) / (5 * decade) <= 10) {
            step = 5 * decade;
            break;
        }
        step = 10 * decade;
    }
    const qint64 top = std::max<qint64>(step, (maximum + step - 1) / step * step);
    axis->setRange(0, double(top));
    axis->setTickCount(int(top / step) + 1);
    axis->setLabelFormat(u"%d"_s);
}

} // namespace

qint64 axisMaximum(const ChartData &data)
{
    qint64 maximum = 0;
    for (qsizetype category = 0; category < data.categories.size(); ++category) {
        qint64 stack = 0;
        for (const Series &series : data.series) {
            const qint64 value = category < series.values.size() ? series.values[category] : 0;
            if (data.stacked)
                stack += value;
            else
                maximum = std::max(maximum, value);
        }
        maximum = std::max(maximum, stack);
    }
    return maximum;
}

bool liesOnItsSide(const ChartData &data)
{
    // By the names' average length: one long name among villages' numbers ("ไม่พบในทะเบียน", the
    // people the register does not hold) stands upright with the others.
    if (data.categories.isEmpty())
        return false;
    qsizetype characters = 0;
    for (const QString &category : data.categories)
        characters += category.size();
    return characters > 12 * data.categories.size();
}

QChart *makeChart(const ChartData &data, const QFont &font)
{
    auto chart = std::make_unique<QChart>();
    chart->setTitle(data.title);
    QFont titleFont = font;
    titleFont.setBold(true);
    titleFont.setPointSizeF(font.pointSizeF() * 1.15);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));

    const bool sideways = liesOnItsSide(data);
    // On its side Qt draws the first category at the bottom: the categories go in backwards, so
    // that the first row reads at the top, as in the table.
    const auto order = [&data, sideways](qsizetype i) { return sideways ? data.categories.size() - 1 - i : i; };
    QAbstractBarSeries *bars = nullptr;
    if (sideways)
        bars = data.stacked ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                            : static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries);
    else
        bars = data.stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                            : static_cast<QAbstractBarSeries *>(new QBarSeries);
    for (const Series &series : data.series) {
        auto *set = new QBarSet {series.name};
        for (qsizetype i = 0; i < data.categories.size(); ++i) {
            const qsizetype category = order(i);
            set->append(category < series.values.size() ? double(series.values[category]) : 0.0);
        }
        if (series.colour.isValid()) {
            set->setColor(series.colour);
            set->setBorderColor(series.colour.darker(140));
        }
        bars->append(set);
    }
    chart->addSeries(bars);

    auto *categories = new QBarCategoryAxis;
    for (qsizetype i = 0; i < data.categories.size(); ++i)
        categories->append(data.categories[order(i)]);
    categories->setLabelsFont(font);
    // Names are never cut to "..." (Qt's default for a name wider than its bar); many villages stand
    // upright below their bars instead of running into each other, and long names (a school and
    // its class) are read across, left of their bars.
    categories->setTruncateLabels(false);
    if (!sideways && data.categories.size() > 6)
        categories->setLabelsAngle(-90);
    chart->addAxis(categories, sideways ? Qt::AlignLeft : Qt::AlignBottom);
    bars->attachAxis(categories);
    auto *values = new QValueAxis;
    roundAxis(values, axisMaximum(data));
    values->setLabelsFont(font);
    // Qt measures the side's room with a tall face's line height (Laksaman's) and would cut every
    // number to "...".
    values->setTruncateLabels(false);
    chart->addAxis(values, sideways ? Qt::AlignBottom : Qt::AlignLeft);
    bars->attachAxis(values);

    chart->legend()->setVisible(data.series.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(font);
    return chart.release();
}

QImage renderChart(const ChartData &data, const QFont &font, const QSizeF &sizeMm, int dpi)
{
    const QSizeF layoutSize = sizeMm * (LayoutDpi / 25.4);
    const QSize pixels {int(std::lround(sizeMm.width() * dpi / 25.4)), int(std::lround(sizeMm.height() * dpi / 25.4))};
    QImage image {pixels, QImage::Format_RGB32};
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);

    // The chart is laid out at the size the page shows it at, in the document's units, and painted
    // scaled up to the image's dots.
    QGraphicsScene scene;
    QChart *chart = makeChart(data, font);
    scene.addItem(chart);
    chart->setGeometry(QRectF {QPointF {0, 0}, layoutSize});
    scene.setSceneRect(QRectF {QPointF {0, 0}, layoutSize});
    QPainter painter {&image};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF {QPointF {0, 0}, QSizeF(pixels)}, scene.sceneRect());
    painter.end();
    return image;
}

} // namespace SummaryCharts
