// SPDX-License-Identifier: GPL-3.0-or-later
// The binary result file (".cds"): little-endian numbers, length-prefixed cells, a CRC-32 at the end.
#include "core/console/binaryresultfile.h"
#include "core/console/resultfileformat.h"
#include "core/error.h"
#include "core/files/atomicfile.h"

namespace Console {

namespace {

using namespace ResultFiles;

// Little-endian output, buffered, with the running CRC of everything written.
class BinaryOut
{
public:
    explicit BinaryOut(Files::AtomicFile &file)
        : m_file {file}
    {
        // flush() runs only after an append has reached Chunk, so the buffer can grow a little
        // past it; the extra room spares a reallocation for small values.
        m_buffer.reserve(Chunk + 1024);
    }

    void bytes(const char *data, qsizetype size)
    {
        m_buffer.append(data, size);
        if (m_buffer.size() >= Chunk)
            flush();
    }
    template <class T> void number(T value)
    {
        char raw[sizeof(T)];
        // The lowest byte goes first whatever the machine's byte order: 0x0102 as quint16 gives 02
        // 01. A negative number keeps its two's complement form, so a qint32 of -1 gives four FF
        // bytes.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw[i] = char((quint64(value) >> (8 * i)) & 0xFF);
        bytes(raw, sizeof(T));
    }
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        // The length counts UTF-8 bytes, not characters: a single Thai letter is written with
        // length 3.
        number<quint32>(quint32(utf8.size()));
        bytes(utf8.constData(), utf8.size());
    }
    void finish()
    {
        // Flushing first brings the last buffered bytes into m_crc. The sum itself then goes out
        // through write(), not flush(), so it does not cover itself. Nothing may be written after
        // it.
        flush();
        number<quint32>(m_crc);
        const QByteArray tail = m_buffer;
        m_buffer.clear();
        write(tail);
    }

private:
    static constexpr qsizetype Chunk = 256 * 1024;

    void flush()
    {
        m_crc = crc32Update(m_crc, m_buffer.constData(), m_buffer.size());
        write(m_buffer);
        // resize(0) keeps the reserved memory for the next chunk.
        m_buffer.resize(0);
    }
    void write(const QByteArray &data)
    {
        // A short write counts as a failure just like an error result.
        if (m_file.file().write(data) != data.size())
            throw AppError(Files::AtomicFile::writeFailedMessage(m_file.targetPath(), m_file.file().errorString()));
    }

    Files::AtomicFile &m_file;
    QByteArray m_buffer;
    quint32 m_crc = 0;
};

class BinaryResultWriter final : public ResultFileWriter
{
public:
    void write(const Db::ResultSet &result, Files::AtomicFile &file) const override
    {
        BinaryOut out(file);
        out.bytes(Magic, sizeof Magic);
        out.number<quint16>(Version);
        out.number<quint8>(quint8(result.encoding()));
        out.number<quint32>(quint32(result.columnCount()));
        // The order and widths must match readColumns(). A description takes 4 + 1 + 4 + 8 + 4 + 1
        // = 22 bytes plus its name, the minimum the reader checks the column count against.
        for (const Db::Column &column : result.columns()) {
            out.text(column.name);
            out.number<quint8>(quint8(column.type));
            out.number<qint32>(column.nativeType);
            out.number<qint64>(column.size);
            out.number<qint32>(column.decimals);
            out.number<quint8>(column.nullable ? 1 : 0);
        }
        // The count comes before the cells, so the reader can check it against the bytes left and
        // knows where the check sum starts.
        out.number<quint64>(quint64(result.rowCount()));
        for (qsizetype row = 0; row < result.rowCount(); ++row) {
            for (int column = 0; column < result.columnCount(); ++column) {
                // A NULL is its marker alone with no bytes after it, while an empty cell has
                // length 0, so the two stay distinct.
                if (result.isNull(row, column)) {
                    out.number<quint32>(NullCell);
                    continue;
                }
                const QByteArrayView raw = result.raw(row, column);
                out.number<quint32>(quint32(raw.size()));
                out.bytes(raw.data(), raw.size());
            }
        }
        out.finish();
    }
};

} // namespace

std::unique_ptr<ResultFileWriter> makeBinaryResultWriter()
{
    return std::make_unique<BinaryResultWriter>();
}

} // namespace Console
