// SPDX-License-Identifier: GPL-3.0-or-later
#include "delivery/summaryreport.h"

#include "core/config/programfiles.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/reports/reportdata.h"
#include "reports/reportdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QTextDocument>

#include <kainjow/mustache.hpp>

using namespace Qt::StringLiterals;

namespace mstch = kainjow::mustache;

namespace SummaryReport {

namespace {

// Relative to the program's own files; templatePath() resolves it, and layOutSummary() passes that
// full path both to the reader and to renderHtml(), which names it in its errors.
const QString TemplateFile = u"Report/Sightara_summary.rtm"_s;

// A chart across the text width of an A4 page with the template's margins, and half as high; one
// on its side as high as its names need, up to most of a page.
constexpr qreal ChartWidthMm = 178;
constexpr qreal ChartHeightMm = 82;

// An upright chart has the fixed height. One on its side gets 30 mm plus 7 mm per category, held
// between 82 and 230: seven categories come to 79 and are raised to 82, eight give 86, and from 29
// on (233) the height stays at 230. renderHtml() and layOutSummary() both take the height from
// here, so the size the HTML states and the picture's own shape agree.
qreal chartHeightMm(const SummaryCharts::ChartData &data)
{
    if (!SummaryCharts::liesOnItsSide(data))
        return ChartHeightMm;
    return qBound(ChartHeightMm, 30 + 7.0 * qreal(data.categories.size()), 230.0);
}
// The dots per inch the pictures are drawn at: the PDF's own resolution.
constexpr int PrintDpi = 300;

// The grades' columns in the colours of the examination list's rows (normal: a light green of its
// own, as the list leaves those rows white).
QColor gradeColour(const QString &columnKey)
{
    // Built from 0xRRGGBB values, which QColor takes as opaque. A key that is not listed yields an
    // invalid colour, and makeChart() then leaves the bars to the chart's theme.
    static const QHash<QString, QColor> Colours {{u"no_light"_s, QColor {0xFF0000}},
        {u"count_fingers"_s, QColor {0xFFD700}}, {u"reduced"_s, QColor {0xFFE4B5}}, {u"normal"_s, QColor {0x90EE90}}};
    return Colours.value(columnKey);
}

// The mustache engine works on bytes, so texts go in as UTF-8 and the rendered HTML is read back
// as UTF-8 at the end of renderHtml().
std::string utf8(const QString &text)
{
    return text.toStdString();
}

mstch::data textItem(const QString &text)
{
    mstch::data item {mstch::data::type::object};
    item.set("text", utf8(text));
    return item;
}

// A template section opens or closes on mustache's own true and false types, so flags are not
// passed as text.
mstch::data boolData(bool value)
{
    return mstch::data {value ? mstch::data::type::bool_true : mstch::data::type::bool_false};
}

// A negative row stands for the total, whose labels come from table.total; the same number goes on
// to valueText(). Label cells come first and value cells after them, matching the order of
// label_headers and headers. A row with fewer labels than the table gets empty cells, so the
// columns stay in line.
mstch::data cells(const Delivery::SummaryTable &table, qsizetype row)
{
    const Delivery::SummaryRow &values = row < 0 ? table.total : table.rows[row];
    mstch::list list;
    for (int label = 0; label < table.labelCount(); ++label) {
        mstch::data cell = textItem(values.labels.value(label));
        cell.set("label", boolData(true));
        list.push_back(cell);
    }
    for (int column = 0; column < table.columnCount(); ++column) {
        mstch::data cell = textItem(table.valueText(row, column));
        cell.set("label", boolData(false));
        list.push_back(cell);
    }
    mstch::data item {mstch::data::type::object};
    item.set("cells", mstch::data {list});
    return item;
}

// This name is the link between the HTML and the picture: renderHtml() writes it and
// layOutSummary() files the image under it. Two tables with the same key would share one picture.
QString chartName(const Delivery::SummaryTable &table)
{
    return u"chart-"_s + table.key + u".png"_s;
}

// Decides both whether the template is told of a chart and whether a picture is drawn, so the HTML
// does not refer to an image that was left out.
bool hasChart(const Delivery::SummaryTable &table)
{
    return !table.chartedColumns().isEmpty() && table.rowCount() > 0;
}

// The examination reports' own words for a template mustache cannot parse.
QString cannotUse(const QString &templateFile, const std::string &fault)
{
    // Both places are filled in one call, so a percent sign followed by a digit in the path is not
    // taken for a place marker.
    return QCoreApplication::translate("ReportTemplate", "The report template %1 cannot be used: %2")
        .arg(QDir::toNativeSeparators(templateFile), QString::fromStdString(fault));
}

QString compactDate(const QDate &date)
{
    return date.toString(u"yyyyMMdd"_s);
}

} // namespace

QString templatePath()
{
    return ProgramFiles::path(TemplateFile);
}

// Categories and values follow the same row order, because makeChart() matches them by index. The
// total is kept apart from the rows and gets no bar. A row too short for a column counts as 0.
SummaryCharts::ChartData chartOf(const Delivery::SummaryTable &table)
{
    SummaryCharts::ChartData data;
    data.title = table.title;
    data.stacked = table.chart == Delivery::ChartKind::StackedBars;
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        data.categories << table.rowLabel(row);
    for (const int column : table.chartedColumns()) {
        SummaryCharts::Series series;
        series.name = table.columns[column].header;
        for (const Delivery::SummaryRow &row : table.rows)
            series.values << qint64(row.values.value(column));
        series.colour = gradeColour(table.columns[column].key);
        data.series << series;
    }
    return data;
}

// Needs a running GUI application, as the font database does. When none of the faces is installed
// the application's default family stays, at 8.5 points.
QFont printFont()
{
    // The faces the report templates name, in their order.
    static const QStringList Faces {u"TH Sarabun New"_s, u"Sarabun"_s, u"Laksaman"_s, u"Garuda"_s, u"Loma"_s,
        u"Norasi"_s, u"Leelawadee UI"_s, u"Tahoma"_s};
    QFont font;
    for (const QString &face : Faces) {
        if (QFontDatabase::hasFamily(face)) {
            font.setFamily(face);
            break;
        }
    }
    // The Sarabun faces are small for their size: the charts' texts as the tables' 11 points.
    const bool sarabun = font.family().contains(u"Sarabun"_s);
    font.setPointSizeF(sarabun ? 11 : 8.5);
    return font;
}

QString renderHtml(const QString &templateText, const QString &templateFile, const Delivery::MonthSummary &summary,
    const QDate &printed)
{
    mstch::mustache engine {utf8(templateText)};
    // The template is parsed by the constructor, so a syntax fault shows here before any data is
    // gathered.
    if (!engine.is_valid())
        throw AppError(cannotUse(templateFile, engine.error_message()));
    mstch::data data {mstch::data::type::object};
    data.set("unit", utf8(summary.unitCode));
    data.set("backend", utf8(Delivery::backendName(summary.backend)));
    data.set("date_from", utf8(Reports::thaiLongDate(summary.from)));
    data.set("date_to", utf8(Reports::thaiLongDate(summary.to)));
    data.set("printed", utf8(Reports::thaiLongDate(printed)));
    mstch::list tables;
    for (const Delivery::SummaryTable *table : summary.tables()) {
        mstch::data item {mstch::data::type::object};
        item.set("title", utf8(table->title));
        item.set("chart", utf8(hasChart(*table) ? chartName(*table) : QString()));
        item.set("has_chart", boolData(hasChart(*table)));
        // The picture's size in the document's units (pixels at 96 dpi).
        item.set("chart_height", utf8(QString::number(qRound(chartHeightMm(chartOf(*table)) * 96 / 25.4))));
        mstch::list labelHeaders;
        for (const QString &header : table->labelHeaders)
            labelHeaders.push_back(textItem(header));
        item.set("label_headers", mstch::data {labelHeaders});
        mstch::list headers;
        for (const Delivery::SummaryColumn &column : table->columns)
            headers.push_back(textItem(column.header));
        item.set("headers", mstch::data {headers});
        mstch::list rows;
        for (qsizetype row = 0; row < table->rowCount(); ++row)
            rows.push_back(cells(*table, row));
        item.set("rows", mstch::data {rows});
        item.set("total", cells(*table, -1));
        item.set("empty", boolData(table->rowCount() == 0));
        item.set("columns", utf8(QString::number(table->labelCount() + table->columnCount())));
        // Each table after the first starts a page of its own.
        item.set("new_page", boolData(!tables.empty()));
        // Added only after new_page is set: that flag reads whether the list is still empty, and
        // adding first would mark the first table too.
        tables.push_back(item);
    }
    data.set("tables", mstch::data {tables});
    const std::string html = engine.render(data);
    // Asked a second time because rendering can record an error of its own.
    if (!engine.is_valid())
        throw AppError(cannotUse(templateFile, engine.error_message()));
    return QString::fromStdString(html);
}

std::unique_ptr<QTextDocument> layOutSummary(const Delivery::MonthSummary &summary, const QDate &printed)
{
    const QString path = templatePath();
    const QString html = renderHtml(Reports::readReportTemplate(path), path, summary, printed);
    Reports::Images images;
    const QFont font = printFont();
    for (const Delivery::SummaryTable *table : summary.tables()) {
        if (hasChart(*table)) {
            const SummaryCharts::ChartData chart = chartOf(*table);
            // At 300 dpi a chart of 178 by 82 mm becomes 2102 by 969 dots.
            images.insert(chartName(*table),
                SummaryCharts::renderChart(chart, font, QSizeF {ChartWidthMm, chartHeightMm(chart)}, PrintDpi));
        }
    }
    return Reports::layOut(html, images);
}

QString pdfName(const Delivery::MonthSummary &summary)
{
    // Checked before the name is put together, so a code that fails throws and no name is
    // returned.
    Export::checkUnitCode(summary.unitCode);
    return u"summary_"_s + summary.unitCode + u'_' + compactDate(summary.from) + u'_' + compactDate(summary.to)
        + u".pdf"_s;
}

QString title(const Delivery::MonthSummary &summary)
{
    return u"สรุปข้อมูลประจำเดือน หน่วยบริการ %1 วันที่ %2 ถึง %3"_s.arg(
        summary.unitCode, Reports::thaiLongDate(summary.from), Reports::thaiLongDate(summary.to));
}

} // namespace SummaryReport
