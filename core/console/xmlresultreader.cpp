// SPDX-License-Identifier: GPL-3.0-or-later
// Reads an XML result file of any layout and character set through a general XML reader, and
// judges it: whatever departs from the format is refused, saying where.
#include "core/console/resultfileformat.h"
#include "core/console/xmlresultfile.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

using namespace ResultFiles;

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

class XmlReading
{
public:
    XmlReading(QFile &file, const QString &path, qint64 maxBytes)
        : m_xml {&file}
        , m_path {path}
        , m_held {maxBytes}
    {
    }

    OpenedResultFile read()
    {
        const qint64 rows = readRoot();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"field"_s) {
                readField();
            } else if (m_xml.name() == u"row"_s) {
                if (!readRow()) {
                    m_builder->dropPartialRow();
                    return {m_builder->finish(), true};
                }
            } else {
                damaged(QCoreApplication::translate("ResultFile", "unknown element"));
            }
        }
        readToEnd(rows);
        if (!m_builder)
            m_builder.emplace(m_columns, m_encoding);
        return {m_builder->finish(), false};
    }

private:
    [[noreturn]] void damaged(const QString &what)
    {
        refuse(m_path,
            m_xml.hasError() ? m_xml.errorString()
                             : QCoreApplication::translate("ResultFile", "the file is damaged (%1)").arg(what));
    }

    // The root element: the version, the character set; gives the rows it announces.
    qint64 readRoot()
    {
        const Prolog prolog = readToRoot(m_xml);
        if (prolog == Prolog::DocumentType)
            refuse(m_path,
                QCoreApplication::translate(
                    "ResultFile", "it has a document type declaration, which result files never have"));
        if (prolog != Prolog::Root || m_xml.name() != XmlRoot)
            refuse(m_path, QCoreApplication::translate("ResultFile", "it is not a result file of this program"));
        const QXmlStreamAttributes root = m_xml.attributes();
        if (root.value(u"version"_s) != QString::number(Version))
            refuse(m_path,
                QCoreApplication::translate(
                    "ResultFile", "it was written in a format version this program does not read"));
        const qsizetype encoding
            = qsizetype(std::find(EncodingNames.begin(), EncodingNames.end(), root.value(u"encoding"_s).toString())
                - EncodingNames.begin());
        if (encoding >= qsizetype(EncodingNames.size()))
            damaged(QCoreApplication::translate("ResultFile", "character set"));
        m_encoding = Db::TextEncoding(encoding);
        bool rowsOk = false;
        const qint64 rows = root.value(u"rows"_s).toLongLong(&rowsOk);
        if (!rowsOk || rows < 0)
            damaged(QCoreApplication::translate("ResultFile", "row count"));
        return rows;
    }

    void readField()
    {
        if (m_builder || m_columns.size() >= qsizetype(MaxColumns))
            damaged(QCoreApplication::translate("ResultFile", "fields"));
        QString why;
        const std::optional<Db::Column> column = fieldOf(m_xml.attributes(), why);
        if (!column)
            damaged(why);
        m_columns.append(*column);
        m_xml.skipCurrentElement();
    }

    // A <row>; false when it is cut at the ceiling.
    bool readRow()
    {
        if (m_columns.isEmpty())
            damaged(QCoreApplication::translate("ResultFile", "no fields"));
        if (!m_builder)
            m_builder.emplace(m_columns, m_encoding);
        qsizetype cells = 0;
        while (m_xml.readNextStartElement()) {
            if (++cells > m_columns.size())
                damaged(QCoreApplication::translate("ResultFile", "row %1 has too many cells").arg(m_rowsRead + 1));
            if (!readCell())
                return false;
        }
        if (cells != m_columns.size())
            damaged(QCoreApplication::translate("ResultFile", "row %1 has too few cells").arg(m_rowsRead + 1));
        ++m_rowsRead;
        return true;
    }

    // A cell element; false when it does not fit under the ceiling.
    bool readCell()
    {
        if (m_xml.name() == u"null") {
            if (!m_held.fits(0))
                return false;
            m_held.add(0);
            m_builder->addNull();
            m_xml.skipCurrentElement();
        } else if (m_xml.name() == u"v") {
            if (!readText())
                return false;
            m_held.add(m_cell.size());
            m_builder->addCell(m_cell.constData(), std::size_t(m_cell.size()));
        } else if (m_xml.name() == u"bytes") {
            const auto decoded = QByteArray::fromBase64Encoding(
                m_xml.readElementText().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                damaged(QCoreApplication::translate("ResultFile", "cell bytes"));
            if (!m_held.fits(decoded.decoded.size()))
                return false;
            m_held.add(decoded.decoded.size());
            m_builder->addCell(decoded.decoded.constData(), std::size_t(decoded.decoded.size()));
        } else {
            damaged(QCoreApplication::translate("ResultFile", "unknown cell"));
        }
        return true;
    }

    // A <v> element's text, as views of the reader's buffer encoded into one reused array;
    // false when it does not fit under the ceiling.
    bool readText()
    {
        m_cell.resize(0);
        for (;;) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::Characters) {
                if (const std::optional<char32_t> c = appendEncoded(m_cell, m_xml.text(), m_encoding))
                    damaged(QCoreApplication::translate(
                        "ResultFile", "row %1 holds %2, which the file's character set %3 cannot carry")
                                .arg(QString::number(m_rowsRead + 1), describe(*c),
                                    EncodingNames[std::size_t(m_encoding)]));
                if (!m_held.fits(m_cell.size()))
                    return false;
            } else if (token == QXmlStreamReader::EndElement) {
                return true;
            } else if (token != QXmlStreamReader::Comment && token != QXmlStreamReader::ProcessingInstruction) {
                damaged(QCoreApplication::translate("ResultFile", "cell text"));
            }
        }
    }

    // After the root only comments, processing instructions and white space may follow; the rows
    // found must be those announced.
    void readToEnd(qint64 rows)
    {
        if (m_xml.hasError())
            damaged(QString());
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement
                || (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
                damaged(QCoreApplication::translate("ResultFile", "content after the root element"));
        }
        if (m_xml.hasError())
            damaged(QString());
        if (m_columns.isEmpty())
            damaged(QCoreApplication::translate("ResultFile", "no fields"));
        if (m_rowsRead != rows)
            damaged(QCoreApplication::translate("ResultFile", "%1 rows announced, %2 found").arg(rows).arg(m_rowsRead));
    }

    QXmlStreamReader m_xml;
    QString m_path;
    HeldCells m_held;
    Db::TextEncoding m_encoding = Db::TextEncoding::Tis620;
    QList<Db::Column> m_columns;
    std::optional<Db::ResultSet::Builder> m_builder;
    qint64 m_rowsRead = 0;
    QByteArray m_cell;
};

class XmlResultReader final : public ResultFileReader
{
public:
    std::optional<OpenedResultFile> read(QFile &file, const QString &path, qint64 maxBytes) const override
    {
        return XmlReading(file, path, maxBytes).read();
    }
};

} // namespace

std::unique_ptr<ResultFileReader> makeXmlResultReader()
{
    return std::make_unique<XmlResultReader>();
}

} // namespace Console
