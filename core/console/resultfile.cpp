// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/resultfile.h"

#include "core/error.h"
#include "core/files/atomicfile.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

constexpr char Magic[8] = {'O', 'C', 'U', 'M', 'R', 'S', 'L', 'T'};
constexpr quint16 Version = 1;
constexpr quint32 NullCell = 0xFFFFFFFFu;
constexpr quint32 MaxColumns = 4096;
constexpr quint32 MaxNameBytes = 65536;
const QString XmlRoot = u"ocumara-result"_s;

const std::array<QString, 12> TypeNames = {u"integer"_s, u"unsigned"_s, u"decimal"_s, u"float"_s, u"date"_s,
    u"datetime"_s, u"time"_s, u"year"_s, u"text"_s, u"binary"_s, u"bit"_s, u"null"_s};
const std::array<QString, 3> EncodingNames = {u"tis620"_s, u"utf8"_s, u"latin1"_s};

// The CRC-32 of zlib and PNG, eight bytes a step through eight tables ("slicing by eight"): the
// same sums as a byte a step, several times as fast over a large result file.
quint32 crc32Update(quint32 crc, const char *data, qsizetype size)
{
    using Tables = std::array<std::array<quint32, 256>, 8>;
    static const Tables Table = [] {
        Tables tables {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tables[0][i] = c;
        }
        for (std::size_t t = 1; t < 8; ++t) {
            for (std::size_t i = 0; i < 256; ++i)
                tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
        }
        return tables;
    }();
    crc = ~crc;
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    for (; size >= 8; size -= 8, p += 8) {
        const quint32 one = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 two = qFromLittleEndian<quint32>(p + 4);
        crc = Table[7][one & 0xFF] ^ Table[6][(one >> 8) & 0xFF] ^ Table[5][(one >> 16) & 0xFF] ^ Table[4][one >> 24]
            ^ Table[3][two & 0xFF] ^ Table[2][(two >> 8) & 0xFF] ^ Table[1][(two >> 16) & 0xFF] ^ Table[0][two >> 24];
    }
    for (; size > 0; --size, ++p)
        crc = Table[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw AppError(
        QCoreApplication::translate("ResultFile", "Cannot open \"%1\" as a query result: %2").arg(shown(path), why));
}

// The cells read so far, counted as a console statement counts its result: each cell's bytes plus
// its 64-bit end offset.
class HeldCells
{
public:
    explicit HeldCells(qint64 maxBytes)
        : m_max {maxBytes}
    {
    }

    /// Whether a cell of bytes still fits under the ceiling beside those counted.
    bool fits(qint64 bytes) const { return bytes <= m_max - m_held - CellOverhead; }
    void add(qint64 bytes) { m_held += bytes + CellOverhead; }

private:
    static constexpr qint64 CellOverhead = 8;
    qint64 m_max;
    qint64 m_held = 0;
};

QString describe(char32_t c)
{
    return u"\"%1\" (U+%2)"_s.arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, u'0'));
}

// Cell text that an XML file carries as it is: no control characters but tab and line feed, no
// carriage return (readers turn it into a line feed), no unpaired surrogate or non-character.
bool fitsXml(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Little-endian output, buffered, with the running CRC of everything written.
class BinaryOut
{
public:
    explicit BinaryOut(Files::AtomicFile &file)
        : m_file {file}
    {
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
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw[i] = char((quint64(value) >> (8 * i)) & 0xFF);
        bytes(raw, sizeof(T));
    }
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        number<quint32>(quint32(utf8.size()));
        bytes(utf8.constData(), utf8.size());
    }
    void finish()
    {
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
        m_buffer.resize(0);
    }
    void write(const QByteArray &data)
    {
        if (m_file.file().write(data) != data.size())
            throw AppError(Files::AtomicFile::writeFailedMessage(m_file.targetPath(), m_file.file().errorString()));
    }

    Files::AtomicFile &m_file;
    QByteArray m_buffer;
    quint32 m_crc = 0;
};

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

