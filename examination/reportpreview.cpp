// SPDX-License-Identifier: GPL-3.0-or-later
#include "examination/reportpreview.h"

#include "core/config/usersettings.h"
#include "reports/reportdocument.h"
#include "widgets/waithelper.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolBar>

using namespace Qt::StringLiterals;

ReportPreview::ReportPreview(std::unique_ptr<QTextDocument> document, Reports::Report report, const QString &unitCode,
    const QString &cid, QWidget *parent)
    : ReportPreview {std::move(document),
        QString(Reports::reportInfo(report).caption).remove(u'&').remove(QChar(0x200B)),
        [report, unitCode, cid] { return Reports::defaultPdfName(report, unitCode, cid); }, parent}
{
}

ReportPreview::ReportPreview(std::unique_ptr<QTextDocument> document, const QString &title,
    std::function<QString()> proposedName, QWidget *parent)
    : QPrintPreviewDialog {parent}
    , m_document {std::move(document)}
    , m_proposedName {std::move(proposedName)}
    , m_saveFolder {UserSettings::saveDialogFolder()}
    , m_savePdf {new QAction {u"บันทึกเป็น PDF"_s, this}}
{
    setObjectName(u"ReportPreview"_s);
    // The report's pages are laid out for A4 portrait without margins.
    printer()->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    setWindowTitle(title);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_preview = findChild<QPrintPreviewWidget *>();
    connect(this, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter *printer) { Reports::print(*m_document, *printer); });
    m_savePdf->setObjectName(u"SavePdf"_s);
    connect(m_savePdf, &QAction::triggered, this, &ReportPreview::savePdf);
    if (auto *toolBar = findChild<QToolBar *>()) {
        toolBar->addSeparator();
        toolBar->addAction(m_savePdf);
    }
    chooseFile = [this](const FileRequest &request) { return fileDialog(this, request); };
}

// Defined here because destroying the unique_ptr needs the complete QTextDocument, which the
// header only declares.
ReportPreview::~ReportPreview() = default;

void ReportPreview::setVisible(bool visible)
{
    QPrintPreviewDialog::setVisible(visible);
    if (visible)
        openAtReportZoom();
}

void ReportPreview::openAtReportZoom()
{
    if (!m_preview)
        return;
    // The dialog fits the page into its first, small size when shown. The zoom goes in through the
    // dialog's own zoom box, so that the box shows it and the fit buttons let go; a zoom set on the
    // preview widget alone leaves the box at the fitted size.
    auto *zoomBox = findChild<QComboBox *>();
    if (zoomBox && zoomBox->isEditable()) {
        zoomBox->lineEdit()->setText(QString::number(Zoom * 100) + u'%');
        emit zoomBox->lineEdit()->editingFinished();
    }
    if (m_preview->zoomMode() != QPrintPreviewWidget::CustomZoom || !qFuzzyCompare(m_preview->zoomFactor(), Zoom)) {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(Zoom);
    }
    // Zooming keeps the view's centre, the middle of the first page; the report opens at its top.
    if (auto *view = m_preview->findChild<QGraphicsView *>())
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
}

QString ReportPreview::proposedPdfName() const
{
    return m_proposedName();
}

void ReportPreview::savePdf()
{
    const std::optional<QString> name = Wait::attemptHere([this] { return proposedPdfName(); });
    if (!name)
        return;
    const QString path = chooseFile ? chooseFile({.kind = FileRequest::Kind::Save,
                             .caption = m_savePdf->text(),
                             .start = QDir {m_saveFolder}.filePath(*name),
                             .filter = u"PDF (*.pdf)"_s})
                                    : QString();
    if (path.isEmpty())
        return;
    if (Wait::attempt(this, [this, &path] { Reports::writePdf(*m_document, path); }))
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}
