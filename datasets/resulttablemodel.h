// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datasetdefinition.h"
#include "core/db/resultset.h"

#include <QAbstractTableModel>

#include <functional>

/// Shows a held query result in a grid as a data set's definition describes it: column 0 is the
/// row-number column (the row's place in the result, from 1), then the definition's columns with
/// their captions. SortRole gives each cell's value in its own type, for sorting. A picture-list
/// cell shows its value's description with a small picture (Qt::DecorationRole); PictureRole says
/// which picture that is.
class ResultTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultTableModel)

public:
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int PictureRole = Qt::UserRole + 2; ///< a DataSets::Picture, as int

    explicit ResultTableModel(const DataSets::DataSetDefinition &definition, QObject *parent = nullptr);

    const Db::ResultSet &result() const { return m_result; }
    /// Replaces the rows shown; an empty ResultSet empties the grid.
    void setResult(const Db::ResultSet &result);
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
    QString displayText(int row, int column) const;
    /// The picture-list entry of a cell's value, or nullptr for other columns and other values.
    const DataSets::PictureItem *pictureItem(int row, int column) const;

    DataSets::DataSetDefinition m_definition;
    Db::ResultSet m_result;
    std::function<QVariant(qsizetype)> m_background;
    QList<int> m_sourceColumns; ///< result column of each definition column, -1 when missing
};
