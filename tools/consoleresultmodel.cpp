// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/consoleresultmodel.h"

#include "widgets/gridtext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// enum_field_types of the server: TINY and BIT.
constexpr int NativeTiny = 1;
constexpr int NativeBit = 16;

// Folds the bytes into one number, most significant first, the same order in which setCellText()
// writes them: bytes 01 02 give 1 * 256 + 2 = "258", and no bytes at all give "0".
QString bitNumber(QByteArrayView bytes)
{
    quint64 value = 0;
    // The cast to unsigned char matters where char is signed: a byte of 0xFF would otherwise widen
    // to a negative number and set all the upper bits of value.
    for (const char byte : bytes)
        value = (value << 8) | static_cast<unsigned char>(byte);
    return QString::number(value);
}

} // namespace

ConsoleResultModel::ConsoleResultModel(QObject *parent)
    : QAbstractTableModel {parent}
{
}

// Edits are keyed by row and column, so they go in the same reset as the result they belong to;
// kept, they would land on unrelated cells of the new one. The reset also makes attached views
// drop their indexes and current cell.
void ConsoleResultModel::setResult(const Db::ResultSet &result)
{
    beginResetModel();
    m_result = result;
    m_edits.clear();
    endResetModel();
}

// Without edits the held result is returned as it is; otherwise a new one is built from
// cellBytes(), which puts an edit before the held value.
Db::ResultSet ConsoleResultModel::editedResult() const
{
    if (m_edits.isEmpty())
        return m_result;
    Db::ResultSet::Builder builder(m_result.columns(), m_result.encoding());
    // The builder is told no positions: cells go in row by row, left to right, so each cell must
    // add exactly one entry or those after it would shift.
    for (qsizetype row = 0; row < m_result.rowCount(); ++row) {
        for (int column = 0; column < m_result.columnCount(); ++column) {
            const std::optional<QByteArray> bytes = cellBytes(int(row), column);
            if (bytes)
                builder.addCell(bytes->constData(), std::size_t(bytes->size()));
            else
                builder.addNull();
        }
    }
    return builder.finish();
}

// Two kinds of "nothing" are kept apart here: a key missing from m_edits means the cell was not
// edited, while a key holding nullopt means it was edited to NULL.
std::optional<QByteArrayView> ConsoleResultModel::cellView(int row, int column) const
{
    const auto edit = m_edits.constFind(key(row, column));
    if (edit != m_edits.constEnd())
        return edit->has_value() ? std::optional<QByteArrayView>(**edit) : std::nullopt;
    if (m_result.isNull(row, column))
        return std::nullopt;
    return m_result.raw(row, column);
}

std::optional<QByteArray> ConsoleResultModel::cellBytes(int row, int column) const
{
    const auto edit = m_edits.constFind(key(row, column));
    if (edit != m_edits.constEnd())
        return *edit;
    if (m_result.isNull(row, column))
        return std::nullopt;
    return m_result.raw(row, column).toByteArray();
}

QString ConsoleResultModel::cellText(int row, int column) const
{
    const std::optional<QByteArray> bytes = cellBytes(row, column);
    if (!bytes)
        return {};
    // BIT bytes are a binary number, not characters, so they must not go through the text decoder.
    if (field(column).type == Db::FieldType::Bit)
        return bitNumber(*bytes);
    return Db::decodeText(*bytes, m_result.encoding());
}

void ConsoleResultModel::setCellText(int row, int column, const QString &text)
{
    if (field(column).type == Db::FieldType::Bit) {
        // The server sends a BIT value as its bytes, most significant first.
        const quint64 value = text.toULongLong();
        // Bits are rounded up to whole bytes: BIT(10) takes (10 + 7) / 8 = 2 bytes. The minimum of
        // 1 keeps a field of size 0 from giving an empty value.
        const int bytes = int(qMax<qint64>(1, (field(column).size + 7) / 8));
        QByteArray raw(bytes, '\0');
        // Fills from the last byte back, so 258 in two bytes becomes 01 02. Stopping at 8 keeps
        // the shift below 64 bits, beyond which it is undefined; further leading bytes stay zero.
        for (int i = 0; i < bytes && i < 8; ++i)
            raw[bytes - 1 - i] = char((value >> (8 * i)) & 0xFF);
        setCellBytes(row, column, raw);
        return;
    }
    setCellBytes(row, column, Db::encodeText(text, m_result.encoding()));
}

