// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/check/datacheck.h"
#include "core/datasets/datasetdefinition.h"
#include "core/db/resultset.h"
#include "widgets/filechooser.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

/// The findings of a data check: a grid (row, cid, name, column, value, finding) with its own
/// sorting, a summary line, and an Excel export of the findings. Double-clicking a finding asks for
/// its row (rowActivated).
class FindingsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindingsWindow)

public:
    FindingsWindow(QList<Check::Finding> findings, const Check::Summary &summary, QWidget *parent = nullptr);
    ~FindingsWindow() override;

    /// The summary line: rows checked, rows that would stop the export, warnings.
    static QString summaryText(const Check::Summary &summary);

    /// Asks where to save the findings' workbook (Save, proposing data_check.xls in saveFolder());
    /// empty when cancelled. The file dialog by default.
    FileChooser chooseFile;
    /// The folder the save dialog opens in; by default where a window without an export folder
    /// box saves (UserSettings::saveDialogFolder()). The data check gives its data-set window's.
    std::function<QString()> saveFolder;

    QTableView *grid() const { return m_grid; }

public slots:
    void exportWorkbook();

signals:
    /// row: the finding's row number (from 1, in the order of the rows checked).
    void rowActivated(qint64 row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    Model *m_model;
    QSortFilterProxyModel *m_proxy;
    QTableView *m_grid;
    QLabel *m_summary;
    bool m_placed = false;
};

/// Runs the data check over the rows of a data-set window's last check that its first text export
/// writes (list, the grid's rows, or exported, its own query's; the grid's rows, warnings only, when
/// it has no text export) behind the wait indicator, and opens the findings as a window of parent.
/// Double-clicking a finding hands selectListRow the row of list it stands for (-1 for none);
/// saveFolder gives the folder the findings' save dialog opens in (the data-set window's).
void showDataCheck(QWidget *parent, const DataSets::DataSetDefinition &definition, const Db::ResultSet &list,
    const Db::ResultSet &exported, const std::function<void(qsizetype listRow)> &selectListRow,
    const std::function<QString()> &saveFolder = {});