void saveBinary(const Db::ResultSet &result, Files::AtomicFile &file)
{
    BinaryOut out(file);
    out.bytes(Magic, sizeof Magic);
    out.number<quint16>(Version);
    out.number<quint8>(quint8(result.encoding()));
    out.number<quint32>(quint32(result.columnCount()));
    for (const Db::Column &column : result.columns()) {
        out.text(column.name);
        out.number<quint8>(quint8(column.type));
        out.number<qint32>(column.nativeType);
        out.number<qint64>(column.size);
        out.number<qint32>(column.decimals);
        out.number<quint8>(column.nullable ? 1 : 0);
    }
    out.number<quint64>(quint64(result.rowCount()));
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        for (int column = 0; column < result.columnCount(); ++column) {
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

OpenedResultFile openBinary(QFile &file, const QString &path, qint64 maxBytes)
{
    BinaryIn in(file, path, file.size());
    if (in.bytes(sizeof Magic) != QByteArray(Magic, sizeof Magic))
        refuse(path, QCoreApplication::translate("ResultFile", "it is not a result file of this program"));
    const quint16 version = in.number<quint16>();
    if (version != Version)
        refuse(path,
            QCoreApplication::translate(
                "ResultFile", "it was written in format version %1, which this program does not read")
                .arg(version));
    const quint8 encoding = in.number<quint8>();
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
                return {builder.finish(), true};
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
    return {builder.finish(), false};
}

// XML text or attribute content: markup characters as entities; in attributes line breaks and tabs
// too, which attribute normalisation would otherwise turn into blanks.
void appendEscaped(QByteArray &out, QStringView text, bool attribute)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\t':
            out += attribute ? "&#9;" : "\t";
            break;
        case '\n':
            out += attribute ? "&#10;" : "\n";
            break;
        default:
            out += c;
            break;
        }
    }
}

void appendAttribute(QByteArray &out, const char *name, QStringView value)
{
    out += ' ';
    out += name;
    out += "=\"";
    appendEscaped(out, value, true);
    out += '"';
}

// Which TIS-620 bytes come back as themselves through text: the defined ones.
const std::array<bool, 256> &tis620RoundTrips()
{
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t {};
        for (int b = 0; b < 256; ++b) {
            const char16_t c = Text::tis620Char(static_cast<unsigned char>(b));
            t[std::size_t(b)] = c != 0xFFFD && Text::toCp874(QStringView(&c, 1)) == QByteArray(1, char(b));
        }
        return t;
    }();
    return table;
}

// A TIS-620 cell as <v> text, straight from its bytes; false (nothing written) when XML cannot carry
// it as text.
bool appendTis620Text(QByteArray &out, QByteArrayView raw)
{
    const std::array<bool, 256> &roundTrips = tis620RoundTrips();
    const qsizetype start = out.size();
    out += "<v>";
    for (const char ch : raw) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            if (b < 0x20 && b != '\t' && b != '\n') {
                out.truncate(start);
                return false;
            }
            if (b == '<')
                out += "&lt;";
            else if (b == '&')
                out += "&amp;";
            else if (b == '>')
                out += "&gt;";
            else
                out += ch;
            continue;
        }
        if (!roundTrips[b]) {
            out.truncate(start);
            return false;
        }
        const char16_t c = Text::tis620Char(b);
        if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    out += "</v>";
    return true;
}

