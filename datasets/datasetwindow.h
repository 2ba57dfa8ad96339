// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/db/resultset.h"

#include <QDate>
#include <QWidget>

#include <functional>

class DateRangeBar;
class ExportBar;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class ResultTableModel;
class SchoolPickers;
class TitleStrip;

/// The window of one data set, built from its definition: the title strip with the check command
/// (and a date range when the data set has one), the grid of the rows the check found, and the
/// bar of exports. The grid queries through the database module's MyConnection1.
class DataSetWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSetWindow)

public:
    explicit DataSetWindow(const DataSets::DataSetDefinition &definition, QWidget *parent = nullptr);
    ~DataSetWindow() override;

    const DataSets::DataSetDefinition &definition() const { return m_definition; }
    /// The rows of the last successful check.
    const Db::ResultSet &result() const { return m_result; }
    /// True once a check has succeeded, until the next check starts.
    bool hasResult() const { return m_hasResult; }
    /// The result rows in the grid's order, top to bottom.
    QList<qsizetype> gridOrder() const;
    /// The school pickers, when the data set has them.
    SchoolPickers *pickers() const { return m_pickers; }

    /// Asks where to save a workbook, suggesting suggestedName; empty when cancelled. A file
    /// dialog by default.
    std::function<QString(const QString &suggestedName, Export::WorkbookFormat format)> chooseSaveFile;
    /// Asks for the export folder, starting at current; empty when cancelled. A folder dialog by
    /// default.
    std::function<QString(const QString &current)> chooseFolder;

public slots:
    void runCheck();
    void exportText(int index);
    void exportWorkbook();
    void closeWindow();
    /// Shows the data set's query-text file in the viewer.
    void showQueryText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString buildSql(const QDate &from, const QDate &to, const QMap<QString, QString> &keys) const;
    QMap<QString, QString> pickerKeys() const;
    void pickFolder();

    DataSets::DataSetDefinition m_definition;
    Db::ResultSet m_result;
    bool m_hasResult = false;
    bool m_shownBefore = false;

    TitleStrip *m_title;
    DateRangeBar *m_dates = nullptr;
    SchoolPickers *m_pickers = nullptr;
    QPushButton *m_check;
    ResultTableModel *m_model;
    QSortFilterProxyModel *m_proxy;
    QTableView *m_grid;
    ExportBar *m_exports;
};
