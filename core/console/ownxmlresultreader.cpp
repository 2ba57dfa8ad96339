// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a TIS-620 XML result file in the layout this program writes (one row a line, cells side by
// side) straight from its bytes, a chunk at a time: several times faster than a general XML reader
// on millions of cells. It gives up as soon as the file departs from that layout in any way; the
// general reader then reads it from the start and judges it. A cell's text is decoded as it
// arrives, so a cell beyond the ceiling is never held whole.
#include "core/console/resultfileformat.h"
#include "core/console/xmlresultfile.h"

#include <QFile>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

using namespace ResultFiles;

// Thai text of a <v> element in this program's own layout, UTF-8 with the predefined entities,
// appended to out as TIS-620; false for anything else (other characters, character references,
// CR, "]]>"), which the general reader then takes.
bool appendThaiXmlText(QByteArray &out, QByteArrayView in)
{
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b == '&') {
            const QByteArrayView rest = in.sliced(i);
            if (rest.startsWith("&amp;")) {
                out += '&';
                i += 4;
            } else if (rest.startsWith("&lt;")) {
                out += '<';
                i += 3;
            } else if (rest.startsWith("&gt;")) {
                out += '>';
                i += 3;
            } else if (rest.startsWith("&quot;")) {
                out += '"';
                i += 5;
            } else if (rest.startsWith("&apos;")) {
                out += '\'';
                i += 5;
            } else {
                return false;
            }
            continue;
        }
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t' && b != '\n') || (b == '>' && i >= 2 && in[i - 1] == ']' && in[i - 2] == ']'))
                return false;
            out += char(b);
            continue;
        }
        // U+0E01-U+0E5B is E0 B8 81 to E0 B9 9B in UTF-8.
        if (b != 0xE0 || i + 2 >= n)
            return false;
        const auto b1 = static_cast<unsigned char>(in[i + 1]);
        const auto b2 = static_cast<unsigned char>(in[i + 2]);
        if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
            return false;
        const char16_t c = char16_t(((b1 & 0x3F) << 6) | (b2 & 0x3F));
        if (c < 0x0E01 || c > 0x0E5B || (c >= 0x0E3B && c <= 0x0E3E))
            return false;
        out += char(c - 0x0E01 + 0xA1);
        i += 2;
    }
    return true;
}

// Where a <v> text that has not ended yet can be cut to be decoded a piece at a time: not inside
// an entity reference or a UTF-8 sequence, and not after a "]" (the decoder looks for "]]>").
qsizetype safeCut(QByteArrayView in)
{
    qsizetype cut = in.size();
    for (qsizetype k = cut - 1; k >= 0 && k >= cut - 6; --k) {
        if (in[k] == ';')
            break;
        if (in[k] == '&') {
            cut = k;
            break;
        }
    }
    for (qsizetype k = 1; k <= 3 && k <= cut; ++k) {
        const auto b = static_cast<unsigned char>(in[cut - k]);
        if (b < 0x80)
            break;
        if (b >= 0xC0) {
            cut -= k;
            break;
        }
    }
    for (int k = 0; k < 2 && cut > 0 && in[cut - 1] == ']'; ++k)
        --cut;
    return cut;
}

class OwnXmlReading
{
public:
    OwnXmlReading(QFile &file, qint64 maxBytes)
        : m_file {file}
        , m_held {maxBytes}
    {
    }

    std::optional<OpenedResultFile> read()
    {
        qint64 rows = 0;
        std::optional<QList<Db::Column>> columns = readHeader(rows);
        if (!columns)
            return std::nullopt;
        Db::ResultSet::Builder builder(*columns, Db::TextEncoding::Tis620);
        const QByteArray rootEnd = QByteArray("</") + XmlRoot.toLatin1() + '>';
        qint64 rowsRead = 0;
        for (;;) {
            skipSpace();
            if (startsWith(rootEnd)) {
                m_pos += rootEnd.size();
                skipSpace();
                if (m_pos < m_buffer.size() || rowsRead != rows)
                    return std::nullopt;
                return OpenedResultFile {builder.finish(), false};
            }
            if (!skip("<row>"))
                return std::nullopt;
            switch (readRow(builder, columns->size())) {
            case Step::Read:
                ++rowsRead;
                break;
            case Step::Cut:
                builder.dropPartialRow();
                return OpenedResultFile {builder.finish(), true};
            case Step::Departs:
                return std::nullopt;
            }
        }
    }

private:
    static constexpr qint64 Chunk = 1024 * 1024;

    // How reading a row or a cell ended: read whole, cut at the ceiling, or departed from the layout.
    enum class Step { Read, Cut, Departs };

    // Keeps what is left from m_pos on and appends the next chunk; false at the end of the file.
    bool fill()
    {
        if (m_atEnd)
            return false;
        m_buffer.remove(0, m_pos);
        m_pos = 0;
        const qsizetype had = m_buffer.size();
        m_buffer.resize(had + Chunk);
        const qint64 got = m_file.read(m_buffer.data() + had, Chunk);
        m_buffer.resize(had + qMax<qint64>(got, 0));
        if (got <= 0)
            m_atEnd = true;
        return got > 0;
    }

