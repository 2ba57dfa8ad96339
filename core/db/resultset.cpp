// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"

#include "core/error.h"
#include "core/text/tis620.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

constexpr quint64 NullBit = quint64(1) << 63;

/// A growable array of trivially copyable items on malloc/realloc: large blocks grow in place
/// (the C library remaps their pages), so loading a big result never holds two copies of it.
template <typename T>
class GrowBuffer
{
public:
    GrowBuffer() = default;
    GrowBuffer(const GrowBuffer &) = delete;
    GrowBuffer &operator=(const GrowBuffer &) = delete;
    ~GrowBuffer() { std::free(m_items); }

    void append(const T *items, std::size_t count)
    {
        if (m_size + count > m_capacity)
            reallocate(std::max(m_size + count, m_capacity + m_capacity / 2 + 4096 / sizeof(T)));
        if (count)
            std::memcpy(m_items + m_size, items, count * sizeof(T));
        m_size += count;
    }
    void append(T item) { append(&item, 1); }
    /// Keeps the first size items (size <= size()).
    void truncate(std::size_t size) { m_size = std::min(size, m_size); }
    void shrink()
    {
        if (m_size < m_capacity && m_size > 0)
            reallocate(m_size);
    }
    const T *data() const { return m_items; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }

private:
    void reallocate(std::size_t capacity)
    {
        auto *items = static_cast<T *>(std::realloc(m_items, capacity * sizeof(T)));
        if (!items)
            throw std::bad_alloc();
        m_items = items;
        m_capacity = capacity;
    }

    T *m_items = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Reads exactly `count` decimal digits at `at`; -1 when one of them is not a digit.
int digits(QByteArrayView bytes, qsizetype at, int count)
{
    if (at + count > bytes.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = bytes[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QDate parseDate(QByteArrayView bytes)
{
    if (bytes.size() < 10 || bytes[4] != '-' || bytes[7] != '-')
        return {};
    return QDate(digits(bytes, 0, 4), digits(bytes, 5, 2), digits(bytes, 8, 2));
}

// "HH:MM:SS" with an optional fraction of up to six digits, starting at `at`.
QTime parseTime(QByteArrayView bytes, qsizetype at)
{
    if (bytes.size() < at + 8 || bytes[at + 2] != ':' || bytes[at + 5] != ':')
        return {};
    int msec = 0;
    if (bytes.size() > at + 9 && bytes[at + 8] == '.') {
        const QByteArrayView fraction = bytes.sliced(at + 9, std::min<qsizetype>(3, bytes.size() - (at + 9)));
        msec = digits(fraction, 0, int(fraction.size()));
        for (qsizetype n = fraction.size(); n < 3; ++n)
            msec *= 10;
    }
    return QTime(digits(bytes, at, 2), digits(bytes, at + 3, 2), digits(bytes, at + 6, 2), std::max(msec, 0));
}

} // namespace

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Tis620:
        return Text::fromTis620(bytes);
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Latin1:
        break;
    }
    return QString::fromLatin1(bytes);
}

QByteArray encodeText(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Tis620:
        return Text::toCp874(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Latin1:
        break;
    }
    return text.toLatin1();
}

QVariant decodeCell(const Column &column, QByteArrayView bytes, TextEncoding encoding)
{
    switch (column.type) {
    case FieldType::Integer:
        return bytes.toLongLong();
    case FieldType::UnsignedInteger:
        return bytes.toULongLong();
    case FieldType::Decimal:
    case FieldType::Float:
        return bytes.toDouble();
    case FieldType::Year:
        return bytes.toInt();
    case FieldType::Date:
        return parseDate(bytes);
    case FieldType::DateTime: {
        const QDate date = parseDate(bytes);
        const QTime time = bytes.size() > 10 ? parseTime(bytes, 11) : QTime(0, 0);
        if (!date.isValid() || !time.isValid())
            return QDateTime();
        return QDateTime(date, time);
    }
    case FieldType::Time: {
        // A TIME value may be negative or beyond a day (an interval); such values stay text.
        const QTime time = parseTime(bytes, 0);
        if (bytes.size() >= 8 && time.isValid())
            return time;
        return QString::fromLatin1(bytes);
    }
    case FieldType::Bit: {
        quint64 value = 0;
        for (const char c : bytes)
            value = (value << 8) | static_cast<unsigned char>(c);
        return value;
    }
    case FieldType::Binary:
        return bytes.toByteArray();
    case FieldType::Null:
        return {};
    case FieldType::Text:
        break;
    }
    return decodeText(bytes, encoding);
}

int RowSource::columnIndex(const QString &name) const
{
    const QList<Column> &all = columns();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int RowSource::requireColumn(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw AppError(u"Field '%1' not found"_s.arg(name));
    return index;
}

QVariant RowSource::value(int column) const
{
    if (isNull(column))
        return {};
    return decodeCell(columns().at(column), raw(column), encoding());
}

QString RowSource::text(int column) const
{
    return decodeText(raw(column), encoding());
}

struct ResultSet::Data
{
    QList<Column> columns;
    TextEncoding encoding = TextEncoding::Utf8;
    GrowBuffer<char> bytes;
    GrowBuffer<quint64> ends; // end offset of each cell in `bytes`, NullBit set for NULL

    quint64 end(std::size_t cell) const { return ends.data()[cell] & ~NullBit; }
};

ResultSet::ResultSet()
    : d {std::make_shared<const Data>()}
{
}

ResultSet::ResultSet(std::shared_ptr<const Data> data)
    : d {std::move(data)}
{
}

const QList<Column> &ResultSet::columns() const
{
    return d->columns;
}

TextEncoding ResultSet::encoding() const
{
    return d->encoding;
}

int ResultSet::columnCount() const
{
    return int(d->columns.size());
}

qsizetype ResultSet::rowCount() const
{
    return d->columns.isEmpty() ? 0 : qsizetype(d->ends.size() / std::size_t(d->columns.size()));
}

int ResultSet::columnIndex(const QString &name) const
{
    return reader().columnIndex(name);
}

int ResultSet::requireColumn(const QString &name) const
{
    return reader().requireColumn(name);
}

bool ResultSet::isNull(qsizetype row, int column) const
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < columnCount());
    return d->ends.data()[std::size_t(row) * std::size_t(d->columns.size()) + std::size_t(column)] & NullBit;
}

