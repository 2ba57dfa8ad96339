// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"

#include "core/db/dberror.h"
#include "core/error.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using namespace Qt::StringLiterals;

namespace Db {

namespace {

constexpr quint32 NullBit = quint32(1) << 31;
constexpr quint32 OffsetBits = NullBit - 1;

// A result is one chunk of rows until its cells pass what one chunk spans; then it is split into
// chunks of 1 << FirstSplitShift rows, halved again whenever one of them still overflows.
constexpr int WholeShift = 62;
constexpr int FirstSplitShift = 10;

/// A growable array of trivially copyable items on malloc/realloc: large blocks grow in place
/// (the C library remaps their pages), so loading a big result never holds two copies of it.
template <typename T> class GrowBuffer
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
    /// Replaces the items by count others.
    void assign(const T *items, std::size_t count)
    {
        m_size = 0;
        append(items, count);
    }
    /// Keeps the first size items (size <= size()).
    void truncate(std::size_t size) { m_size = std::min(size, m_size); }
    void shrink()
    {
        if (m_size < m_capacity && m_size > 0)
            reallocate(m_size);
    }
    const T *data() const { return m_items; }
    T *data() { return m_items; }
    T back() const { return m_items[m_size - 1]; }
    std::size_t size() const { return m_size; }
    std::size_t capacity() const { return m_capacity; }

private:
    void reallocate(std::size_t capacity)
    {
        // The result goes into its own pointer first. When realloc fails the old block is still
        // valid, and m_items must keep it for the destructor to free.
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

// Checks the length and the dashes, and leaves the calendar to QDate: "2024-02-30" and
// "0000-00-00" give an invalid date. Bytes after the tenth are ignored, so a date with a time can
// be passed whole.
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
        // QTime holds milliseconds, so at most three digits are used and the rest are cut off, not
        // rounded. ".5" reads as 5 and is scaled to 500; ".123456" gives 123.
        const QByteArrayView fraction = bytes.sliced(at + 9, std::min<qsizetype>(3, bytes.size() - (at + 9)));
        msec = digits(fraction, 0, int(fraction.size()));
        for (qsizetype n = fraction.size(); n < 3; ++n)
            msec *= 10;
    }
    // A fraction with a non-digit leaves msec negative and counts as 0, while a bad hour, minute
    // or second makes the whole time invalid.
    return QTime(digits(bytes, at, 2), digits(bytes, at + 3, 2), digits(bytes, at + 6, 2), std::max(msec, 0));
}

} // namespace

void throwNoSuchCell(qint64 row, int column, qint64 rows, int columns)
{
    if (rows < 0)
        throw DbError(QCoreApplication::translate("Database",
                          "The database server's answer could not be read: its row has no column %1 "
                          "(it holds %2 columns).")
                          .arg(column + 1)
                          .arg(columns),
            MalformedAnswer);
    throw DbError(QCoreApplication::translate("Database",
                      "The database server's answer could not be read: it has no row %1, column %2 "
                      "(it holds %3 rows of %4 columns).")
                      .arg(row + 1)
                      .arg(column + 1)
                      .arg(rows)
                      .arg(columns),
        MalformedAnswer);
}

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

