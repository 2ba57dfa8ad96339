// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the binary result file (".cds") that BinaryResultWriter writes.
#include "core/console/binaryresultfile.h"
#include "core/console/resultfileformat.h"

#include <QCoreApplication>
#include <QFile>

namespace Console {

namespace {

using namespace ResultFiles;

constexpr quint32 MaxNameBytes = 65536;

// Little-endian input that never reads past the end it was given. The file is read in large
// chunks, and the CRC covers every byte before the check sum that ends the file.
class BinaryIn
{
public:
    BinaryIn(QFile &file, const QString &path, qint64 size)
        : m_file {file}
        , m_path {path}
        , m_left {size}
        , m_checked {qMax<qint64>(0, size - qint64(sizeof(quint32)))}
    {
    }

    qint64 left() const { return m_left; }
    /// The CRC of the bytes before the check sum; complete once they have all been read.
    quint32 crc() const { return m_crc; }

    /// The next size bytes, valid until the next call.
    QByteArrayView view(qint64 size)
    {
        if (size < 0 || size > m_left)
            refuse(m_path, QCoreApplication::translate("ResultFile", "the file is truncated or damaged"));
        if (m_buffer.size() - m_pos < size)
            fill(size);
        const QByteArrayView data(m_buffer.constData() + m_pos, size);
        m_pos += size;
        m_left -= size;
        return data;
    }
    QByteArray bytes(qint64 size) { return view(size).toByteArray(); }
    template <class T> T number()
    {
        const QByteArrayView raw = view(sizeof(T));
        quint64 value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= quint64(static_cast<unsigned char>(raw[qsizetype(i)])) << (8 * i);
        return T(value);
    }

private:
    static constexpr qint64 Chunk = 1024 * 1024;

    // Keeps what is left of the buffer and reads on until at least size bytes are there.
    void fill(qint64 size)
    {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
        const qint64 want = qMin(qMax(size, Chunk), m_left) - m_buffer.size();
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + want);
        const qint64 got = m_file.read(m_buffer.data() + had, want);
        if (got != want)
            refuse(m_path,
                got < 0 ? m_file.errorString()
                        : QCoreApplication::translate("ResultFile", "the file is truncated or damaged"));
        const qint64 checked = qBound<qint64>(0, m_checked - m_read, want);
        m_crc = crc32Update(m_crc, m_buffer.constData() + had, checked);
        m_read += want;
    }

    QFile &m_file;
    QString m_path;
    qint64 m_left;
    qint64 m_checked; ///< how many bytes the check sum covers
    qint64 m_read = 0;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    quint32 m_crc = 0;
};

// The header after the magic: the version, the character set and the column descriptions.
QList<Db::Column> readColumns(BinaryIn &in, const QString &path, quint8 &encoding)
{
    const quint16 version = in.number<quint16>();
    if (version != Version)
        refuse(path,
            QCoreApplication::translate(
                "ResultFile", "it was written in format version %1, which this program does not read")
                .arg(version));
    encoding = in.number<quint8>();
    if (encoding >= EncodingNames.size())
        refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (unknown character set)"));
    const quint32 columnCount = in.number<quint32>();
    // Each column description takes at least 22 bytes: a count beyond what the file holds is damage.
    if (columnCount == 0 || columnCount > MaxColumns || qint64(columnCount) * 22 > in.left())
        refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (column count)"));
    QList<Db::Column> columns;
    for (quint32 i = 0; i < columnCount; ++i) {
        Db::Column column;
        const quint32 nameBytes = in.number<quint32>();
        if (nameBytes > MaxNameBytes)
            refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (column name)"));
        column.name = QString::fromUtf8(in.bytes(nameBytes));
        const quint8 type = in.number<quint8>();
        if (type >= TypeNames.size())
            refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (column type)"));
        column.type = Db::FieldType(type);
        column.nativeType = in.number<qint32>();
        column.size = in.number<qint64>();
        column.decimals = in.number<qint32>();
        column.nullable = in.number<quint8>() != 0;
        columns.append(column);
    }
    return columns;
}

class BinaryResultReader final : public ResultFileReader
{
public:
    std::optional<OpenedResultFile> read(QFile &file, const QString &path, qint64 maxBytes) const override
    {
        if (file.peek(sizeof Magic) != QByteArray(Magic, sizeof Magic))
            return std::nullopt;
        BinaryIn in(file, path, file.size());
        in.view(sizeof Magic);
        quint8 encoding = 0;
        const QList<Db::Column> columns = readColumns(in, path, encoding);
        const auto columnCount = quint32(columns.size());
        const quint64 rows = in.number<quint64>();
        // Every cell takes at least its 4-byte length; the CRC follows the cells.
        if (rows > quint64(in.left() / 4) / columnCount)
            refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (row count)"));
        Db::ResultSet::Builder builder(columns, Db::TextEncoding(encoding));
        HeldCells held(maxBytes);
        for (quint64 row = 0; row < rows; ++row) {
            for (quint32 column = 0; column < columnCount; ++column) {
                const quint32 length = in.number<quint32>();
                const qint64 size = length == NullCell ? 0 : qint64(length);
                if (size > in.left())
                    refuse(path, QCoreApplication::translate("ResultFile", "the file is truncated or damaged"));
                if (!held.fits(size)) {
                    builder.dropPartialRow();
                    return OpenedResultFile {builder.finish(), true};
                }
                held.add(size);
                if (length == NullCell) {
                    builder.addNull();
                    continue;
                }
                const QByteArrayView bytes = in.view(length);
                builder.addCell(bytes.data(), std::size_t(bytes.size()));
            }
        }
        const quint32 computed = in.crc();
        const quint32 stored = in.number<quint32>();
        if (in.left() != 0 || stored != computed)
            refuse(path, QCoreApplication::translate("ResultFile", "the file is damaged (check sum)"));
        return OpenedResultFile {builder.finish(), false};
    }
};

} // namespace

std::unique_ptr<ResultFileReader> makeBinaryResultReader()
{
    return std::make_unique<BinaryResultReader>();
}

} // namespace Console
