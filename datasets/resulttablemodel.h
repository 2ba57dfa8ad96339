// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/datasets/datetext.h"
#include "core/db/resultset.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

/// Shows a held query result in a grid as a data set's definition describes it: column 0 is the
/// row-number column (the row's place in the result, from 1), then the definition's columns with
/// their captions. The model sorts itself (sort()): the grid's rows are then the result's rows in
/// another order, and resultRow() / gridRow() translate. SortRole gives each cell's value in its
/// own type. The grid shows a long value as gridText() does (one line, its start); the tooltip
/// shows it whole. A picture-list
/// cell shows its value's description with a small picture (Qt::DecorationRole); PictureRole says
/// which picture that is. Date and date-time values show dd/MM/yyyy (HH:mm:ss) with the year of the
/// model's era, as do day/month/year texts of columns that sort as dates; they sort by the date.
class ResultTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultTableModel)

public:
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int PictureRole = Qt::UserRole + 2; ///< a DataSets::Picture, as int

    explicit ResultTableModel(
        const DataSets::DataSetDefinition &definition, DateText::Era era, QObject *parent = nullptr);

    DateText::Era era() const { return m_era; }

    const Db::ResultSet &result() const { return m_result; }
    /// Replaces the rows shown, in result order; an empty ResultSet empties the grid.
    void setResult(const Db::ResultSet &result);
    /// Orders the rows by a column: the row-number column gives result order, the others sort as
    /// DataSets::sortedRows says. Rows keep their row number; persistent indexes follow their row.
    /// -1 gives result order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    /// The result row shown at grid row row.
    qsizetype resultRow(int row) const { return m_order.empty() ? row : m_order[std::size_t(row)]; }
    /// The grid row that shows result row row.
    int gridRow(qsizetype row) const { return m_order.empty() ? int(row) : m_gridRows[std::size_t(row)]; }
    /// Gives each result row's background (Qt::BackgroundRole); an invalid value keeps the grid's.
    void setRowBackground(std::function<QVariant(qsizetype row)> background) { m_background = std::move(background); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// value written through mask, where each "0" takes the next character of the value and any
    /// other character stands as it is; characters beyond the mask follow at the end.
    static QString applyMask(const QString &mask, const QString &value);

private:
    /// The cell's whole text, as the tooltip shows it.
    QString displayText(int row, int column) const;
    /// What the grid shows of it (gridText()).
    QString shownText(int row, int column) const;
    /// The picture-list entry of a cell's value, or nullptr for other columns and other values.
    const DataSets::PictureItem *pictureItem(int row, int column) const;

    /// A date or date-time cell of a plain column as the era writes it, also a day/month/year text
    /// of a column whose every value is one; a null QString for other values, and for a zero or
    /// impossible date, which keeps the server's text.
    QString eraText(int row, int source) const;

    DataSets::DataSetDefinition m_definition;
    DateText::Era m_era;
    Db::ResultSet m_result;
    std::function<QVariant(qsizetype)> m_background;
    QList<int> m_sourceColumns; ///< result column of each definition column, -1 when missing
    QList<bool> m_dateTextColumns; ///< by result column: a text column of day/month/year dates
    std::vector<qsizetype> m_order; ///< result row of each grid row; empty for result order
    std::vector<int> m_gridRows; ///< grid row of each result row, while m_order is not empty
};
