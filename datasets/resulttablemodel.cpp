// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/resulttablemodel.h"

#include "widgets/gridtext.h"

#include "core/datasets/rowsort.h"

#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The small pictures of picture-list cells, painted once: a green tick, and a red square with a
// white cross.
QIcon pictureIcon(DataSets::Picture picture)
{
    constexpr int Size = 16;
    // Built on the first call, not at program start, because a QPixmap needs the application
    // object to exist.
    static const QIcon tick = [] {
        QPixmap pixmap(Size, Size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x1e, 0x9e, 0x2e), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(3, 8.5);
        path.lineTo(6.5, 12);
        path.lineTo(13, 4);
        painter.drawPath(path);
        return QIcon(pixmap);
    }();
    static const QIcon cross = [] {
        QPixmap pixmap(Size, Size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xd3, 0x2f, 0x2f));
        painter.drawRoundedRect(QRectF(1, 1, Size - 2, Size - 2), 2, 2);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5, 5), QPointF(11, 11));
        painter.drawLine(QPointF(11, 5), QPointF(5, 11));
        return QIcon(pixmap);
    }();
    switch (picture) {
    case DataSets::Picture::Tick:
        return tick;
    case DataSets::Picture::Cross:
        return cross;
    case DataSets::Picture::None:
        break;
    }
    return {};
}

} // namespace

// The model starts without a result; setResult supplies one. Grid column 0 is the row number and
// grid column n is definition column n - 1, which m_sourceColumns maps to a result column. Rows
// have two numberings: m_order leads from grid row to result row and m_gridRows back, both left
// empty while the grid is in the result's own order.
ResultTableModel::ResultTableModel(const DataSets::DataSetDefinition &definition, DateText::Era era, QObject *parent)
    : QAbstractTableModel {parent}
    , m_definition {definition}
    , m_era {era}
{
}

// Replaces the rows and drops any sorting. The column maps are rebuilt inside the reset, so views
// never see the new result with the old maps.
void ResultTableModel::setResult(const Db::ResultSet &result)
{
    beginResetModel();
    m_result = result;
    m_order.clear();
    m_gridRows.clear();
    m_sourceColumns.clear();
    // A column the result lacks gets -1, which the readers below treat as a blank cell.
    for (const DataSets::Column &column : std::as_const(m_definition.columns))
        m_sourceColumns.append(m_result.columnCount() > 0 ? m_result.columnIndex(column.column) : -1);
    // Text columns that the grid sorts as dates (every value a day/month/year, as the SQL writes
    // some birth dates) show them in the era too.
    m_dateTextColumns = QList<bool>(m_result.columnCount(), false);
    // The flags are indexed by result column, not by grid column. The kind is worked out once
    // here, so that eraText need not judge the whole column for each cell it draws.
    for (qsizetype i = 0; i < m_sourceColumns.size(); ++i) {
        const int source = m_sourceColumns[i];
        if (source >= 0 && m_definition.columns[i].display == DataSets::Display::Plain
            && m_result.columns().at(source).type == Db::FieldType::Text)
            m_dateTextColumns[source] = DataSets::sortKind(m_result, source) == DataSets::SortKind::DayMonthYear;
    }
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_result.rowCount());
}

int ResultTableModel::columnCount(const QModelIndex &parent) const
{
    // One more than the definition's columns, for the row number in column 0.
    return parent.isValid() ? 0 : int(m_definition.columns.size()) + 1;
}

