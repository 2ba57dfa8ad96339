// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QChart;

/// The charts of the month's summary, drawn by Qt Charts: one bar per category (a village, a class)
/// and series side by side, or stacked into one bar per category. The window shows them in chart
/// views; the printed summary draws the same charts into images at the printer's resolution.
namespace SummaryCharts {

struct Series
{
    QString name;
    /// One value per category, in the categories' order.
    QList<qint64> values;
    /// The bars' colour; the chart theme's own when invalid.
    QColor colour;
};

struct ChartData
{
    QString title;
    QStringList categories;
    QList<Series> series;
    /// Stacked bars (the parts of each category's whole) rather than bars side by side.
    bool stacked = false;
};

/// The largest value the value axis has to reach: the tallest bar, or the tallest stack.
qint64 axisMaximum(const ChartData &data);

/// Whether the chart lies on its side: bars running right from category names down the left, for
/// names too long to stand below their bars (a school and its class).
bool liesOnItsSide(const ChartData &data);

/// A new chart of data (the caller owns it): bars, the categories along the bottom (down the left
/// when it lies on its side), whole numbers along the other axis, the legend below. Its texts take
/// font's family.
QChart *makeChart(const ChartData &data, const QFont &font);

/// The chart drawn on a white image of sizeMm (millimetres) at dpi dots per inch, laid out as it
/// would be at the size a document lays the image out at, so that its texts keep their size on the
/// page and only the dots get finer.
QImage renderChart(const ChartData &data, const QFont &font, const QSizeF &sizeMm, int dpi);

} // namespace SummaryCharts
