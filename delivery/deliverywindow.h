// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datetext.h"
#include "core/delivery/monthdelivery.h"
#include "widgets/filechooser.h"

#include <QWidget>

#include <functional>
#include <optional>

class DateRangeBar;
class FolderBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class ReportPreview;
class THOSxPDM;

/// The month's delivery ("ส่งข้อมูลประจำเดือน") of one back end: a date range (the previous calendar
/// month when it opens), the folder the files go to and one command, which plans the delivery (the
/// schools and classes with examinations in the period), reads, checks and writes every data set the
/// programme collects (Delivery::runDelivery) behind the wait indicator, with the data set and its
/// rows so far on the window's progress line. A finding that would stop an export stops the whole
/// delivery before anything is written; the findings are offered as in the data-set windows. Then the
/// window shows the files (file, rows, findings, size) and the summary: each table's numbers beside
/// its chart, printable, saved as PDF and as a workbook. The queries run on the module's MyConnection1.
class DeliveryWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryWindow)

public:
    DeliveryWindow(THOSxPDM &module, Backend backend, QWidget *parent = nullptr);
    ~DeliveryWindow() override;

    Backend backend() const { return m_backend; }
    /// The last delivery's outcome (written or stopped by a finding); none before the first and after
    /// one that failed or was cancelled.
    const std::optional<Delivery::Result> &result() const { return m_result; }

    /// Asks for the delivery folder, and where to save the summary (a PDF or a workbook); the file
    /// dialog by default.
    FileChooser chooseFile;
    /// Shows the summary's print preview; by default modally.
    std::function<void(ReportPreview &preview)> showPreview;

public slots:
    /// Plans, reads, checks and writes the month's files for the range and folder as they stand.
    void deliver();
    /// Opens the findings of the result table's current item (of the first item with findings when
    /// none is current).
    void showFindings();
    /// The summary's print preview.
    void printSummary();
    /// Saves the summary as a PDF file.
    void saveSummaryPdf();
    /// Saves the summary as a workbook, one sheet per table.
    void saveSummaryWorkbook();
    void closeWindow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// True when both dates are given; otherwise says what is missing and puts the focus there.
    bool datesAreUsable();
    void clearResult();
    void showResult();
    void showProgress();
    void fillFileTable();
    void fillSummaryTabs();
    /// The plan item of the file table's row, -1 for none.
    int itemOfRow(int row) const;

    THOSxPDM &m_module;
    Backend m_backend;
    DateText::Era m_era;
    bool m_shownBefore = false;
    std::optional<Delivery::Result> m_result;
    /// The plan item each row of the file table stands for.
    QList<int> m_rowItems;

    DateRangeBar *m_dates;
    FolderBox *m_folder;
    QPushButton *m_deliver;
    QLabel *m_progressText;
    QProgressBar *m_progress;
    QTabWidget *m_tabs;
    QTableWidget *m_files;
    QPushButton *m_findings;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QPushButton *m_workbook;

    struct Running;
    Running *m_running = nullptr;
};

/// The month's delivery of HOSxP.
class TFrm_Delivery final : public DeliveryWindow
{
    Q_OBJECT

public:
    explicit TFrm_Delivery(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The month's delivery of JHCIS.
class TFrm_DeliveryJ final : public DeliveryWindow
{
    Q_OBJECT

public:
    explicit TFrm_DeliveryJ(THOSxPDM &module, QWidget *parent = nullptr);
};