// Expects a cell that is not NULL; value() tests that first. Numbers, dates and times are parsed
// from text, and a number that does not parse gives 0 because the conversions' success flag is not
// asked for.
QVariant decodeCell(const Column &column, QByteArrayView bytes, TextEncoding encoding)
{
    switch (column.type) {
    case FieldType::Integer:
        return bytes.toLongLong();
    case FieldType::UnsignedInteger:
        return bytes.toULongLong();
    case FieldType::Decimal:
    case FieldType::Float:
        // A double keeps about 15 significant digits; text() gives a longer decimal with its
        // digits as received.
        return bytes.toDouble();
    case FieldType::Year:
        return bytes.toInt();
    case FieldType::Date:
        return parseDate(bytes);
    case FieldType::DateTime: {
        const QDate date = parseDate(bytes);
        // The time starts at offset 11, after the date and one separator: "2024-05-01 08:30:00". A
        // bare date of ten characters means midnight, and a damaged time makes the whole value
        // invalid.
        const QTime time = bytes.size() > 10 ? parseTime(bytes, 11) : QTime(0, 0);
        if (!date.isValid() || !time.isValid())
            return QDateTime();
        return QDateTime(date, time);
    }
    case FieldType::Time: {
        // A TIME value may be negative or beyond a day (an interval); such values stay text.
        const QTime time = parseTime(bytes, 0);
        // "-01:00:00" and "838:59:59" fail because the third character is not a colon, and
        // "25:00:00" because QTime refuses hour 25. The returned QVariant therefore holds either a
        // QTime or a QString.
        if (bytes.size() >= 8 && time.isValid())
            return time;
        return QString::fromLatin1(bytes);
    }
    case FieldType::Bit: {
        quint64 value = 0;
        // Bytes come highest first: 0x01 0x02 gives 1 * 256 + 2 = 258. The cast stops a byte of
        // 0x80 or above from being sign-extended over the higher bits.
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
        // With two columns of the same name, as a join can give, the first one is found.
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
    std::size_t columnCount = 0;
    qsizetype rows = 0;
    GrowBuffer<char> bytes;
    // End offset of each cell from the start of its chunk of rows, NullBit set for NULL.
    GrowBuffer<quint32> ends;
    // Where each chunk of 1 << shift rows starts in `bytes`.
    GrowBuffer<quint64> starts;
    int shift = WholeShift;

    quint64 chunkStart(quint64 row) const { return starts.data()[row >> shift]; }
    // Where cell (of row) ends in `bytes`.
    quint64 end(quint64 row, std::size_t cell) const { return chunkStart(row) + (ends.data()[cell] & OffsetBits); }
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
    return d->rows;
}

int ResultSet::columnIndex(const QString &name) const
{
    return reader().columnIndex(name);
}

int ResultSet::requireColumn(const QString &name) const
{
    return reader().requireColumn(name);
}

void ResultSet::checkCell(qsizetype row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throwNoSuchCell(row, column, rowCount(), columnCount());
}

bool ResultSet::isNull(qsizetype row, int column) const
{
    checkCell(row, column);
    return d->ends.data()[std::size_t(row) * d->columnCount + std::size_t(column)] & NullBit;
}

QByteArrayView ResultSet::raw(qsizetype row, int column) const
{
    checkCell(row, column);
    const Data &data = *d;
    const std::size_t cell = std::size_t(row) * data.columnCount + std::size_t(column);
    const quint32 *ends = data.ends.data();
    const quint32 end = ends[cell] & OffsetBits;
    // The first cell of a chunk starts at the chunk's start; any other where the one before ends.
    const bool firstOfChunk = column == 0 && (quint64(row) & ((quint64(1) << data.shift) - 1)) == 0;
    const quint32 begin = firstOfChunk ? 0 : ends[cell - 1] & OffsetBits;
    return QByteArrayView(data.bytes.data() + data.chunkStart(quint64(row)) + begin, qsizetype(end - begin));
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
    // There is no NULL test here: a NULL cell has no bytes and so gives empty text. Callers that
    // must tell it from an empty string use isNull().
    return decodeText(raw(row, column), d->encoding);
}

qint64 ResultSet::dataBytes() const
{
    return qint64(d->bytes.size());
}

qint64 ResultSet::heldBytes() const
{
    return qint64(d->bytes.capacity() + d->ends.capacity() * sizeof(quint32) + d->starts.capacity() * sizeof(quint64));
}

ResultSet::Reader ResultSet::reader() const
{
    return Reader(*this);
}

ResultSet::Builder::Builder(QList<Column> columns, TextEncoding encoding, quint32 maxChunkBytes)
    : d {std::make_shared<Data>()}
    , m_maxChunkBytes {std::min(maxChunkBytes, MaxChunkBytes)}
{
    d->columns = std::move(columns);
    d->encoding = encoding;
    d->columnCount = std::size_t(d->columns.size());
}

ResultSet::Builder::~Builder() = default;

void ResultSet::Builder::startRow()
{
    Data &data = *d;
    // A row that was dropped part-way may have started its chunk already.
    if ((quint64(data.rows) >> data.shift) == data.starts.size())
        data.starts.append(quint64(data.bytes.size()));
}

void ResultSet::Builder::endCell()
{
    if (++m_column == d->columnCount) {
        m_column = 0;
        ++d->rows;
    }
}

void ResultSet::Builder::addCell(const char *bytes, std::size_t length)
{
    Data &data = *d;
    if (m_column == 0)
        startRow();
    quint64 end = quint64(data.bytes.size()) + length - data.starts.back();
    if (end > m_maxChunkBytes) {
        split(length);
        end = quint64(data.bytes.size()) + length - data.starts.back();
    }
    data.bytes.append(bytes, length);
    data.ends.append(quint32(end));
    endCell();
}

void ResultSet::Builder::addNull()
{
    Data &data = *d;
    if (m_column == 0)
        startRow();
    // Ends where the cell before it does, which fitted its chunk.
    data.ends.append(quint32(quint64(data.bytes.size()) - data.starts.back()) | NullBit);
    endCell();
}

void ResultSet::Builder::split(std::size_t length)
{
    Data &data = *d;
    const std::size_t columns = data.columnCount;
    const quint64 row = quint64(data.rows); // the row being added
    const auto endOfCell = [&](std::size_t cell) { return data.end(cell / columns, cell); };
    // Where the chunk holding the current row starts with chunks of 1 << shift rows.
    const auto startWith = [&](int shift) {
        const quint64 first = (row >> shift) << shift;
        return first == 0 ? 0 : endOfCell(std::size_t(first) * columns - 1);
    };
    const quint64 needed = quint64(data.bytes.size()) + length;
    // Halves the chunks until the current row's fits; a chunk of one row that does not fit cannot
    // be split further (also when the chunks are single rows already).
    int shift = std::min(data.shift, FirstSplitShift + 1);
    do {
        if (shift == 0)
            throw AppError(QCoreApplication::translate(
                "Database", "A row of the result holds more than %1 bytes, more than one row can hold.")
                               .arg(QString::number(m_maxChunkBytes)));
        --shift;
    } while (needed - startWith(shift) > m_maxChunkBytes);

    // The new chunks' starts, from the old layout, then every offset from its new chunk's start.
    std::vector<quint64> starts;
    starts.reserve(std::size_t(row >> shift) + 1);
    for (quint64 chunk = 0; chunk <= (row >> shift); ++chunk)
        starts.push_back(chunk == 0 ? 0 : endOfCell(std::size_t(chunk << shift) * columns - 1));
    quint32 *ends = data.ends.data();
    const std::size_t cells = data.ends.size();
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const quint64 cellRow = cell / columns;
        const quint64 end = data.chunkStart(cellRow) + (ends[cell] & OffsetBits);
        ends[cell] = quint32(end - starts[std::size_t(cellRow >> shift)]) | (ends[cell] & NullBit);
    }
    data.starts.assign(starts.data(), starts.size());
    data.shift = shift;
}

void ResultSet::Builder::dropPartialRow()
{
    Data &data = *d;
    if (m_column == 0)
        return;
    const std::size_t cells = std::size_t(data.rows) * data.columnCount;
    const quint64 end = cells == 0 ? 0 : data.end(quint64(data.rows - 1), cells - 1);
    data.ends.truncate(cells);
    data.bytes.truncate(std::size_t(end));
    m_column = 0;
}

ResultSet ResultSet::Builder::finish()
{
    d->bytes.shrink();
    d->ends.shrink();
    d->starts.shrink();
    m_column = 0;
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
        // Parking on rowCount() makes repeated calls keep returning false. With 2 rows, a call at
        // row 1 moves to 2, and the next one finds 3 >= 2 and stays there.
        m_row = m_result.rowCount();
        return false;
    }
    ++m_row;
    return true;
}

} // namespace Db
