// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportdocument.h"

#include "core/config/programfiles.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/files/atomicfile.h"
#include "reports/gridlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextLayout>
#include <QUrl>

#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace Reports {

namespace {

// Turns a report template and its rows into HTML, lays the HTML out as A4 pages and paints them on
// a printer or into a PDF file. The order is renderHtml, then layOut, then print or writePdf. The
// template's margins are already part of the laid-out pages, so print gives the device this layout
// without margins and the pages fill the sheet.
const QPageLayout A4NoMargins {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)};

// Rows of the first part of a long report; later parts take about PagesAPart pages' worth.
constexpr qsizetype FirstPartRows = 64;
constexpr qsizetype PagesAPart = 4;
constexpr qsizetype MaxPartRows = 4096;

// The layout of a report laid out in parts: its pages are pages of the parts' own documents,
// drawn in turn. The document it belongs to holds no text of its own.
class ReportLayout final : public QAbstractTextDocumentLayout
{
public:
    ReportLayout(QTextDocument *document, QSizeF pageSize)
        : QAbstractTextDocumentLayout {document}
        , m_pageSize {pageSize}
    {
    }

    // Keeps the first pages of part.
    void append(std::unique_ptr<QTextDocument> part, int pages)
    {
        for (int page = 0; page < pages; ++page)
            m_pages.push_back({part.get(), page});
        m_parts.push_back(std::move(part));
    }

    void setPrintProgress(PrintProgress progress) { m_progress = std::move(progress); }

    void draw(QPainter *painter, const PaintContext &context) override
    {
        const qreal height = m_pageSize.height();
        int from = 0;
        int to = int(m_pages.size()) - 1;
        if (context.clip.isValid()) {
            from = qMax(from, int(std::floor(context.clip.top() / height + 0.001)));
            to = qMin(to, int(std::ceil(context.clip.bottom() / height - 0.001)) - 1);
        }
        for (int page = from; page <= to; ++page) {
            const Page &shown = m_pages[std::size_t(page)];
            const QRectF own(0, shown.page * height, m_pageSize.width(), height);
            painter->save();
            // The part's page takes the place of the report's.
            painter->translate(0, (page - shown.page) * height);
            painter->setClipRect(own, Qt::IntersectClip);
            PaintContext partContext = context;
            partContext.clip = own;
            shown.part->documentLayout()->draw(painter, partContext);
            painter->restore();
            if (m_progress)
                m_progress(page + 1, pageCount());
        }
    }

    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return qMax(1, int(m_pages.size())); }
    QSizeF documentSize() const override { return {m_pageSize.width(), m_pageSize.height() * pageCount()}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override { }

private:
    struct Page
    {
        const QTextDocument *part;
        int page;
    };

    QSizeF m_pageSize;
    std::vector<std::unique_ptr<QTextDocument>> m_parts;
    std::vector<Page> m_pages;
    PrintProgress m_progress;
};

// The pages (from 0) on which each row of a laid-out part, rows first to first + count - 1, has
// its first and its last value, found through the rows' anchors. A row whose values lie nowhere
// takes the pages of the row before it.
std::vector<std::pair<int, int>> rowPages(const QTextDocument &part, qsizetype first, qsizetype count)
{
    std::vector<std::pair<int, int>> pages(std::size_t(count), {-1, -1});
    const qreal height = part.pageSize().height();
    const QString prefix = ReportTemplate::rowAnchor(0).chopped(1);
    QAbstractTextDocumentLayout *layout = part.documentLayout();
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        QRectF blockRect;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList names = fragment.charFormat().anchorNames();
            if (names.isEmpty() || !names.front().startsWith(prefix))
                continue;
            bool ok = false;
            const qsizetype row = names.front().mid(prefix.size()).toLongLong(&ok) - first;
            if (!ok || row < 0 || row >= count)
                continue;
            if (blockRect.isNull())
                blockRect = layout->blockBoundingRect(block);
            const QTextLine line = block.layout()->lineForTextPosition(fragment.position() - block.position());
            const qreal y = blockRect.top() - block.layout()->boundingRect().top() + (line.isValid() ? line.y() : 0);
            const int page = qMax(0, int(y / height));
            auto &[from, to] = pages[std::size_t(row)];
            from = from < 0 ? page : qMin(from, page);
            to = qMax(to, page);
        }
    }
    for (std::size_t row = 0; row < pages.size(); ++row) {
        if (pages[row].first < 0)
            pages[row] = row > 0 ? pages[row - 1] : std::pair {0, 0};
    }
    return pages;
}

} // namespace

QString templatePath(Report report)
{
    return ProgramFiles::path(reportInfo(report).templateName);
}

QString renderHtml(Report report, const Db::ResultSet &rows, const ReportContext &context)
{
    const QString path = templatePath(report);
    const ReportTemplate reportTemplate(readReportTemplate(path), path);
    return reportTemplate.render(rows, 0, rows.rowCount(), context);
}

std::unique_ptr<QTextDocument> layOutReport(
    Report report, const Db::ResultSet &rows, const ReportContext &context, const LayoutProgress &progress)
{
    const QString path = templatePath(report);
    const ReportTemplate reportTemplate(readReportTemplate(path), path);
    return layOutReport(reportTemplate, rows, context, progress);
}