// Reorders the grid through m_order without touching the result. Ascending by column 0, or a
// negative column, leaves the order empty, which restores the result's own order.
void ResultTableModel::sort(int column, Qt::SortOrder order)
{
    std::vector<qsizetype> sorted;
    const int source = column > 0 ? m_sourceColumns.value(column - 1, -1) : -1;
    const qsizetype rows = m_result.rowCount();
    // Descending row numbers are the plain reverse: 4 rows give 3, 2, 1, 0.
    if (column == 0 && order == Qt::DescendingOrder) {
        sorted.resize(std::size_t(rows));
        for (qsizetype row = 0; row < rows; ++row)
            sorted[std::size_t(row)] = rows - 1 - row;
    } else if (source >= 0 && rows > 0) {
        sorted = DataSets::sortedRows(m_result, source, order);
    } else if (column > 0) {
        return; // a column the result lacks is blank throughout: nothing to order by
    }

    // Announced only after the early return above, so that every layoutAboutToBeChanged is
    // followed by its layoutChanged.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as those of a selection, must follow their record. Their result
    // rows are read here, while m_order still holds the old order, and turned into grid rows after
    // it is replaced.
    const QModelIndexList persistent = persistentIndexList();
    QList<qsizetype> persistentRows;
    persistentRows.reserve(persistent.size());
    for (const QModelIndex &index : persistent)
        persistentRows.append(resultRow(index.row()));
    m_order = std::move(sorted);
    m_gridRows.clear();
    if (!m_order.empty()) {
        m_gridRows.resize(m_order.size());
        // Inverts the order: m_order 2, 0, 1 gives m_gridRows 1, 2, 0, so result row 0 stands in
        // grid row 1.
        for (std::size_t row = 0; row < m_order.size(); ++row)
            m_gridRows[std::size_t(m_order[row])] = int(row);
    }
    QModelIndexList moved;
    moved.reserve(persistent.size());
    for (qsizetype i = 0; i < persistent.size(); ++i)
        moved.append(index(gridRow(persistentRows[i]), persistent[i].column()));
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Each 0 in the mask takes the next character of the value and other characters are copied. Mask
// "00-00" turns "1234" into "12-34". A short value stops at the first 0 it cannot fill, so "12"
// gives "12-"; a long one keeps its surplus at the end, so "12345" gives "12-345".
QString ResultTableModel::applyMask(const QString &mask, const QString &value)
{
    if (value.isEmpty())
        return {};
    QString text;
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (c != u'0') {
            text += c;
        } else if (next < value.size()) {
            text += value[next++];
        } else {
            break;
        }
    }
    return text.trimmed() + value.mid(next);
}

// Takes a result row and a grid column. Null stands for every case without a picture: the row
// number, another kind of column, a missing column, a null value or a value not in the list. The
// pointer leads into the definition's own list, so it is not the caller's to delete.
const DataSets::PictureItem *ResultTableModel::pictureItem(int row, int column) const
{
    if (column == 0)
        return nullptr;
    const int source = m_sourceColumns.value(column - 1, -1);
    const DataSets::Column &definition = m_definition.columns[column - 1];
    if (definition.display != DataSets::Display::PictureList || source < 0 || m_result.isNull(row, source))
        return nullptr;
    const QString value = m_result.text(row, source);
    for (const DataSets::PictureItem &item : definition.pictures) {
        if (item.value == value)
            return &item;
    }
    return nullptr;
}

// The full text of a cell, by result row and grid column. Since the row is the result's, a record
// keeps its number when the grid is sorted.
QString ResultTableModel::displayText(int row, int column) const
{
    if (column == 0)
        return QString::number(row + 1);
    const int source = m_sourceColumns.value(column - 1, -1);
    if (source < 0 || m_result.isNull(row, source))
        return {};
    const DataSets::Column &definition = m_definition.columns[column - 1];
    switch (definition.display) {
    case DataSets::Display::Masked:
        return applyMask(definition.mask, m_result.text(row, source));
    case DataSets::Display::Date: {
        // A date with a time loses the time here, unlike in a Plain column; a value that is not a
        // date falls through to its stored text.
        const QVariant value = m_result.value(row, source);
        if (value.typeId() == QMetaType::QDateTime)
            return DateText::dateText(value.toDateTime().date(), m_era);
        if (value.typeId() == QMetaType::QDate)
            return DateText::dateText(value.toDate(), m_era);
        return m_result.text(row, source);
    }
    case DataSets::Display::PictureList: {
        // Values the list does not know leave the cell blank.
        const DataSets::PictureItem *item = pictureItem(row, column);
        return item ? item->description : QString();
    }
    case DataSets::Display::Plain:
        // The null string, not an empty one, is eraText's sign that the value is not to be shown
        // as a date.
        if (const QString shown = eraText(row, source); !shown.isNull())
            return shown;
        break;
    }
    return m_result.text(row, source);
}