void ConsoleResultModel::setCellBytes(int row, int column, const std::optional<QByteArray> &bytes)
{
    // Writing the value a cell already has records no edit, so isEdited() stays false when an
    // editor is closed without a change. NULL and an empty value compare as different.
    if (cellBytes(row, column) == bytes)
        return;
    m_edits.insert(key(row, column), bytes);
    const QModelIndex at = index(row, column);
    // No roles are named, so views refresh them all: a new value can turn a cell from check box to
    // text or back.
    emit dataChanged(at, at);
}

// Looks at the declaration only. The native type is needed because the general integer types also
// cover wider columns, which must stay plain numbers.
bool ConsoleResultModel::isCheckColumn(const Db::Column &field)
{
    if (field.type == Db::FieldType::Bit)
        return field.size == 1;
    return (field.type == Db::FieldType::Integer || field.type == Db::FieldType::UnsignedInteger)
        && field.nativeType == NativeTiny && field.size == 1;
}

// Decided cell by cell: in a TINYINT(1) column a cell holding 2 is shown and edited as text while
// its neighbours holding 0 or 1 stay check boxes.
bool ConsoleResultModel::isCheckCell(int row, int column) const
{
    if (!isCheckColumn(field(column)))
        return false;
    const std::optional<QByteArray> bytes = cellBytes(row, column);
    if (!bytes)
        return true;
    const QString text = cellText(row, column);
    return text == u"0"_s || text == u"1"_s;
}

int ConsoleResultModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent gets 0; anything else would make it look like a
    // tree.
    return parent.isValid() ? 0 : int(m_result.rowCount());
}

int ConsoleResultModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_result.columnCount();
}

QVariant ConsoleResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const Db::Column &f = field(column);
    switch (role) {
    case Qt::DisplayRole: {
        // The check box stands for the value, so no text is drawn beside it.
        if (isCheckCell(row, column))
            return {};
        // Views of the held bytes: a long cell is neither copied nor decoded whole to be shown.
        const std::optional<QByteArrayView> bytes = cellView(row, column);
        if (!bytes)
            return QString();
        if (f.type == Db::FieldType::Binary)
            return u"(BLOB %1 bytes)"_s.arg(QLocale::c().toString(bytes->size()));
        if (f.type == Db::FieldType::Bit)
            return bitNumber(*bytes);
        return gridText(*bytes, m_result.encoding());
    }
    case Qt::EditRole:
        return cellText(row, column);
    case Qt::CheckStateRole:
        if (!isCheckCell(row, column))
            return {};
        // NULL has empty text and so shows as unchecked, like 0.
        return cellText(row, column) == u"1"_s ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        switch (f.type) {
        case Db::FieldType::Integer:
        case Db::FieldType::UnsignedInteger:
        case Db::FieldType::Decimal:
        case Db::FieldType::Float:
        case Db::FieldType::Year:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

bool ConsoleResultModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole) {
        if (!isCheckCell(index.row(), index.column()))
            return false;
        // A partly checked state counts as unchecked. Toggling writes 0 or 1, so a NULL cell
        // leaves NULL with its first toggle.
        const bool checked = value.toInt() == Qt::Checked;
        setCellText(index.row(), index.column(), checked ? u"1"_s : u"0"_s);
        return true;
    }
    // Binary cells take no text: the grid shows just their size, and typed text would replace the
    // bytes.
    if (role != Qt::EditRole || field(index.column()).type == Db::FieldType::Binary)
        return false;
    setCellText(index.row(), index.column(), value.toString());
    return true;
}

QVariant ConsoleResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_result.columnCount() ? m_result.columns()[section].name : QString();
    // Rows are numbered from 1 for the reader, while model rows start at 0.
    return section + 1;
}

Qt::ItemFlags ConsoleResultModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Check cells are not made editable, so they change through Qt::CheckStateRole and no text
    // editor opens over the box.
    if (isCheckCell(index.row(), index.column()))
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}
