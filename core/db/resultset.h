// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace Db {

/// How a column's values are read; the server's own type number is kept beside it.
enum class FieldType { Integer, UnsignedInteger, Decimal, Float, Date, DateTime, Time, Year, Text, Binary, Bit, Null };

/// The character set in which a connection hands over text.
enum class TextEncoding { Tis620, Utf8, Latin1 };

QString decodeText(QByteArrayView bytes, TextEncoding encoding);
QByteArray encodeText(QStringView text, TextEncoding encoding);

/// A column description: name, type and the size the server declares (in bytes).
struct Column
{
    QString name;
    FieldType type = FieldType::Text;
    int nativeType = 0; ///< the server's type number (enum_field_types)
    qint64 size = 0;
    int decimals = 0;
    bool nullable = true;
};

/// Turns the bytes of one cell, as the server sends them in a text result, into a value of the
/// column's type: qlonglong or qulonglong, double (decimals and floats), QDate, QDateTime, QTime,
/// int (year), QString (text), QByteArray (binary). A zero date ("0000-00-00") is an invalid QDate.
QVariant decodeCell(const Column &column, QByteArrayView bytes, TextEncoding encoding);

/// Something that hands out rows one at a time: a held ResultSet, or a streaming cursor.
/// next() moves to the next row (and to the first on its first call).
class RowSource
{
public:
    virtual ~RowSource() = default;

    virtual const QList<Column> &columns() const = 0;
    virtual TextEncoding encoding() const = 0;
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    /// The cell's bytes as the server sent them; empty for NULL.
    virtual QByteArrayView raw(int column) const = 0;

    /// The column's index by name, ignoring case; -1 when there is none.
    int columnIndex(const QString &name) const;
    /// As columnIndex, but a missing column throws AppError naming it.
    int requireColumn(const QString &name) const;
    /// The decoded value; a null QVariant for NULL.
    QVariant value(int column) const;
    /// The cell as text, decoded from the bytes the server sent; empty for NULL.
    QString text(int column) const;
};

/// A whole query result held in memory, independent of the connection it came from.
/// The cells' bytes are kept exactly as the server sent them, one after another, with one 32-bit
/// end offset per cell (its top bit marks NULL), counted from the start of the cell's chunk of rows;
/// a result under 2 GiB is one chunk, a larger one is split into chunks of a power of two rows,
/// each of which starts at a 64-bit position. A cell is decoded only when read.
/// Copies share the same immutable data.
class ResultSet final
{
public:
    class Builder;
    class Reader;

    ResultSet();

    const QList<Column> &columns() const;
    TextEncoding encoding() const;
    int columnCount() const;
    qsizetype rowCount() const;

    int columnIndex(const QString &name) const;
    int requireColumn(const QString &name) const;

    /// Cell access checks the row and column: a cell the result does not have throws DbError.
    bool isNull(qsizetype row, int column) const;
    QByteArrayView raw(qsizetype row, int column) const;
    QVariant value(qsizetype row, int column) const;
    QVariant value(qsizetype row, const QString &columnName) const;
    QString text(qsizetype row, int column) const;

    /// Bytes of cell data held (the sum of the field lengths the server sent).
    qint64 dataBytes() const;
    /// Bytes held in all, cell data and offsets together: dataBytes() + 4 a cell + 8 a chunk.
    qint64 heldBytes() const;

    /// A row source over this result, from the first row on.
    Reader reader() const;

private:
    struct Data;
    explicit ResultSet(std::shared_ptr<const Data> data);
    // Throws DbError when the result has no such cell.
    void checkCell(qsizetype row, int column) const;
    std::shared_ptr<const Data> d;
};

/// Collects rows, cell by cell in row order, into a ResultSet.
class ResultSet::Builder final
{
public:
    /// The most bytes of cell data that one chunk of rows spans: what a 31-bit offset reaches.
    static constexpr quint32 MaxChunkBytes = 0x7FFFFFFF;

    /// maxChunkBytes (at most MaxChunkBytes) is where the rows are split into chunks; a smaller
    /// value only makes more, smaller chunks. A single row holding more than that throws AppError.
    Builder(QList<Column> columns, TextEncoding encoding, quint32 maxChunkBytes = MaxChunkBytes);
    ~Builder();
    Builder(const Builder &) = delete;
    Builder &operator=(const Builder &) = delete;

    void addCell(const char *bytes, std::size_t length);
    void addNull();
    /// Takes back the cells added since the last complete row (a reader that stops inside a row).
    void dropPartialRow();
    /// Ends the build; the builder is empty afterwards.
    ResultSet finish();

private:
    void startRow();
    void endCell();
    // Splits the rows into smaller chunks, so that the current row's chunk takes length more bytes.
    void split(std::size_t length);

    std::shared_ptr<Data> d;
    quint32 m_maxChunkBytes;
    std::size_t m_column = 0; // cells of the current row added so far
};

class ResultSet::Reader final : public RowSource
{
public:
    explicit Reader(ResultSet result);

    const QList<Column> &columns() const override { return m_result.columns(); }
    TextEncoding encoding() const override { return m_result.encoding(); }
    bool next() override;
    bool isNull(int column) const override { return m_result.isNull(m_row, column); }
    QByteArrayView raw(int column) const override { return m_result.raw(m_row, column); }
    qsizetype row() const { return m_row; }

private:
    ResultSet m_result;
    qsizetype m_row = -1;
};

} // namespace Db
