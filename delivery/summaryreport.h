// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/delivery/monthsummary.h"
#include "delivery/summarycharts.h"

#include <QDate>
#include <QFont>
#include <QString>

#include <memory>

class QTextDocument;

/// The month's summary as a printed report: the template "Report/Sightara_summary.rtm" beside the
/// program (HTML with mustache tags, as the examination reports) over the summary's tables, with
/// each table's chart drawn by Qt Charts into a picture at the printer's resolution, laid out on A4
/// pages by the report renderer. The window's preview, its PDF command and ocumara-report --summary
/// print the same document.
namespace SummaryReport {

/// The template's full path beside the program.
QString templatePath();

/// The chart of a table: one category per row (its labels), one series per charted column; stacked
/// when the table's parts make a whole. Grades take the colours the examination list gives them.
SummaryCharts::ChartData chartOf(const Delivery::SummaryTable &table);

/// The font the printed charts write in: the first of the report templates' Thai faces that is
/// installed (or carried beside the program).
QFont printFont();

/// The template over the summary as HTML. The data: unit, backend, date_from, date_to (day, the
/// month's Thai name, Buddhist year), printed; tables, each with title, chart (the picture's name,
/// empty for a table without a chart), has_chart and chart_height (the picture's height in the document's units),
/// label_headers and headers ({text}), rows and total (cells: {text, label}), columns (how many), new_page (every table
/// but the first) and empty (true for a table without rows). Throws AppError naming templateFile when mustache cannot
/// parse the template.
QString renderHtml(const QString &templateText, const QString &templateFile, const Delivery::MonthSummary &summary,
    const QDate &printed);

/// The summary laid out on A4 pages with its charts, from the template beside the program.
/// Throws AppError (a template that is missing or cannot be used).
std::unique_ptr<QTextDocument> layOutSummary(const Delivery::MonthSummary &summary, const QDate &printed);

/// The PDF's proposed name: "summary_" + unit code + "_" + from + "_" + to (yyyymmdd) + ".pdf".
/// Throws AppError when the unit code cannot be part of a file name.
QString pdfName(const Delivery::MonthSummary &summary);

/// The window's and the preview's title: "สรุปข้อมูลประจำเดือน" with the unit code and the period.
QString title(const Delivery::MonthSummary &summary);

} // namespace SummaryReport
