// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reports/reportquery.h"
#include "widgets/filechooser.h"

#include <QPrintPreviewDialog>

#include <functional>
#include <memory>

class QAction;
class QPrintPreviewWidget;
class QTextDocument;

/// The preview of a printed report: the pages of a laid-out report on A4 without margins, shown
/// maximised at 144 %, printed from the dialog's own print command, with a command that saves the
/// pages as a PDF file ("บันทึกเป็น PDF").
class ReportPreview final : public QPrintPreviewDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreview)

public:
    /// The zoom the preview opens at.
    static constexpr qreal Zoom = 1.44;

    /// unitCode and, for the letter and the referral, the pupil's citizen ID name the proposed PDF
    /// file (Reports::defaultPdfName()).
    ReportPreview(std::unique_ptr<QTextDocument> document, Reports::Report report, const QString &unitCode,
        const QString &cid, QWidget *parent = nullptr);
    /// A preview of another laid-out document (the month's summary): title for the window, and the
    /// proposed PDF name, which may throw AppError (shown, and nothing saved).
    ReportPreview(std::unique_ptr<QTextDocument> document, const QString &title, std::function<QString()> proposedName,
        QWidget *parent = nullptr);
    ~ReportPreview() override;

    void setVisible(bool visible) override;

    const QTextDocument &document() const { return *m_document; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    QAction *savePdfAction() const { return m_savePdf; }
    /// The name the save command proposes.
    QString proposedPdfName() const;

    /// Asks where to save the PDF (Save, proposing the proposed name in saveFolder()); empty when
    /// cancelled. The file dialog by default.
    FileChooser chooseFile;

    /// The folder the save dialog opens in: by default where a window without an export folder box
    /// saves (UserSettings::saveDialogFolder()); the examination window gives its own.
    QString saveFolder() const { return m_saveFolder; }
    void setSaveFolder(const QString &folder) { m_saveFolder = folder; }

public slots:
    /// Asks for a file and writes the report there as PDF, atomically; shows what fails.
    void savePdf();

private:
    /// Sets the report's zoom, shown in the zoom box, with the first page's top in view.
    void openAtReportZoom();

    std::unique_ptr<QTextDocument> m_document;
    std::function<QString()> m_proposedName;
    QString m_saveFolder;
    QPrintPreviewWidget *m_preview = nullptr;
    QAction *m_savePdf;
};
