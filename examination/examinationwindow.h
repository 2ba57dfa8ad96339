// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/reports/reportquery.h"
#include "datasets/datasetwindow.h"
#include "datasets/datasetwindows.h"

#include <functional>

class QAction;
class ReportPreview;

/// The pupil examination list of a back end: the data-set window with a label before its date range,
/// fixed column widths, the focus left where it was after a check, its rows coloured by the grade of
/// the pupil's uncorrected visual acuity (the worse eye's) and a context menu on the grid. The check
/// runs the list and the export query in one wait; the text export writes the export query's rows.
class ExaminationWindow : public DataSetWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExaminationWindow)

public:
    ExaminationWindow(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent = nullptr);

    /// The grid's context-menu command that saves the grid as a workbook ("Excel1").
    QAction *excelAction() const { return m_excel; }
    /// The grid's context-menu command that prints a report (N1, N2, N4).
    QAction *reportAction(Reports::Report report) const;

    /// Shows a report's preview; by default it runs the dialog modally. Tests look at the preview
    /// instead.
    std::function<void(ReportPreview &preview)> showPreview;

public slots:
    /// Saves the grid as the context menu's workbook, named after the current row's unit code.
    void exportGridMenuWorkbook();
    /// Prints a report: runs its print query (for the letter and the referral, on the visit of the
    /// grid's current row) with the pickers and dates as they stand, renders the report's template
    /// over the rows and opens the preview. Shows what fails; no preview then.
    void printReport(Reports::Report report);

protected:
    void sizeColumns() override;
    void focusAfterCheck() override;
    void afterCheck() override;
    void addGridActions(QMenu *menu) override;
    QVariant rowBackground(qsizetype resultRow) const override;
    /// The report commands, placed above the workbook command with a separator between them.
    virtual void addReportActions(QMenu *menu);

private:
    QAction *m_excel;
    QList<QAction *> m_reports;
    int m_rightColumn = -1;
    int m_leftColumn = -1;
};

/// The pupils of one school class examined at the unit, HOSxP.
class TFrm_Eye_Examination_for_pcu final : public ExaminationWindow
{
    Q_OBJECT

public:
    explicit TFrm_Eye_Examination_for_pcu(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The pupils of one school class examined at the unit, JHCIS.
class TFrm_Jhcis_Eye_Examination_for_pcu final : public ExaminationWindow
{
    Q_OBJECT

public:
    explicit TFrm_Jhcis_Eye_Examination_for_pcu(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The twin windows of the pupil examination list.
const QList<TwinWindow> &examinationTwinWindows();
