// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/check/datacheck.h"

#include <QWidget>

#include <functional>

class DataSetWindow;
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

    /// Asks where to save the findings' workbook, suggesting suggestedPath; empty when cancelled.
    /// A file dialog by default.
    std::function<QString(const QString &suggestedPath)> chooseSaveFile;

    QTableView *grid() const { return m_grid; }

public slots:
    void exportWorkbook();

signals:
    /// row: the finding's row number (from 1, in the order of the rows checked).
    void rowActivated(qint64 row);

private:
    class Model;
    Model *m_model;
    QSortFilterProxyModel *m_proxy;
    QTableView *m_grid;
    QLabel *m_summary;
};

/// Runs the data check over the rows of the window's last check (the rows its first text export
/// writes; the grid's rows, warnings only, when it has none) behind the wait indicator, and opens
/// the findings; double-clicking one selects its row in the window's grid.
void showDataCheck(DataSetWindow *window);
