// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QDate>
#include <QString>

namespace Examination {

/// What a report shows besides its rows: the pickers' texts (for titles and headers when there
/// are no rows), the date range and the day it is printed.
struct ReportContext
{
    QString village;
    QString school;
    QString schoolClass;
    QDate from;
    QDate to;
    QDate printed;
};

/// A date as day/month/Buddhist year ("05/03/2553"); empty for an invalid date.
QString thaiShortDate(QDate date);
/// A date with the month's Thai name and the Buddhist year ("5 มีนาคม 2553"); empty for an invalid date.
QString thaiLongDate(QDate date);

/// Reads a report template (UTF-8). Throws AppError naming the file when it is missing or unreadable.
QString readReportTemplate(const QString &path);

/// Renders a report template (HTML with mustache tags) over the print query's rows. The data:
/// rows, each row with every column by name as text (NULL as empty; a date as day/month/Buddhist
/// year, and also as <name>_long with the month's name), no, its number from 1, and last, true on
/// the last row only (a page per row breaks after every row but the last); first, the first
/// row (absent without rows); count; date_from, date_to and printed (day/month/Buddhist year);
/// village, school and class, the pickers' texts. {{name}} writes a value HTML-escaped. A template
/// mustache cannot parse throws AppError naming templateFile and the fault.
QString renderReport(const QString &templateText, const QString &templateFile, const Db::ResultSet &rows,
                     const ReportContext &context);

} // namespace Examination
