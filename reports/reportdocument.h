// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reports/reportdata.h"
#include "core/reports/reportquery.h"

#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

/// Report rendering: a report's template over the print query's rows becomes HTML, the HTML is laid
/// out on A4 portrait pages without page margins (the templates bring their own), and the pages are
/// printed to a printer or written as PDF. Qt Gui only, no widgets: the examination windows and
/// ocumara-report share it.
namespace Reports {

/// The full path of a report's template beside the program ("Report/Sightara_01.rtm").
QString templatePath(Report report);

/// Reads the report's template and renders it over rows as one HTML text. Throws AppError naming
/// the file when it is missing, unreadable, not a template mustache can parse, or prints nothing
/// of one of the rows (readReportTemplate, ReportTemplate).
QString renderHtml(Report report, const Db::ResultSet &rows, const ReportContext &context);

/// Told how far a long report has come: rows laid out so far of all rows.
using LayoutProgress = std::function<void(qsizetype rowsDone, qsizetype rows)>;
/// Told how far printing has come: pages printed so far of all pages.
using PrintProgress = std::function<void(int pagesDone, int pages)>;

/// The report's template over rows, laid out on A4 pages as layOut() lays out its HTML, a few
/// pages at a time so that the time grows in proportion to the rows: the template is rendered
/// over a part of the rows, laid out, and its pages are kept up to the page on which the part's
/// last rows begin; the next part starts with the first row of that page. Each part is the whole
/// template over its rows, so what the template prints before and after its rows appears around
/// every part (the shipped templates keep their titles in the table's <thead>, which repeats on
/// every page anyway). A report of one part is that part's document; a longer one prints and
/// counts pages as any other but holds no text of its own. Throws as renderHtml().
std::unique_ptr<QTextDocument> layOutReport(
    Report report, const Db::ResultSet &rows, const ReportContext &context, const LayoutProgress &progress = {});
/// As above, for a template already read; for tests and benchmarks.
std::unique_ptr<QTextDocument> layOutReport(const ReportTemplate &reportTemplate, const Db::ResultSet &rows,
    const ReportContext &context, const LayoutProgress &progress = {});

/// The page margins a template asks for, in millimetres: <meta name="page-margins" content="TOP
/// RIGHT BOTTOM LEFT">; none without that line.
QMarginsF templateMargins(const QString &html);

/// The resolution a document's own units are pixels at: that of a document's layout's device
/// (96 when it has none).
qreal layoutDpi();

/// The HTML on A4 portrait pages with the template's page margins, not laid out yet: its layout is
/// created only once everything is set, so that it runs once.
std::unique_ptr<QTextDocument> pageDocument(const QString &html);

/// The HTML laid out on A4 portrait pages (pageDocument(), the list grids drawn by the layout). The device's page
/// margins are zero, set explicitly (otherwise Qt puts margins of its own around a document it prints); the template's
/// page margins are kept inside the page, on every page.
std::unique_ptr<QTextDocument> layOut(const QString &html);

/// Pictures a document's HTML names in <img src="NAME">, by name.
using Images = QHash<QString, QImage>;
/// As above, with pictures the HTML shows: each <img src="NAME" width="W" height="H"> draws the
/// picture of that name scaled into W by H (the document's units), so that a picture with more dots
/// prints finer at the same size.
std::unique_ptr<QTextDocument> layOut(const QString &html, const Images &images);

/// Prints a laid-out document on device (a printer or a PDF writer), A4 portrait, no margins.
void print(const QTextDocument &document, QPagedPaintDevice &device);

/// Writes the document as a PDF file at path, atomically: the file appears only when complete and
/// an older file of that name is replaced. A document of layOutReport() tells progress how many
/// of its pages are printed. Throws AppError.
void writePdf(const QTextDocument &document, const QString &path, const PrintProgress &progress = {});

/// The file name the save command proposes: "Sightara_0N_" + unit code + ".pdf"; for the letter and
/// the referral, which print one pupil, "Sightara_0N_" + unit code + "_" + the pupil's citizen ID +
/// ".pdf", so that two pupils' letters do not take the same name. Throws AppError when the unit
/// code or the citizen ID cannot be part of a file name.
QString defaultPdfName(Report report, const QString &unitCode, const QString &cid = {});

} // namespace Reports