QByteArrayView ResultSet::raw(qsizetype row, int column) const
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < columnCount());
    const std::size_t cell = std::size_t(row) * std::size_t(d->columns.size()) + std::size_t(column);
    const quint64 begin = cell == 0 ? 0 : d->end(cell - 1);
    return QByteArrayView(d->bytes.data() + begin, qsizetype(d->end(cell) - begin));
}

QVariant ResultSet::value(qsizetype row, int column) const
{
    if (isNull(row, column))
        return {};
    return decodeCell(d->columns.at(column), raw(row, column), d->encoding);
}

QVariant ResultSet::value(qsizetype row, const QString &columnName) const
{
    return value(row, requireColumn(columnName));
}

QString ResultSet::text(qsizetype row, int column) const
{
    return decodeText(raw(row, column), d->encoding);
}

qint64 ResultSet::dataBytes() const
{
    return qint64(d->bytes.size());
}

qint64 ResultSet::heldBytes() const
{
    return qint64(d->bytes.capacity() + d->ends.capacity() * sizeof(quint64));
}

ResultSet::Reader ResultSet::reader() const
{
    return Reader(*this);
}

ResultSet::Builder::Builder(QList<Column> columns, TextEncoding encoding)
    : d {std::make_shared<Data>()}
{
    d->columns = std::move(columns);
    d->encoding = encoding;
}

ResultSet::Builder::~Builder() = default;

void ResultSet::Builder::addCell(const char *bytes, std::size_t length)
{
    d->bytes.append(bytes, length);
    d->ends.append(quint64(d->bytes.size()));
}

void ResultSet::Builder::addNull()
{
    d->ends.append(quint64(d->bytes.size()) | NullBit);
}

void ResultSet::Builder::dropPartialRow()
{
    const std::size_t columns = std::size_t(d->columns.size());
    if (columns == 0)
        return;
    const std::size_t cells = d->ends.size() - d->ends.size() % columns;
    d->ends.truncate(cells);
    d->bytes.truncate(cells == 0 ? 0 : std::size_t(d->end(cells - 1)));
}

ResultSet ResultSet::Builder::finish()
{
    d->bytes.shrink();
    d->ends.shrink();
    ResultSet result(std::exchange(d, std::make_shared<Data>()));
    return result;
}

ResultSet::Reader::Reader(ResultSet result)
    : m_result {std::move(result)}
{
}

bool ResultSet::Reader::next()
{
    if (m_row + 1 >= m_result.rowCount()) {
        m_row = m_result.rowCount();
        return false;
    }
    ++m_row;
    return true;
}

} // namespace Db
