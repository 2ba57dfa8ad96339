// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

namespace Export {

/// How a value is shown in a workbook cell; each kind has its own cell format.
enum class CellKind { Empty, Number, Date, DateTime, Time, Text };

/// One workbook cell as both workbook formats write it: a number (dates as days since
/// 1899-12-30, times as a fraction of a day) or a text of at most WorkbookWriter::MaxCellText
/// characters.
struct WorkbookCell
{
    CellKind kind = CellKind::Empty;
    double number = 0;
    QString text;

    static WorkbookCell fromVariant(const QVariant &value);
};

} // namespace Export
