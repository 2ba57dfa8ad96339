// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QDate>
#include <QString>

#include <memory>

namespace Reports {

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

/// The largest report template read: a template is a page of HTML, and anything much larger is
/// not one.
constexpr qint64 MaxTemplateBytes = 1024 * 1024;

/// The most characters of a value a report prints: a longer value is cut there and ends with
/// "…". Enough for any name or address on a line or two; a value cannot fill pages on its own.
constexpr qsizetype MaxValueChars = 120;

/// Reads a report template (UTF-8). Throws AppError naming the file when it is missing,
/// unreadable, not a regular file (a folder, a pipe, a device), larger than MaxTemplateBytes,
/// empty or blank, or not UTF-8 text; the size and kind are checked before anything is read.
QString readReportTemplate(const QString &path);

/// Renders a report template (HTML with mustache tags) over the print query's rows. The data:
/// rows, each row with every column by name as text (NULL as empty; a date as day/month/Buddhist
/// year, and also as <name>_long with the month's name), no, its number from 1, and last, true on
/// the last row only (a page per row breaks after every row but the last); first, the first
/// row (absent without rows); count; date_from, date_to and printed (day/month/Buddhist year);
/// village, school and class, the pickers' texts. {{name}} writes a value HTML-escaped. A template
/// mustache cannot parse throws AppError naming templateFile and the fault.
QString renderReport(
    const QString &templateText, const QString &templateFile, const Db::ResultSet &rows, const ReportContext &context);

/// A report template parsed once and rendered over the print rows a part at a time, with the
/// data renderReport gives. Every row it is given must print at least one of its values in the
/// page's text (not only inside a tag, a comment, the head or a style sheet): a template that
/// prints nothing of a row, such as an empty one or one cut short before its rows, throws.
class ReportTemplate
{
public:
    /// Throws AppError naming templateFile when mustache cannot parse templateText.
    ReportTemplate(const QString &templateText, const QString &templateFile);
    ~ReportTemplate();
    ReportTemplate(const ReportTemplate &) = delete;
    ReportTemplate &operator=(const ReportTemplate &) = delete;

    /// The name of the anchor that marks the values row (from 0) prints when render() is asked
    /// for anchors.
    static QString rowAnchor(qsizetype row);

    /// Renders the rows from first to first + count - 1 of rows, the others left out; count,
    /// first, no and last are those of the whole list. With anchors, each value a row prints in
    /// the text is wrapped in <a name="rowAnchor(row)">, which changes nothing on the page but
    /// tells where the row's values lie once the HTML is laid out. Throws AppError naming the
    /// file and the row when a row of the part prints none of its values.
    QString render(const Db::ResultSet &rows, qsizetype first, qsizetype count, const ReportContext &context,
        bool anchors = false) const;

    const QString &file() const { return m_file; }

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
    QString m_file;
};

} // namespace Reports
