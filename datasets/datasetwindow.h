// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datasetquery.h"
#include "core/datasets/datetext.h"
#include "core/db/resultset.h"
#include "widgets/filechooser.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

#include <functional>

class DateRangeBar;
class ExportBar;
class QMenu;
class QPushButton;
class QTableView;
class ResultTableModel;
class SchoolPickers;
class THOSxPDM;
class TitleStrip;

/// The window of one data set, built from its definition: the title strip with the check command
/// (and a date range or school pickers when the data set has them), the grid of the rows the check
/// found, and the bar of exports. The list query runs on the database module's MyConnection1, a
/// data set's own export query on MyConnection2; the module is the one the window is opened with.
///
/// Windows that show more extend it through the protected hooks: sizeColumns() and
/// focusAfterCheck() for what a check leaves, afterCheck(), addGridActions() for the grid's
/// context menu, and rowBackground() for colouring rows.
class DataSetWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSetWindow)

public:
    DataSetWindow(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent = nullptr);
    ~DataSetWindow() override;

    const DataSets::DataSetDefinition &definition() const { return m_definition; }
    /// The rows of the last successful check (the list query's).
    const Db::ResultSet &result() const { return m_result; }
    /// The rows of a query role from the last successful check; empty for a role the data set
    /// does not name.
    const Db::ResultSet &result(DataSets::QueryRole role) const;
    /// True once a check has succeeded, until the next check starts.
    bool hasResult() const { return m_hasResult; }
    /// The result rows in the grid's order, top to bottom.
    QList<qsizetype> gridOrder() const;
    /// The result row of the grid's current row (through the sort); -1 when there is none.
    qsizetype currentResultRow() const;
    /// Makes a result row (of the list query) the grid's current and selected row; nothing for -1.
    void selectResultRow(qsizetype row);
    /// The school pickers, when the data set has them.
    SchoolPickers *pickers() const { return m_pickers; }
    /// What the date range and pickers hold now.
    DataSets::Filters filters() const;

    /// The folder the window's save dialogs open in (its own and those of the windows it opens: the
    /// findings, a report's preview): the export folder box when the window has one and it names a
    /// folder, else the folder the user last saved to, else where a new export folder box starts.
    QString saveFolder() const;

    /// Asks where to save a workbook (Save, proposing its name in saveFolder(), with the format's
    /// filter and extension, an existing file replaced without asking) and for the export folder
    /// (Folder, starting at the folder box); empty when cancelled. The file dialog by default.
    FileChooser chooseFile;

public slots:
    /// Runs the data set's queries with the filters as they stand and shows the rows, the first row
    /// current; a check that fails or is cancelled leaves the grid and the count empty.
    void runCheck();
    void exportText(int index);
    /// Saves the grid as the definition's workbook, named after the current row's unit code.
    void exportWorkbook();
    /// The data check of the last check's rows, in a findings window.
    void checkQuality();
    void closeWindow();
    /// Shows the data set's query-text file in the viewer.
    void showQueryText();

protected:
    void showEvent(QShowEvent *event) override;

    /// Sizes the grid's columns after a successful check: each column to its caption and the values
    /// of the first screenful of rows, up to a limit. A window that fixes its widths keeps them here.
    virtual void sizeColumns();
    /// Puts the keyboard focus where the user goes next after a successful check: the from-date of
    /// a window with a date range.
    virtual void focusAfterCheck();
    /// Called after a successful check, with the results in place and the count shown.
    virtual void afterCheck() { }
    /// Adds a subclass's commands to the grid's context menu; the menu shows only when it has any.
    virtual void addGridActions(QMenu *menu) { Q_UNUSED(menu) }
    /// The background of a result row in the grid (a QBrush or QColor); invalid for the default.
    virtual QVariant rowBackground(qsizetype resultRow) const
    {
        Q_UNUSED(resultRow)
        return {};
    }
    /// Saves rows as a workbook command proposes it: the name suggested from the current row's
    /// unit code, the grid's columns and order. Shows what fails.
    void saveWorkbook(const DataSets::Workbook &workbook);
    QTableView *grid() const { return m_grid; }
    /// Widens each grid column that is narrower than its caption to the caption's width.
    void fitColumnsToCaptions();
    /// Puts a label before the date range in the title strip; nothing without a date range.
    void labelDateRange(const QString &text);
    /// True when each date box holds a date or is empty; otherwise says which text is no date,
    /// puts the focus in its box and gives false.
    bool datesAreReadable();
    /// The database module the window reads.
    THOSxPDM &module() const { return m_module; }

private:
    /// Where the focus goes when the window opens: the from-date, else the first picker, else the
    /// check command.
    QWidget *firstField() const;
    void pickFolder();
    void showGridMenu(const QPoint &at);

    THOSxPDM &m_module;
    DataSets::DataSetDefinition m_definition;
    Db::ResultSet m_result;
    Db::ResultSet m_exportResult;
    bool m_hasResult = false;
    bool m_shownBefore = false;

    TitleStrip *m_title;
    DateText::Era m_era; ///< the era of the dates shown, as the user had chosen when the window opened
    DateRangeBar *m_dates = nullptr;
    SchoolPickers *m_pickers = nullptr;
    QPushButton *m_check;
    ResultTableModel *m_model;
    QTableView *m_grid;
    ExportBar *m_exports;
};
