// SPDX-License-Identifier: GPL-3.0-or-later
// The XML result file (".xml"): UTF-8, one row a line, a cell as text or as base64 of its bytes.
#include "core/console/resultfileformat.h"
#include "core/console/xmlresultfile.h"
#include "core/error.h"
#include "core/files/atomicfile.h"
#include "core/text/tis620.h"

using namespace Qt::StringLiterals;

namespace Console {

namespace {

using namespace ResultFiles;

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

// The root element's start and the fields.
void appendHeader(QByteArray &out, const Db::ResultSet &result)
{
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
}

// One cell that is not NULL: as text where XML carries it and it comes back as the same bytes,
// else as its bytes.
void appendCell(QByteArray &out, const Db::ResultSet &result, qsizetype row, int column)
{
    const QByteArrayView raw = result.raw(row, column);
    if (result.columns()[column].type != Db::FieldType::Binary) {
        if (result.encoding() == Db::TextEncoding::Tis620) {
            if (appendTis620Text(out, raw))
                return;
        } else {
            const QString text = Db::decodeText(raw, result.encoding());
            if (fitsXml(text) && Db::encodeText(text, result.encoding()) == raw) {
                out += "<v>";
                appendEscaped(out, text, false);
                out += "</v>";
                return;
            }
        }
    }
    out += "<bytes>";
    out += raw.toByteArray().toBase64();
    out += "</bytes>";
}

// Written by hand rather than through QXmlStreamWriter, which takes several times as long for a
// result of millions of cells. One row a line: white space between cells would double the work of
// every reader.
class XmlResultWriter final : public ResultFileWriter
{
public:
    void write(const Db::ResultSet &result, Files::AtomicFile &file) const override
    {
        QByteArray out;
        out.reserve(FlushAt + 65536);
        appendHeader(out, result);
        for (qsizetype row = 0; row < result.rowCount(); ++row) {
            out += "    <row>";
            for (int column = 0; column < result.columnCount(); ++column) {
                if (result.isNull(row, column))
                    out += "<null/>";
                else
                    appendCell(out, result, row, column);
            }
            out += "</row>\n";
            if (out.size() >= FlushAt)
                flush(out, file);
        }
        out += "</";
        out += XmlRoot.toLatin1();
        out += ">\n";
        flush(out, file);
    }

private:
    static constexpr qsizetype FlushAt = 1024 * 1024;

    static void flush(QByteArray &out, Files::AtomicFile &file)
    {
        if (file.file().write(out) != out.size())
            throw AppError(Files::AtomicFile::writeFailedMessage(file.targetPath(), file.file().errorString()));
        out.resize(0);
    }
};

} // namespace

std::unique_ptr<ResultFileWriter> makeXmlResultWriter()
{
    return std::make_unique<XmlResultWriter>();
}

} // namespace Console
