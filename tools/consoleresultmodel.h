// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>

#include <optional>

/// The SQL console's result as the grid shows it: one column per field, in field order, each cell
/// the server's text. Cells may be edited; an edit is kept beside the held result (never sent to
/// the database) and is part of what editedResult() gives. Two-state check-box columns (TINYINT(1),
/// BIT(1)) show 0, 1 and NULL as a check box and any other value as text. The grid shows a long
/// text as gridText() does (one line, its start); the editor gets the whole value (Qt::EditRole).
class ConsoleResultModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleResultModel)

public:
    explicit ConsoleResultModel(QObject *parent = nullptr);

    /// Shows result, dropping every edit.
    void setResult(const Db::ResultSet &result);
    const Db::ResultSet &result() const { return m_result; }
    /// The result with the edits made in the grid.
    Db::ResultSet editedResult() const;
    bool isEdited() const { return !m_edits.isEmpty(); }

    const Db::Column &field(int column) const { return m_result.columns()[column]; }
    /// The cell's bytes as the server sent them (or as edited); nullopt for NULL.
    std::optional<QByteArray> cellBytes(int row, int column) const;
    /// The cell's text in the server's form; empty for NULL. A BIT cell gives its number.
    QString cellText(int row, int column) const;
    /// Replaces a cell's value by text in the server's form (encoded as the result's cells are).
    void setCellText(int row, int column, const QString &text);
    /// True for a column shown as a two-state check box.
    static bool isCheckColumn(const Db::Column &field);
    /// True when the cell is shown as a check box (its value is NULL, 0 or 1).
    bool isCheckCell(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    void setCellBytes(int row, int column, const std::optional<QByteArray> &bytes);
    /// cellBytes() without a copy; valid until the next edit or result.
    std::optional<QByteArrayView> cellView(int row, int column) const;

    Db::ResultSet m_result;
    QHash<quint64, std::optional<QByteArray>> m_edits;
};