// Gives a date in the chosen era, or a null string when the column is not a date or the value
// cannot be read as one, so that callers fall back to the stored text. The source is a result
// column.
QString ResultTableModel::eraText(int row, int source) const
{
    const Db::FieldType type = m_result.columns().at(source).type;
    if (type == Db::FieldType::Text) {
        if (!m_dateTextColumns.value(source))
            return {};
        const QDate date = DateText::readDate(m_result.text(row, source));
        return date.isValid() ? DateText::dateText(date, m_era) : QString();
    }
    if (type != Db::FieldType::Date && type != Db::FieldType::DateTime)
        return {};
    const QVariant value = m_result.value(row, source);
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return DateText::dateTimeText(value.toDateTime(), m_era);
    if (value.typeId() == QMetaType::QDate && value.toDate().isValid())
        return DateText::dateText(value.toDate(), m_era);
    return {};
}

// The grid's shorter form of displayText. Plain and masked values are taken from the raw bytes;
// dates, pictures, blanks and row numbers go through displayText, whose text is short or already
// built.
QString ResultTableModel::shownText(int row, int column) const
{
    const int source = column > 0 ? m_sourceColumns.value(column - 1, -1) : -1;
    if (source >= 0 && !m_result.isNull(row, source)) {
        // Only the start of a long value is decoded: the grid shows no more of it.
        const DataSets::Column &definition = m_definition.columns[column - 1];
        if (definition.display == DataSets::Display::Plain && eraText(row, source).isNull())
            return gridText(m_result.raw(row, source), m_result.encoding());
        // The mask is applied to the decoded head, and the result is cut for the grid again
        // because the mask adds characters.
        if (definition.display == DataSets::Display::Masked)
            return gridText(applyMask(definition.mask, gridTextHead(m_result.raw(row, source), m_result.encoding())));
    }
    return gridText(displayText(row, column));
}

QVariant ResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    // From here on row is the result's row, as the helpers and the background function expect;
    // passing them the grid row would mix up records after a sort.
    const int row = int(resultRow(index.row()));
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return shownText(row, column);
    case Qt::ToolTipRole:
        // The tooltip gives the whole value, where the cell may show just its start.
        return displayText(row, column);
    case SortRole: {
        if (column == 0)
            return qlonglong(row + 1);
        const int source = m_sourceColumns.value(column - 1, -1);
        if (source < 0 || m_result.isNull(row, source))
            return {};
        // The typed value is returned, so numbers and dates compare as such and not by their shown
        // text.
        const QVariant value = m_result.value(row, source);
        // Raw bytes and bit fields sort by their shown text.
        if (value.typeId() == QMetaType::QByteArray)
            return displayText(row, column);
        return value;
    }
    case Qt::BackgroundRole:
        return m_background ? m_background(row) : QVariant();
    case Qt::DecorationRole:
    // Both roles share the lookup: PictureRole always answers with a number, None included, while
    // the decoration is left out when there is no picture.
    case PictureRole: {
        const DataSets::PictureItem *item = pictureItem(row, column);
        const DataSets::Picture picture = item ? item->picture : DataSets::Picture::None;
        if (role == PictureRole)
            return int(picture);
        return picture == DataSets::Picture::None ? QVariant() : QVariant(pictureIcon(picture));
    }
    case Qt::TextAlignmentRole:
        if (column == 0 || m_definition.columns[column - 1].centred)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The vertical header counts grid positions, so it stays 1, 2, 3 after a sort, while column 0
    // moves with its record.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? m_definition.rowNumberCaption : m_definition.columns[section - 1].header();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but not edited, and the last flag tells views that they need not look
    // for children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
