// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"

#include <QStyledItemDelegate>

class ConsoleResultModel;

/// The editor a console grid cell gets.
enum class CellEditor { Text, Memo, Integer, Unsigned, CheckBox, Currency, Decimal, Date, Time, DateTime, Picture };

/// The editor for a field's type: text for strings, memo for long text, whole numbers of every
/// width (signed or unsigned 64-bit), a check box for TINYINT(1) and BIT(1), currency for floating
/// point, exact decimal text for DECIMAL, date, time and date-time editors, and a picture popup for
/// binary large objects.
CellEditor editorForField(const Db::Column &field);

/// The editor for one cell: the field's editor, or the text editor for a value that editor cannot
/// hold (a zero date, a TIME outside one day, a check-box column holding another number, a NULL
/// date or time, fractions of a second finer than milliseconds).
CellEditor editorForCell(const ConsoleResultModel &model, int row, int column);

/// Creates the console grid's cell editors (see editorForCell). An editor writes back only what
/// the user changed: opening and closing one leaves the value as it was. A value the editor does
/// not accept (a number out of range, say) is not written.
class ConsoleCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConsoleCellDelegate)

public:
    explicit ConsoleCellDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(
        QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