    bool startsWith(QByteArrayView text)
    {
        while (m_buffer.size() - m_pos < text.size()) {
            if (!fill())
                return false;
        }
        return QByteArrayView(m_buffer.constData() + m_pos, text.size()) == text;
    }

    // Steps over text where it stands next.
    bool skip(QByteArrayView text)
    {
        if (!startsWith(text))
            return false;
        m_pos += text.size();
        return true;
    }

    void skipSpace()
    {
        for (;;) {
            while (m_pos < m_buffer.size()
                && (m_buffer[m_pos] == ' ' || m_buffer[m_pos] == '\n' || m_buffer[m_pos] == '\t'))
                ++m_pos;
            if (m_pos < m_buffer.size() || !fill())
                return;
        }
    }

    // The root and the fields: everything before the first row, read by the general reader.
    std::optional<QList<Db::Column>> readHeader(qint64 &rows)
    {
        qsizetype firstRow = -1;
        while ((firstRow = m_buffer.indexOf("<row>", m_pos)) < 0) {
            if (m_buffer.size() > 64 * Chunk || !fill())
                return std::nullopt;
        }
        QXmlStreamReader header(m_buffer.left(firstRow) + QByteArray("</") + XmlRoot.toLatin1() + '>');
        if (readToRoot(header) != Prolog::Root || header.name() != XmlRoot)
            return std::nullopt;
        const QXmlStreamAttributes root = header.attributes();
        bool rowsOk = false;
        rows = root.value(u"rows"_s).toLongLong(&rowsOk);
        if (root.value(u"version"_s) != QString::number(Version) || root.value(u"encoding"_s) != EncodingNames[0]
            || !rowsOk)
            return std::nullopt;
        QList<Db::Column> columns;
        QString why;
        while (header.readNextStartElement()) {
            const std::optional<Db::Column> column
                = header.name() == u"field" ? fieldOf(header.attributes(), why) : std::nullopt;
            if (!column || columns.size() >= qsizetype(MaxColumns))
                return std::nullopt;
            columns.append(*column);
            header.skipCurrentElement();
        }
        if (header.hasError() || columns.isEmpty())
            return std::nullopt;
        m_pos = firstRow;
        return columns;
    }

    // The cells of a row after its "<row>", and its end.
    Step readRow(Db::ResultSet::Builder &builder, qsizetype columns)
    {
        qsizetype cells = 0;
        for (;;) {
            skipSpace();
            if (skip("</row>"))
                break;
            if (++cells > columns)
                return Step::Departs;
            const Step cell = readCell(builder);
            if (cell != Step::Read)
                return cell;
        }
        return cells == columns ? Step::Read : Step::Departs;
    }

    Step readCell(Db::ResultSet::Builder &builder)
    {
        const bool null = skip("<null/>");
        if (null || skip("<v/>")) {
            if (!m_held.fits(0))
                return Step::Cut;
            m_held.add(0);
            if (null)
                builder.addNull();
            else
                builder.addCell("", 0);
            return Step::Read;
        }
        const bool bytes = skip("<bytes>");
        if (!bytes && !skip("<v>"))
            return Step::Departs;
        const Step content = readContent(bytes);
        if (content != Step::Read)
            return content;
        builder.addCell(m_cell.constData(), std::size_t(m_cell.size()));
        return skip(bytes ? QByteArrayView("</bytes>") : QByteArrayView("</v>")) ? Step::Read : Step::Departs;
    }

    // A cell's content up to the "<" that ends it, into m_cell, counted as held.
    Step readContent(bool bytes)
    {
        m_cell.resize(0);
        qsizetype end = -1;
        while ((end = m_buffer.indexOf('<', m_pos)) < 0) {
            if (bytes) {
                // Four base64 characters give three bytes.
                if (!m_held.fits((m_buffer.size() - m_pos) / 4 * 3 - 2))
                    return Step::Cut;
            } else {
                const QByteArrayView piece(
                    m_buffer.constData() + m_pos, safeCut(QByteArrayView(m_buffer).sliced(m_pos)));
                if (!appendThaiXmlText(m_cell, piece))
                    return Step::Departs;
                m_pos += piece.size();
                if (!m_held.fits(m_cell.size()))
                    return Step::Cut;
            }
            if (!fill())
                return Step::Departs;
        }
        const QByteArrayView content(m_buffer.constData() + m_pos, end - m_pos);
        if (bytes) {
            const auto decoded
                = QByteArray::fromBase64Encoding(content.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return Step::Departs;
            m_cell = decoded.decoded;
        } else if (!appendThaiXmlText(m_cell, content)) {
            return Step::Departs;
        }
        if (!m_held.fits(m_cell.size()))
            return Step::Cut;
        m_held.add(m_cell.size());
        m_pos = end;
        return Step::Read;
    }

    QFile &m_file;
    HeldCells m_held;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_atEnd = false;
    QByteArray m_cell;
};

class OwnXmlResultReader final : public ResultFileReader
{
public:
    std::optional<OpenedResultFile> read(QFile &file, const QString &, qint64 maxBytes) const override
    {
        return OwnXmlReading(file, maxBytes).read();
    }
};

} // namespace

std::unique_ptr<ResultFileReader> makeOwnXmlResultReader()
{
    return std::make_unique<OwnXmlResultReader>();
}

} // namespace Console
