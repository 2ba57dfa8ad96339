// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/examination/reportdata.h"
#include "core/examination/reportquery.h"

#include <QMarginsF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

/// Report rendering: a report's template over the print query's rows becomes HTML, the HTML is laid
/// out on A4 portrait pages without page margins (the templates bring their own), and the pages are
/// printed to a printer or written as PDF. Qt Gui only, no widgets: the examination windows and
/// ocumara-report share it.
namespace Reports {

/// The full path of a report's template beside the program ("Report/Sightara_01.rtm").
QString templatePath(Examination::Report report);

/// Reads the report's template and renders it over rows. Throws AppError naming the file when it
/// is missing, unreadable or not a template mustache can parse.
QString renderHtml(Examination::Report report, const Db::ResultSet &rows, const Examination::ReportContext &context);

/// The page margins a template asks for, in millimetres: <meta name="page-margins" content="TOP
/// RIGHT BOTTOM LEFT">; none without that line.
QMarginsF templateMargins(const QString &html);

/// The HTML laid out on A4 portrait pages. The device's page margins are zero, set explicitly
/// (otherwise Qt puts margins of its own around a document it prints); the template's page margins
/// are kept inside the page, on every page.
std::unique_ptr<QTextDocument> layOut(const QString &html);

/// Prints a laid-out document on device (a printer or a PDF writer), A4 portrait, no margins.
void print(const QTextDocument &document, QPagedPaintDevice &device);

/// Writes the document as a PDF file at path, atomically: the file appears only when complete and
/// an older file of that name is replaced. Throws AppError.
void writePdf(const QTextDocument &document, const QString &path);

/// The file name the save command proposes: "Sightara_0N_" + unit code + ".pdf". Throws AppError
/// when the unit code cannot be part of a file name.
QString defaultPdfName(Examination::Report report, const QString &unitCode);

} // namespace Reports
