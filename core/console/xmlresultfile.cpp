// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/xmlresultfile.h"

#include "core/console/resultfileformat.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Console::ResultFiles {

// Holds the XML rules that writing and reading share. The writer uses fitsXml() to choose between
// a plain name and name-base64, and fieldOf() undoes that choice when it rebuilds the column.
// readToRoot() comes first on a fresh reader and leaves it on the root's start element, where the
// caller can check its name and attributes.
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
            // Steps over the low half of the pair, which the next pass would otherwise reject as
            // unpaired.
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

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
    // atEnd() also turns true on a parse error, so malformed input ends up here too; hasError()
    // tells the two apart.
    return Prolog::NoRoot;
}

std::optional<Db::Column> fieldOf(const QXmlStreamAttributes &a, QString &why)
{
    Db::Column column;
    if (a.hasAttribute(u"name-base64"_s)) {
        const QStringView encoded = a.value(u"name-base64"_s);
        const auto decoded
            = QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The conversion to QString is what runs the decoder, so hasError() means something only
        // after this line.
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
    // The index found is the enum value: "decimal" at index 2 becomes FieldType(2).
    column.type = Db::FieldType(type - TypeNames.begin());
    // A number that is missing or does not parse becomes 0 without a refusal, and a missing
    // nullable counts as not nullable.
    column.nativeType = a.value(u"server-type"_s).toInt();
    column.size = a.value(u"size"_s).toLongLong();
    column.decimals = a.value(u"decimals"_s).toInt();
    column.nullable = a.value(u"nullable"_s) == u"1"_s;
    return column;
}

} // namespace Console::ResultFiles