std::unique_ptr<QTextDocument> layOutReport(const ReportTemplate &reportTemplate, const Db::ResultSet &rows,
    const ReportContext &context, const LayoutProgress &progress)
{
    const qsizetype total = rows.rowCount();
    std::vector<std::pair<std::unique_ptr<QTextDocument>, int>> kept;
    qsizetype next = 0;
    qsizetype partRows = FirstPartRows;
    do {
        const qsizetype count = qMin(partRows, total - next);
        const bool lastPart = next + count >= total;
        std::unique_ptr<QTextDocument> part = layOut(reportTemplate.render(rows, next, count, context, !lastPart));
        const int pages = part->pageCount();
        if (lastPart) {
            kept.emplace_back(std::move(part), pages);
            break;
        }
        // The pages before the one on which the part's last row begins are final; a row that
        // begins before that page and runs on to it moves the cut back to its own first page.
        const std::vector<std::pair<int, int>> where = rowPages(*part, next, count);
        int cut = where.back().first;
        qsizetype restart = count - 1;
        while (restart > 0 && where[std::size_t(restart - 1)].first >= cut)
            --restart;
        while (restart > 0 && where[std::size_t(restart - 1)].second >= cut) {
            cut = where[std::size_t(restart - 1)].first;
            while (restart > 0 && where[std::size_t(restart - 1)].first >= cut)
                --restart;
        }
        if (cut <= 0 || restart <= 0) {
            // Not a page's worth of rows before the last page: take more rows.
            partRows = qMin(partRows * 2, total);
            continue;
        }
        kept.emplace_back(std::move(part), cut);
        next += restart;
        partRows = qBound<qsizetype>(8, PagesAPart * qMax<qsizetype>(1, restart / cut) + 1, MaxPartRows);
        if (progress)
            progress(next, total);
    } while (next < total);
    if (progress)
        progress(total, total);

    // A report of one part is that part's document as it stands.
    if (kept.size() == 1)
        return std::move(kept.front().first);
    auto document = std::make_unique<QTextDocument>();
    const QSizeF pageSize = kept.front().first->pageSize();
    document->setPageSize(pageSize);
    auto *layout = new ReportLayout(document.get(), pageSize);
    for (auto &[part, pages] : kept)
        layout->append(std::move(part), pages);
    document->setDocumentLayout(layout);
    return document;
}

QMarginsF templateMargins(const QString &html)
{
    static const QRegularExpression Meta(
        u"<meta\\s+name=\"page-margins\"\\s+content=\"\\s*([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s*\""_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = Meta.match(html);
    if (!match.hasMatch())
        return {};
    return {match.captured(4).toDouble(), match.captured(1).toDouble(), match.captured(2).toDouble(),
        match.captured(3).toDouble()};
}

qreal layoutDpi()
{
    QTextDocument probe;
    const QPaintDevice *device = probe.documentLayout()->paintDevice();
    return device && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96.0;
}

std::unique_ptr<QTextDocument> pageDocument(const QString &html)
{
    // The document's own units are pixels at the layout's resolution. A document lays itself out
    // again whenever its layout exists and a format or the page size changes, so nothing here asks
    // for its layout.
    const qreal dpi = layoutDpi();
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setHtml(html);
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

std::unique_ptr<QTextDocument> layOut(const QString &html)
{
    std::unique_ptr<QTextDocument> document = pageDocument(html);
    layOutWithGrids(*document);
    return document;
}

std::unique_ptr<QTextDocument> layOut(const QString &html, const Images &images)
{
    std::unique_ptr<QTextDocument> document = pageDocument(html);
    // The pictures are in place before the layout asks for them.
    for (auto image = images.cbegin(); image != images.cend(); ++image)
        document->addResource(QTextDocument::ImageResource, QUrl {image.key()}, image.value());
    layOutWithGrids(*document);
    return document;
}

void print(const QTextDocument &document, QPagedPaintDevice &device)
{
    device.setPageLayout(A4NoMargins);
    document.print(&device);
}

void writePdf(const QTextDocument &document, const QString &path, const PrintProgress &progress)
{
    auto *parts = dynamic_cast<ReportLayout *>(document.documentLayout());
    if (parts)
        parts->setPrintProgress(progress);
    const auto forget = qScopeGuard([parts] {
        if (parts)
            parts->setPrintProgress({});
    });
    Files::AtomicFile file(path);
    {
        QPdfWriter writer(&file.file());
        writer.setCreator(u"Ocumara"_s);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setResolution(300);
        print(document, writer);
    }
    if (!file.file().flush())
        throw AppError(Files::AtomicFile::writeFailedMessage(path, Files::AtomicFile::failureReason(file.file())));
    file.commit();
}

QString defaultPdfName(Report report, const QString &unitCode, const QString &cid)
{
    Export::checkUnitCode(unitCode);
    const ReportInfo &info = reportInfo(report);
    QString name = QFileInfo(info.templateName).completeBaseName() + u'_' + unitCode;
    if (info.needsVisit) {
        if (!Export::unitCodeFitsFileName(cid))
            throw AppError(QCoreApplication::translate(
                "ReportDocument", "The citizen ID '%1' cannot be part of a file name; no file was written.")
                               .arg(cid));
        name += u'_' + cid;
    }
    return name + u".pdf"_s;
}

} // namespace Reports
