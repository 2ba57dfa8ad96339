// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/workbookcell.h"

#include "core/export/workbookwriter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace Export {

namespace {

// Day zero of the workbook calendar (the 1900 date system as Excel counts it from March 1900 on).
const QDate dayZero {1899, 12, 30};
// A double, so that dividing whole milliseconds by it keeps the fraction: 18:00 is 64,800,000 ms
// and gives 0.75.
constexpr double msecsPerDay = 86400000.0;

WorkbookCell numberCell(CellKind kind, double value)
{
    WorkbookCell cell;
    cell.kind = kind;
    cell.number = value;
    return cell;
}

WorkbookCell textCell(QString value)
{
    WorkbookCell cell;
    cell.kind = CellKind::Text;
    // Length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    if (value.size() > WorkbookWriter::MaxCellText) {
        // never end on the first half of a surrogate pair
        qsizetype size = WorkbookWriter::MaxCellText;
        // If the last unit kept would be a high surrogate, the text is cut to 32,766 units
        // instead.
        if (value.at(size - 1).isHighSurrogate())
            --size;
        value.truncate(size);
    }
    cell.text = std::move(value);
    return cell;
}

} // namespace

WorkbookCell WorkbookCell::fromVariant(const QVariant &value)
{
    // Tested before the type, because a typed null would otherwise convert to 0 or to empty text.
    if (!value.isValid() || value.isNull())
        return {};
    // The stored type decides, not the content: a string "00123" stays text and keeps its zeros.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return numberCell(CellKind::Number, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
        return numberCell(CellKind::Number, double(value.toLongLong()));
    // Kept apart from the signed types, since values above their range would turn negative.
    case QMetaType::ULongLong:
        return numberCell(CellKind::Number, double(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return numberCell(CellKind::Number, value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return {};
        // Counts whole days from day zero, so 1900-03-01 becomes 61.
        return numberCell(CellKind::Date, double(dayZero.daysTo(date)));
    }
    case QMetaType::QDateTime: {
        // the wall-clock date and time as the value holds them, without a time-zone shift
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return {};
        // The date gives the whole part and the time the fraction: 2024-01-01 06:00 becomes
        // 45292.25.
        return numberCell(CellKind::DateTime,
            double(dayZero.daysTo(dateTime.date())) + dateTime.time().msecsSinceStartOfDay() / msecsPerDay);
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        if (!time.isValid())
            return {};
        return numberCell(CellKind::Time, time.msecsSinceStartOfDay() / msecsPerDay);
    }
    case QMetaType::QByteArray:
        // Latin-1 maps each byte to one character, so no byte sequence can fail to decode.
        return textCell(QString::fromLatin1(value.toByteArray()));
    default:
        return textCell(value.toString());
    }
}

} // namespace Export