void saveXml(const Db::ResultSet &result, Files::AtomicFile &file)
{
    // Written by hand rather than through QXmlStreamWriter, which takes several times as long for
    // a result of millions of cells. One row a line: white space between cells would double the
    // work of every reader.
    QByteArray out;
    out.reserve(1024 * 1024 + 65536);
    const auto flush = [&](bool always) {
        if (!always && out.size() < 1024 * 1024)
            return;
        if (file.file().write(out) != out.size())
            throw AppError(Files::AtomicFile::writeFailedMessage(file.targetPath(), file.file().errorString()));
        out.resize(0);
    };
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<";
    out += XmlRoot.toLatin1();
    appendAttribute(out, "version", QString::number(Version));
    appendAttribute(out, "encoding", EncodingNames[std::size_t(result.encoding())]);
    appendAttribute(out, "rows", QString::number(result.rowCount()));
    out += ">\n";
    for (const Db::Column &column : result.columns()) {
        out += "    <field";
        if (fitsXml(column.name))
            appendAttribute(out, "name", column.name);
        else
            appendAttribute(out, "name-base64", QString::fromLatin1(column.name.toUtf8().toBase64()));
        appendAttribute(out, "type", TypeNames[std::size_t(column.type)]);
        appendAttribute(out, "server-type", QString::number(column.nativeType));
        appendAttribute(out, "size", QString::number(column.size));
        appendAttribute(out, "decimals", QString::number(column.decimals));
        appendAttribute(out, "nullable", column.nullable ? u"1"_s : u"0"_s);
        out += "/>\n";
    }
    const bool tis620 = result.encoding() == Db::TextEncoding::Tis620;
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        out += "    <row>";
        for (int column = 0; column < result.columnCount(); ++column) {
            if (result.isNull(row, column)) {
                out += "<null/>";
                continue;
            }
            const QByteArrayView raw = result.raw(row, column);
            const bool binary = result.columns()[column].type == Db::FieldType::Binary;
            bool written = false;
            if (!binary && tis620) {
                written = appendTis620Text(out, raw);
            } else if (!binary) {
                // Text that XML cannot carry, or that would not come back as the same bytes, is
                // kept as its bytes.
                const QString text = Db::decodeText(raw, result.encoding());
                if (fitsXml(text) && Db::encodeText(text, result.encoding()) == raw) {
                    out += "<v>";
                    appendEscaped(out, text, false);
                    out += "</v>";
                    written = true;
                }
            }
            if (!written) {
                out += "<bytes>";
                out += raw.toByteArray().toBase64();
                out += "</bytes>";
            }
        }
        out += "</row>\n";
        flush(false);
    }
    out += "</";
    out += XmlRoot.toLatin1();
    out += ">\n";
    flush(true);
}

// Appends text in the cells' character set; Thai and ASCII without a detour through a new array.
// Gives the first character the character set cannot carry (it would become "?"), and then the
// text is not appended whole.
std::optional<char32_t> appendEncoded(QByteArray &out, QStringView text, Db::TextEncoding encoding)
{
    if (encoding == Db::TextEncoding::Latin1) {
        const auto beyond = std::find_if(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
        if (beyond != text.end())
            return QStringView(beyond, text.end()).toUcs4().value(0);
    }
    if (encoding != Db::TextEncoding::Tis620) {
        out += Db::encodeText(text, encoding);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out += char(c);
        } else if (c >= 0x0E01 && c <= 0x0E5B && (c < 0x0E3B || c > 0x0E3E)) {
            out += char(c - 0x0E01 + 0xA1); // the Thai block in TIS-620's order, A1-FB
        } else {
            const qsizetype width = QChar::isHighSurrogate(c) && i + 1 < text.size() ? 2 : 1;
            const QStringView one = text.sliced(i, width);
            const QByteArray byte = Text::toCp874(one);
            if (byte == "?")
                return one.toUcs4().value(0);
            out += byte;
            i += width - 1;
        }
    }
    return std::nullopt;
}

// What comes before the root element. Result files have no document type declaration: it is
// where entities would be declared, and a file with an external one lets the general reader pass
// references it cannot resolve.
enum class Prolog { Root, DocumentType, NoRoot };

Prolog readToRoot(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            return Prolog::Root;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return Prolog::DocumentType;
        default:
            break;
        }
    }
    return Prolog::NoRoot;
}

// A <field> element's description; nullopt for an unknown type or a name-base64 that is not
// base64 of UTF-8, with what was wrong in why.
std::optional<Db::Column> fieldOf(const QXmlStreamAttributes &a, QString &why)
{
    Db::Column column;
    if (a.hasAttribute(u"name-base64"_s)) {
        const QStringView encoded = a.value(u"name-base64"_s);
        const auto decoded
            = QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        column.name = decoded ? QString(utf8(decoded.decoded)) : QString();
        if (!decoded || utf8.hasError()) {
            why = QCoreApplication::translate("ResultFile", "column name");
            return std::nullopt;
        }
    } else {
        column.name = a.value(u"name"_s).toString();
    }
    const auto type = std::find(TypeNames.begin(), TypeNames.end(), a.value(u"type"_s).toString());
    if (type == TypeNames.end()) {
        why = QCoreApplication::translate("ResultFile", "column type");
        return std::nullopt;
    }
    column.type = Db::FieldType(type - TypeNames.begin());
    column.nativeType = a.value(u"server-type"_s).toInt();
    column.size = a.value(u"size"_s).toLongLong();
    column.decimals = a.value(u"decimals"_s).toInt();
    column.nullable = a.value(u"nullable"_s) == u"1"_s;
    return column;
}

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

