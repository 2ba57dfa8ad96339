// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportdocument.h"

#include "core/config/programfiles.h"
#include "core/error.h"
#include "core/export/atomicfile.h"
#include "core/export/sightaratextwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>

using namespace Qt::StringLiterals;

namespace Reports {

namespace {

// Turns a report template and its rows into HTML, lays the HTML out as A4 pages and paints them on
// a printer or into a PDF file. The order is renderHtml, then layOut, then print or writePdf. The
// template's margins are already part of the laid-out pages, so print gives the device this layout
// without margins and the pages fill the sheet.
const QPageLayout A4NoMargins {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)};

} // namespace

QString templatePath(Examination::Report report)
{
    return ProgramFiles::path(Examination::reportInfo(report).templateName);
}

QString renderHtml(Examination::Report report, const Db::ResultSet &rows, const Examination::ReportContext &context)
{
    const QString path = templatePath(report);
    return Examination::renderReport(Examination::readReportTemplate(path), path, rows, context);
}

QMarginsF templateMargins(const QString &html)
{
    static const QRegularExpression Meta(
        u"<meta\\s+name=\"page-margins\"\\s+content=\"\\s*([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s*\""_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = Meta.match(html);
    if (!match.hasMatch())
        return {};
    // QMarginsF takes left, top, right, bottom, while the template lists top, right, bottom, left:
    // "10 15 20 25" gives left 25, top 10, right 15 and bottom 20.
    return {match.captured(4).toDouble(), match.captured(1).toDouble(), match.captured(2).toDouble(),
            match.captured(3).toDouble()};
}

std::unique_ptr<QTextDocument> layOut(const QString &html)
{
    auto document = std::make_unique<QTextDocument>();
    // Qt's default document margin would otherwise add to the template's.
    document->setDocumentMargin(0);
    document->setHtml(html);
    // The document's own units are pixels at the layout's resolution.
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    const qreal dpi = device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96.0;
    // The template's page margins become the root frame's, which the layout keeps on every page.
    const QMarginsF margins = templateMargins(html) * (dpi / 25.4);
    QTextFrameFormat root = document->rootFrame()->frameFormat();
    root.setPadding(0);
    root.setLeftMargin(margins.left());
    root.setTopMargin(margins.top());
    root.setRightMargin(margins.right());
    root.setBottomMargin(margins.bottom());
    document->rootFrame()->setFrameFormat(root);
    // A paginated document is printed scaled to the device's page as it stands, with no margins added.
    document->setPageSize(QPageSize(QPageSize::A4).size(QPageSize::Point) * dpi / 72.0);
    return document;
}

void print(const QTextDocument &document, QPagedPaintDevice &device)
{
    device.setPageLayout(A4NoMargins);
    document.print(&device);
}

void writePdf(const QTextDocument &document, const QString &path)
{
    Export::AtomicFile file(path);
    {
        QPdfWriter writer(&file.file());
        writer.setCreator(u"Ocumara"_s);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setResolution(300);
        print(document, writer);
    }
    // The block above has ended the writer, so its output is complete here. Flushing shows a write
    // error, such as a full disk, while it can still be thrown ahead of the commit.
    if (!file.file().flush())
        throw AppError(Export::AtomicFile::writeFailedMessage(path, Export::AtomicFile::failureReason(file.file())));
    file.commit();
}

QString defaultPdfName(Examination::Report report, const QString &unitCode)
{
    Export::checkUnitCode(unitCode);
    // The template "Report/Sightara_01.rtm" and the unit code 12345 give "Sightara_01_12345.pdf".
    const QString templateName = QFileInfo(Examination::reportInfo(report).templateName).completeBaseName();
    return templateName + u'_' + unitCode + u".pdf"_s;
}

} // namespace Reports