// Reads a TIS-620 result file in the layout this program writes (one row a line, cells side by
// side) straight from its bytes, a chunk at a time: several times faster than a general XML reader
// on millions of cells. nullopt as soon as the file departs from that layout in any way; the
// general reader then reads it from the start and judges it. A cell's text is decoded as it
// arrives, so a cell beyond the ceiling is never held whole.
std::optional<OpenedResultFile> openOwnXml(QFile &file, qint64 maxBytes)
{
    constexpr qint64 Chunk = 1024 * 1024;
    QByteArray buffer;
    qsizetype pos = 0;
    bool atEnd = false;
    // Keeps what is left from pos on and appends the next chunk; false at the end of the file.
    const auto fill = [&]() -> bool {
        if (atEnd)
            return false;
        buffer.remove(0, pos);
        pos = 0;
        const qsizetype had = buffer.size();
        buffer.resize(had + Chunk);
        const qint64 got = file.read(buffer.data() + had, Chunk);
        buffer.resize(had + qMax<qint64>(got, 0));
        if (got <= 0)
            atEnd = true;
        return got > 0;
    };
    const auto startsWith = [&](QByteArrayView text) -> bool {
        while (buffer.size() - pos < text.size()) {
            if (!fill())
                return false;
        }
        return QByteArrayView(buffer.constData() + pos, text.size()) == text;
    };
    const auto skipSpace = [&] {
        for (;;) {
            while (pos < buffer.size() && (buffer[pos] == ' ' || buffer[pos] == '\n' || buffer[pos] == '\t'))
                ++pos;
            if (pos < buffer.size() || !fill())
                return;
        }
    };

    // The root and the fields: everything before the first row, read by the general reader.
    qsizetype firstRow = -1;
    while ((firstRow = buffer.indexOf("<row>", pos)) < 0) {
        if (buffer.size() > 64 * Chunk || !fill())
            return std::nullopt;
    }
    QXmlStreamReader header(buffer.left(firstRow) + QByteArray("</") + XmlRoot.toLatin1() + '>');
    if (readToRoot(header) != Prolog::Root || header.name() != XmlRoot)
        return std::nullopt;
    const QXmlStreamAttributes root = header.attributes();
    bool rowsOk = false;
    const qint64 rows = root.value(u"rows"_s).toLongLong(&rowsOk);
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
    pos = firstRow;

    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    HeldCells held(maxBytes);
    const auto cutHere = [&builder] {
        builder.dropPartialRow();
        return OpenedResultFile {builder.finish(), true};
    };
    const QByteArray rootEnd = QByteArray("</") + XmlRoot.toLatin1() + '>';
    QByteArray cell;
    qint64 rowsRead = 0;
    for (;;) {
        skipSpace();
        if (startsWith(rootEnd)) {
            pos += rootEnd.size();
            skipSpace();
            if (pos < buffer.size() || rowsRead != rows)
                return std::nullopt;
            return OpenedResultFile {builder.finish(), false};
        }
        if (!startsWith("<row>"))
            return std::nullopt;
        pos += 5;
        qsizetype cells = 0;
        for (;;) {
            skipSpace();
            if (startsWith("</row>")) {
                pos += 6;
                break;
            }
            if (++cells > columns.size())
                return std::nullopt;
            if (startsWith("<null/>")) {
                pos += 7;
                if (!held.fits(0))
                    return cutHere();
                held.add(0);
                builder.addNull();
                continue;
            }
            if (startsWith("<v/>")) {
                pos += 4;
                if (!held.fits(0))
                    return cutHere();
                held.add(0);
                builder.addCell("", 0);
                continue;
            }
            const bool bytes = startsWith("<bytes>");
            if (bytes)
                pos += 7;
            else if (startsWith("<v>"))
                pos += 3;
            else
                return std::nullopt;
            cell.resize(0);
            qsizetype end = -1;
            while ((end = buffer.indexOf('<', pos)) < 0) {
                if (bytes) {
                    // Four base64 characters give three bytes.
                    if (!held.fits((buffer.size() - pos) / 4 * 3 - 2))
                        return cutHere();
                } else {
                    const QByteArrayView piece(buffer.constData() + pos, safeCut(QByteArrayView(buffer).sliced(pos)));
                    if (!appendThaiXmlText(cell, piece))
                        return std::nullopt;
                    pos += piece.size();
                    if (!held.fits(cell.size()))
                        return cutHere();
                }
                if (!fill())
                    return std::nullopt;
            }
            const QByteArrayView content(buffer.constData() + pos, end - pos);
            if (bytes) {
                const auto decoded
                    = QByteArray::fromBase64Encoding(content.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    return std::nullopt;
                cell = decoded.decoded;
            } else if (!appendThaiXmlText(cell, content)) {
                return std::nullopt;
            }
            if (!held.fits(cell.size()))
                return cutHere();
            held.add(cell.size());
            builder.addCell(cell.constData(), std::size_t(cell.size()));
            pos = end;
            const QByteArrayView close = bytes ? QByteArrayView("</bytes>") : QByteArrayView("</v>");
            if (!startsWith(close))
                return std::nullopt;
            pos += close.size();
        }
        if (cells != columns.size())
            return std::nullopt;
        ++rowsRead;
    }
}

OpenedResultFile openXml(QFile &file, const QString &path, qint64 maxBytes)
{
    QXmlStreamReader xml(&file);
    const auto damaged = [&](const QString &what) {
        refuse(path,
            xml.hasError() ? xml.errorString()
                           : QCoreApplication::translate("ResultFile", "the file is damaged (%1)").arg(what));
    };
    const Prolog prolog = readToRoot(xml);
    if (prolog == Prolog::DocumentType)
        refuse(path,
            QCoreApplication::translate(
                "ResultFile", "it has a document type declaration, which result files never have"));
    if (prolog != Prolog::Root || xml.name() != XmlRoot)
        refuse(path, QCoreApplication::translate("ResultFile", "it is not a result file of this program"));
    const QXmlStreamAttributes root = xml.attributes();
    if (root.value(u"version"_s) != QString::number(Version))
        refuse(path,
            QCoreApplication::translate("ResultFile", "it was written in a format version this program does not read"));
    const qsizetype encoding
        = qsizetype(std::find(EncodingNames.begin(), EncodingNames.end(), root.value(u"encoding"_s).toString())
            - EncodingNames.begin());
    if (encoding >= qsizetype(EncodingNames.size()))
        damaged(QCoreApplication::translate("ResultFile", "character set"));
    bool rowsOk = false;
    const qint64 rows = root.value(u"rows"_s).toLongLong(&rowsOk);
    if (!rowsOk || rows < 0)
        damaged(QCoreApplication::translate("ResultFile", "row count"));

    QList<Db::Column> columns;
    std::optional<Db::ResultSet::Builder> builder;
    HeldCells held(maxBytes);
    const auto cutHere = [&builder] {
        builder->dropPartialRow();
        return OpenedResultFile {builder->finish(), true};
    };
    qint64 rowsRead = 0;
    QByteArray cell;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"field"_s) {
            if (builder || columns.size() >= qsizetype(MaxColumns))
                damaged(QCoreApplication::translate("ResultFile", "fields"));
            QString why;
            const std::optional<Db::Column> column = fieldOf(xml.attributes(), why);
            if (!column)
                damaged(why);
            columns.append(*column);
            xml.skipCurrentElement();
        } else if (xml.name() == u"row"_s) {
            if (columns.isEmpty())
                damaged(QCoreApplication::translate("ResultFile", "no fields"));
            if (!builder)
                builder.emplace(columns, Db::TextEncoding(encoding));
            qsizetype cells = 0;
            while (xml.readNextStartElement()) {
                if (++cells > columns.size())
                    damaged(QCoreApplication::translate("ResultFile", "row %1 has too many cells").arg(rowsRead + 1));
                if (xml.name() == u"null") {
                    if (!held.fits(0))
                        return cutHere();
                    held.add(0);
                    builder->addNull();
                    xml.skipCurrentElement();
                } else if (xml.name() == u"v") {
                    // The text as views of the reader's buffer, encoded into one reused array.
                    cell.resize(0);
                    for (;;) {
                        const QXmlStreamReader::TokenType token = xml.readNext();
                        if (token == QXmlStreamReader::Characters) {
                            if (const std::optional<char32_t> c
                                = appendEncoded(cell, xml.text(), Db::TextEncoding(encoding)))
                                damaged(QCoreApplication::translate(
                                    "ResultFile", "row %1 holds %2, which the file's character set %3 cannot carry")
                                            .arg(QString::number(rowsRead + 1), describe(*c),
                                                EncodingNames[std::size_t(encoding)]));
                            if (!held.fits(cell.size()))
                                return cutHere();
                        } else if (token == QXmlStreamReader::EndElement) {
                            break;
                        } else if (token != QXmlStreamReader::Comment
                            && token != QXmlStreamReader::ProcessingInstruction) {
                            damaged(QCoreApplication::translate("ResultFile", "cell text"));
                        }
                    }
                    held.add(cell.size());
                    builder->addCell(cell.constData(), std::size_t(cell.size()));
                } else if (xml.name() == u"bytes") {
                    const auto decoded = QByteArray::fromBase64Encoding(
                        xml.readElementText().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                    if (!decoded)
                        damaged(QCoreApplication::translate("ResultFile", "cell bytes"));
                    if (!held.fits(decoded.decoded.size()))
                        return cutHere();
                    held.add(decoded.decoded.size());
                    builder->addCell(decoded.decoded.constData(), std::size_t(decoded.decoded.size()));
                } else {
                    damaged(QCoreApplication::translate("ResultFile", "unknown cell"));
                }
            }
            if (cells != columns.size())
                damaged(QCoreApplication::translate("ResultFile", "row %1 has too few cells").arg(rowsRead + 1));
            ++rowsRead;
        } else {
            damaged(QCoreApplication::translate("ResultFile", "unknown element"));
        }
    }
    if (xml.hasError())
        damaged(QString());
    // After the root only comments, processing instructions and white space may follow.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement || (token == QXmlStreamReader::Characters && !xml.isWhitespace()))
            damaged(QCoreApplication::translate("ResultFile", "content after the root element"));
    }
    if (xml.hasError())
        damaged(QString());
    if (columns.isEmpty())
        damaged(QCoreApplication::translate("ResultFile", "no fields"));
    if (rowsRead != rows)
        damaged(QCoreApplication::translate("ResultFile", "%1 rows announced, %2 found").arg(rows).arg(rowsRead));
    if (!builder)
        builder.emplace(columns, Db::TextEncoding(encoding));
    return {builder->finish(), false};
}

} // namespace

ResultFileFormat resultFileFormatFor(const QString &path)
{
    return path.endsWith(u".xml"_s, Qt::CaseInsensitive) ? ResultFileFormat::Xml : ResultFileFormat::Binary;
}

void saveResultFile(const Db::ResultSet &result, const QString &path, ResultFileFormat format)
{
    Files::AtomicFile file(path);
    if (format == ResultFileFormat::Xml)
        saveXml(result, file);
    else
        saveBinary(result, file);
    file.commit();
}

OpenedResultFile openResultFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        refuse(path, QCoreApplication::translate("ResultFile", "there is no such file"));
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    if (file.size() == 0)
        refuse(path, QCoreApplication::translate("ResultFile", "the file is empty"));
    const QByteArray head = file.peek(sizeof Magic);
    if (head == QByteArray(Magic, sizeof Magic))
        return openBinary(file, path, maxBytes);
    if (std::optional<OpenedResultFile> own = openOwnXml(file, maxBytes))
        return std::move(*own);
    if (!file.seek(0))
        refuse(path, file.errorString());
    return openXml(file, path, maxBytes);
}

Db::ResultSet openResultFile(const QString &path)
{
    return openResultFile(path, std::numeric_limits<qint64>::max()).rows;
}

} // namespace Console
