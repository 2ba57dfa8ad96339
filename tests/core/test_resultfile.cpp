// SPDX-License-Identifier: GPL-3.0-or-later
// The console's result files: what is saved comes back cell for cell, and a file that is not one
// of ours, or is damaged, is refused without a crash or a huge allocation.
#include "core/console/resultfile.h"
#include "core/error.h"
#include "core/text/tis620.h"
#include "tests/support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;
using Db::Column;
using Db::FieldType;

namespace {

// One result with a column of every kind the console meets, and the awkward cells.
Db::ResultSet awkwardResult(qsizetype rows = 3)
{
    // Two columns share the name "a", one name ends in a line break and one is no valid XML name,
    // so neither lookup by name nor names used as XML tags would survive. The sizes, decimals and
    // the one non-nullable column differ from one another so that a mixed-up attribute shows.
    const QList<Column> columns {
        {.name = u"count(*)"_s, .type = FieldType::UnsignedInteger, .nativeType = 8, .size = 20},
        {.name = u"ชื่อ"_s, .type = FieldType::Text, .nativeType = 253, .size = 100},
        {.name = u"a"_s, .type = FieldType::Decimal, .nativeType = 246, .size = 67, .decimals = 30},
        {.name = u"a"_s, .type = FieldType::Date, .nativeType = 10, .size = 10, .nullable = false},
        {.name = u"t"_s, .type = FieldType::Time, .nativeType = 11, .size = 10},
        {.name = u"photo"_s, .type = FieldType::Binary, .nativeType = 252, .size = 65535},
        {.name = u"note\r\n"_s, .type = FieldType::Text, .nativeType = 252, .size = 65535},
    };
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    // Passes the length along with the bytes, so a cell may hold NUL bytes.
    const auto cell
        = [&builder](const QByteArray &bytes) { builder.addCell(bytes.constData(), std::size_t(bytes.size())); };
    // The seven cells follow the order of the columns. What a result covers depends on rows: row 0
    // has the largest count and the zero date, row 1 the NULL name, row 2 the empty name. One row
    // therefore tests neither NULL nor an empty cell.
    for (qsizetype row = 0; row < rows; ++row) {
        cell(row == 0 ? QByteArray("18446744073709551615") : QByteArray::number(row));
        if (row == 1)
            builder.addNull();
        else
            cell(row == 2 ? QByteArray() : Text::toCp874(u"สมชาย ใจดี"_s));
        // 35 digits before the point and 30 after it, far more than a double can hold, so the
        // value survives only if it is kept as text.
        cell("12345678901234567890123456789012345.123456789012345678901234567890");
        // The zero date is a value MySQL can send but QDate cannot represent; it has to travel as
        // the bytes the server gave.
        cell(row == 0 ? QByteArray("0000-00-00") : QByteArray("2026-12-14"));
        cell("-838:59:59");
        // The explicit length of 9 is needed because the fifth byte is NUL, where a plain literal
        // would end.
        cell(QByteArray("\x89PNG\0\r\n\x1a\xff", 9));
        // Control characters, markup, a CDATA end and a byte that is no TIS-620 character in one
        // cell. XML 1.0 cannot carry \x01 even as a character reference, so such a cell needs
        // another form than plain text.
        cell(QByteArray("line one\r\nline two\x01\x1f end <&> ]]> \"q\" \xdb", 39));
    }
    return builder.finish();
}

// rows rows of one text column holding cellSize times "x", then a NULL column.
Db::ResultSet fillerResult(Db::TextEncoding encoding, qsizetype rows, qsizetype cellSize)
{
    // The second column is NULL throughout, so that the ceiling test can tell what a cell without
    // bytes adds to the size of a row.
    const QList<Column> columns {
        {.name = u"filler"_s, .type = FieldType::Text, .nativeType = 252, .size = 65535},
        {.name = u"note"_s, .type = FieldType::Text, .nativeType = 253, .size = 10},
    };
    Db::ResultSet::Builder builder(columns, encoding);
    const QByteArray filler(cellSize, 'x');
    for (qsizetype row = 0; row < rows; ++row) {
        builder.addCell(filler.constData(), std::size_t(filler.size()));
        builder.addNull();
    }
    return builder.finish();
}

// A small XML result file in the general layout, with what stands before its root element and
// the text of its one cell.
QByteArray xmlFile(
    const QByteArray &prolog, const QByteArray &encoding, const QByteArray &field, const QByteArray &cell)
{
    // The arguments go in unescaped: field is the attribute text that names the column, cell the
    // complete markup inside the row. A caller can thus break exactly one part and leave the rest
    // well formed.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prolog + "<ocumara-result version=\"1\" encoding=\""
        + encoding + "\" rows=\"1\">\n    <field " + field + " type=\"text\"/>\n    <row>" + cell
        + "</row>\n</ocumara-result>\n";
}

} // namespace

// Most cases save a built result, change the file's bytes where the case calls for it, and open it
// again. An intact file has to give the same result, a damaged one an AppError that names the
// file.
class TestResultFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void formatFollowsTheName_data();
    void formatFollowsTheName();
    void refused_data();
    void refused();
    void truncatedBinaryIsRefused();
    void binaryEndsWithTheCrc32OfItsBytes_data();
    void binaryEndsWithTheCrc32OfItsBytes();
    void xmlInAnyLayout_data();
    void xmlInAnyLayout();
    void ceilingCutsTheFile_data();
    void ceilingCutsTheFile();

private:
    // One folder for all the slots, removed with the test object. Files stay between cases, so a
    // case writes its file before it reads it and may overwrite one of the same name.
    QTemporaryDir m_dir;
};

void TestResultFile::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("binary") << u"result.cds"_s << 3;
    QTest::newRow("xml") << u"result.xml"_s << 3;
    QTest::newRow("binary, no rows") << u"empty.cds"_s << 0;
    QTest::newRow("xml, no rows") << u"empty.xml"_s << 0;
}

void TestResultFile::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    const Db::ResultSet saved = awkwardResult(rows);
    const QString path = m_dir.filePath(name);
    Console::saveResultFile(saved, path, Console::resultFileFormatFor(path));
    const Db::ResultSet opened = Console::openResultFile(path);

    QCOMPARE(opened.columnCount(), saved.columnCount());
    for (int c = 0; c < saved.columnCount(); ++c) {
        const Column &a = saved.columns()[c];
        const Column &b = opened.columns()[c];
        QCOMPARE(b.name, a.name);
        QCOMPARE(int(b.type), int(a.type));
        // Native type, size, decimals and nullability are compared as well, since a saved result
        // has to describe its columns as the server did, not only hold the same cells.
        QCOMPARE(b.nativeType, a.nativeType);
        QCOMPARE(b.size, a.size);
        QCOMPARE(b.decimals, a.decimals);
        QCOMPARE(b.nullable, a.nullable);
    }
    QCOMPARE(opened.rowCount(), saved.rowCount());
    for (qsizetype row = 0; row < saved.rowCount(); ++row) {
        for (int c = 0; c < saved.columnCount(); ++c) {
            // Checked apart from the text, because a NULL and an empty cell could otherwise pass
            // for each other.
            QCOMPARE(opened.isNull(row, c), saved.isNull(row, c));
            QCOMPARE(opened.text(row, c), saved.text(row, c));
            // Bytes can be compared only in the same encoding; if the file comes back in another
            // one, the decoded text above is what has to agree.
            if (opened.encoding() == saved.encoding())
                QCOMPARE(opened.raw(row, c).toByteArray(), saved.raw(row, c).toByteArray());
        }
    }
    // 18446744073709551615 is 2^64 - 1, which fits neither a signed 64-bit integer nor, exactly, a
    // double. Without rows there is no cell 0,0 to ask for.
    if (rows > 0)
        QCOMPARE(opened.value(0, 0).toULongLong(), std::numeric_limits<quint64>::max());

    // Saved again, the file is the same bytes.
    const QString again = m_dir.filePath(u"again-"_s + name);
    // The prefix leaves the extension alone, so the second file gets the same format as the first.
    // Comparing bytes also catches a loss that the getters above would not show.
    Console::saveResultFile(opened, again, Console::resultFileFormatFor(again));
    QCOMPARE(readFile(again), readFile(path));
}

void TestResultFile::formatFollowsTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("xml");
    QTest::newRow(".cds") << u"a.cds"_s << false;
    QTest::newRow(".xml") << u"a.xml"_s << true;
    // The extension is matched without regard to case. Where the file system ignores case too,
    // this is the file of the row before, written anew before it is read.
    QTest::newRow(".XML") << u"a.XML"_s << true;
    QTest::newRow("no extension") << u"a"_s << false;
}

void TestResultFile::formatFollowsTheName()
{
    QFETCH(QString, name);
    QFETCH(bool, xml);
    const QString path = m_dir.filePath(name);
    Console::saveResultFile(awkwardResult(1), path, Console::resultFileFormatFor(path));
    // The XML declaration tells the two formats apart in the bytes themselves, independent of what
    // resultFileFormatFor() answered.
    QCOMPARE(readFile(path).startsWith("<?xml"), xml);
    // Opening knows the format by the content, whatever the name.
    QCOMPARE(Console::openResultFile(path).rowCount(), 1);
}

void TestResultFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString binary = m_dir.filePath(u"good.cds"_s);
    Console::saveResultFile(awkwardResult(2), binary, Console::ResultFileFormat::Binary);
    const QByteArray good = readFile(binary);

    QByteArray flipped = good;
    // Flips a single bit in the middle and keeps the length, the kind of damage a check sum exists
    // to find.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QByteArray hugeColumns = good;
    // The column count is the four bytes from offset 11, lowest byte first; they become
    // 0x7FFFFFFF, over two thousand million columns in a small file. A reader that reserved memory
    // by this number would fail here.
    hugeColumns.replace(11, 4, QByteArray("\xff\xff\xff\x7f", 4));
    // The row count sits after the column descriptions; 2 rows become 2^62.
    QByteArray hugeRows = good;
    // Looks for the number 2 as eight bytes, lowest first, starting at 15, just behind the column
    // count (11 + 4). This depends on the good file having two rows, so the two must change
    // together.
    const qsizetype rowsAt = hugeRows.indexOf(QByteArray("\x02\0\0\0\0\0\0\0", 8), 15);
    QVERIFY(rowsAt > 0);
    // Only the highest byte is set: 0x40 shifted left by 56 bits is 2^62.
    hugeRows.replace(rowsAt, 8, QByteArray("\0\0\0\0\0\0\0\x40", 8));
    QByteArray hugeCell = good;
    // The four bytes behind the row count are the length of the first cell; they become
    // 0x7FFFFFFE, far beyond the end of the file.
    hugeCell.replace(rowsAt + 8, 4, QByteArray("\xfe\xff\xff\x7f", 4));

    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes hold NULs; without it the array would stop before the
    // IHDR mark.
    QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    QTest::newRow("flipped byte") << flipped;
    QTest::newRow("huge column count") << hugeColumns;
    QTest::newRow("huge row count") << hugeRows;
    QTest::newRow("huge cell") << hugeCell;
    QTest::newRow("extra bytes") << good + "x";
    QTest::newRow("foreign XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>");
    // Two fields are declared but the row holds one cell. Accepting it would shift later cells
    // into the wrong columns.
    QTest::newRow("XML, cell missing") << QByteArray(
        "<ocumara-result version=\"1\" encoding=\"utf8\" rows=\"1\"><field name=\"a\" type=\"text\"/>"
        "<field name=\"b\" type=\"text\"/><row><v>x</v></row></ocumara-result>");
    QTest::newRow("XML, rows miscounted")
        << QByteArray("<ocumara-result version=\"1\" encoding=\"utf8\" rows=\"2\"><field name=\"a\" type=\"text\"/>"
                      "<row><v>x</v></row></ocumara-result>");
    QTest::newRow("XML, cut short") << QByteArray(
        "<ocumara-result version=\"1\" encoding=\"utf8\" rows=\"1\"><field name=\"a\" type=\"text\"/>"
        "<row><v>x</v>");
    QTest::newRow("XML, bad bytes") << QByteArray(
        "<ocumara-result version=\"1\" encoding=\"utf8\" rows=\"1\"><field name=\"a\" type=\"text\"/>"
        "<row><bytes>!!!</bytes></row></ocumara-result>");
    // Apart from the version number the file is well formed, and with no rows there is no cell to
    // object to.
    QTest::newRow("XML, other version") << QByteArray(
        "<ocumara-result version=\"9\" encoding=\"utf8\" rows=\"0\"><field name=\"a\" type=\"text\"/>"
        "</ocumara-result>");

    const QString xml = m_dir.filePath(u"good.xml"_s);
    Console::saveResultFile(awkwardResult(2), xml, Console::ResultFileFormat::Xml);
    const QByteArray goodXml = readFile(xml);
    // An internal entity lets a small file unfold into a large text: the 4000 characters are
    // declared once and can be referred to many times.
    const QByteArray entity = "<!DOCTYPE ocumara-result [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\n";
    QByteArray ownWithEntity = goodXml;
    ownWithEntity.replace("<ocumara-result", QByteArray(entity + "<ocumara-result"));
    ownWithEntity.replace("ใจดี", "&e;");
    // With an external DTD named, an XML parser need not treat an undeclared entity as an error,
    // since the declaration might be in the DTD. The reference then reaches our reader, which has
    // to refuse it itself.
    const QByteArray external = "<!DOCTYPE ocumara-result SYSTEM \"result.dtd\">\n";
    const QByteArray name = "name=\"a\"";
    // The fixture itself opens.
    writeFile(m_dir.filePath(u"fine.xml"_s), xmlFile({}, "utf8", name, "<v>x</v>"));
    // Shows that a refusal in the rows built with xmlFile() below comes from the part they change
    // and not from the fixture.
    QCOMPARE(Console::openResultFile(m_dir.filePath(u"fine.xml"_s)).text(0, 0), u"x"_s);
    QTest::newRow("XML, two documents") << goodXml + goodXml;
    QTest::newRow("XML, element after the root") << goodXml + "<row/>\n";
    QTest::newRow("XML, general layout, element after the root") << xmlFile({}, "utf8", name, "<v>x</v>") + "<x/>";
    QTest::newRow("XML, internal entity") << xmlFile(entity, "utf8", name, "<v>&e;&e;&e;</v>");
    QTest::newRow("XML, internal entity, own layout") << ownWithEntity;
    // The declaration alone is reason enough to refuse, even though the cell is plain text.
    QTest::newRow("XML, internal entity declared, not used") << xmlFile(entity, "utf8", name, "<v>x</v>");
    QTest::newRow("XML, undeclared entity in bytes") << xmlFile(external, "utf8", name, "<bytes>&e;</bytes>");
    QTest::newRow("XML, undeclared entity in a name") << xmlFile(external, "utf8", "name=\"&e;\"", "<v>x</v>");
    QTest::newRow("XML, character outside TIS-620") << xmlFile({}, "tis620", name, "<v>ก中</v>");
    // The same character as in the row above, written as a reference: the check has to look at the
    // text after references are resolved.
    QTest::newRow("XML, character outside TIS-620 by reference") << xmlFile({}, "tis620", name, "<v>&#x4E2D;</v>");
    // \xc3\xa9 is é in UTF-8 and fits Latin-1; the Thai letter after it does not. One good
    // character at the start must not let the cell through.
    QTest::newRow("XML, character outside Latin-1") << xmlFile({}, "latin1", name, "<v>\xc3\xa9ก</v>");
    QTest::newRow("XML, name-base64 not base64") << xmlFile({}, "utf8", "name-base64=\"!!!\"", "<v>x</v>");
    // "/w==" is valid base64 for the single byte 0xFF, which cannot occur in UTF-8. Decoding
    // succeeds and the check of the result has to fail.
    QTest::newRow("XML, name-base64 not UTF-8") << xmlFile({}, "utf8", "name-base64=\"/w==\"", "<v>x</v>");
}

void TestResultFile::refused()
{
    QFETCH(QByteArray, bytes);
    // The XML cases use the .cds name too, as opening goes by the content.
    const QString path = m_dir.filePath(u"bad.cds"_s);
    writeFile(path, bytes);
    try {
        Console::openResultFile(path);
        QFAIL("the file was opened");
    } catch (const AppError &error) {
        // Only the opening of the message is fixed; the reason that follows differs from case to
        // case.
        QVERIFY2(error.message().startsWith(
                     u"Cannot open \""_s + QDir::toNativeSeparators(path) + u"\" as a query result: "_s),
            qPrintable(error.message()));
    }
}

void TestResultFile::truncatedBinaryIsRefused()
{
    const QString path = m_dir.filePath(u"whole.cds"_s);
    Console::saveResultFile(awkwardResult(2), path, Console::ResultFileFormat::Binary);
    const QByteArray whole = readFile(path);
    const QString cut = m_dir.filePath(u"cut.cds"_s);
    // Tries each length from one byte to one short of the whole, so the cut falls inside every
    // part of the layout once. Length 0 is the "empty" row of refused().
    for (qsizetype size = 1; size < whole.size(); ++size) {
        writeFile(cut, whole.left(size));
        try {
            Console::openResultFile(cut);
            QFAIL(qPrintable(u"a file cut to %1 bytes was opened"_s.arg(size)));
        } catch (const AppError &error) {
            QVERIFY(error.message().contains(u"cut.cds"_s));
        }
    }
}

void TestResultFile::binaryEndsWithTheCrc32OfItsBytes_data()
{
    QTest::addColumn<int>("rows");
    // Files of different lengths: the sum runs over any number of bytes, not only whole steps.
    for (const int rows : {0, 1, 2, 7, 300})
        QTest::addRow("%d rows", rows) << rows;
}

// The check sum that ends a binary result file is the CRC-32 of zlib and PNG over every byte before
// it, worked out here a bit at a time: files saved by earlier versions keep opening.
void TestResultFile::binaryEndsWithTheCrc32OfItsBytes()
{
    QFETCH(int, rows);
    // The usual reflected form: start with all bits set, take the lowest bit first, complement at
    // the end. It is kept apart from the program's own code so that an error there cannot hide in
    // both.
    const auto crc32 = [](QByteArrayView bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= static_cast<unsigned char>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    };
    // Proves the local function before it judges a file. The view of the literal leaves out its
    // closing NUL, so the sum runs over nine bytes.
    QCOMPARE(crc32("123456789"), 0xCBF43926u); // the standard check value

    const QString path = m_dir.filePath(u"sum.cds"_s);
    Console::saveResultFile(awkwardResult(rows), path, Console::ResultFileFormat::Binary);
    const QByteArray bytes = readFile(path);
    // Four bytes are the sum itself; a shorter file would make the length passed to first()
    // negative.
    QVERIFY(bytes.size() > 4);
    const QByteArrayView body = QByteArrayView(bytes).first(bytes.size() - 4);
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4), crc32(body));
}

void TestResultFile::xmlInAnyLayout_data()
{
    // Pairs of what to replace in the written file and what by.
    QTest::addColumn<QByteArrayList>("replacements");
    QTest::newRow("as written") << QByteArrayList();
    // The pairs put white space between elements only and leave the text within a cell alone.
    // "/><" catches the self-closing elements, as a cell without content may be written.
    QTest::newRow("cells on lines of their own") << QByteArrayList {"<row><", "<row>\n        <", "</v><",
        "</v>\n        <", "/><", "/>\n        <", "</bytes><", "</bytes>\n        <"};
    // U+0E43 is the first letter of the replaced word, so the decoded name stays the same.
    QTest::newRow("character reference") << QByteArrayList {"ใจดี", "&#x0E43;จดี"};
    // Changes every line feed in the file. A cell's own line break must therefore not be stored as
    // a bare one, or its bytes would differ after this.
    QTest::newRow("CR LF line ends") << QByteArrayList {"\n", "\r\n"};
}

// The program's own layout is read straight from the bytes; any other layout of the same elements
// goes through a general XML reader. Both give the same result.
void TestResultFile::xmlInAnyLayout()
{
    QFETCH(QByteArrayList, replacements);
    const Db::ResultSet saved = awkwardResult(3);
    const QString path = m_dir.filePath(u"layout.xml"_s);
    Console::saveResultFile(saved, path, Console::ResultFileFormat::Xml);
    QByteArray bytes = readFile(path);
    // Pins the written layout, four spaces and the cells on the row's line, because the
    // replacements search for exactly these sequences.
    QVERIFY(bytes.contains("    <row><v>18446744073709551615</v><v>"));
    // Steps over the pairs; the empty list of "as written" skips the loop, and the file is opened
    // unchanged.
    for (qsizetype i = 0; i + 1 < replacements.size(); i += 2) {
        // Without this check a pattern that no longer occurs would replace nothing, and the case
        // would pass without testing its layout.
        QVERIFY(bytes.contains(replacements[i]));
        bytes.replace(replacements[i], replacements[i + 1]);
    }
    writeFile(path, bytes);
    const Db::ResultSet opened = Console::openResultFile(path);
    QCOMPARE(opened.rowCount(), saved.rowCount());
    for (qsizetype row = 0; row < saved.rowCount(); ++row) {
        for (int c = 0; c < saved.columnCount(); ++c) {
            QCOMPARE(opened.isNull(row, c), saved.isNull(row, c));
            QCOMPARE(opened.raw(row, c).toByteArray(), saved.raw(row, c).toByteArray());
        }
    }
}

void TestResultFile::ceilingCutsTheFile_data()
{
    QTest::addColumn<Console::ResultFileFormat>("format");
    QTest::addColumn<Db::TextEncoding>("encoding");
    QTest::addColumn<qsizetype>("rows");
    QTest::addColumn<qsizetype>("cellSize");
    using enum Console::ResultFileFormat;
    // A TIS-620 XML file in the program's layout is read straight from its bytes; a UTF-8 one goes
    // through the general XML reader.
    QTest::newRow("binary, many rows") << Binary << Db::TextEncoding::Tis620 << qsizetype(5000) << qsizetype(1000);
    QTest::newRow("XML, many rows") << Xml << Db::TextEncoding::Tis620 << qsizetype(5000) << qsizetype(1000);
    QTest::newRow("XML, general reader, many rows")
        << Xml << Db::TextEncoding::Utf8 << qsizetype(5000) << qsizetype(1000);
    // The cell is 3 MiB and the ceiling 1 MiB, so the first row already passes it and no row is
    // kept.
    QTest::newRow("binary, one huge cell") << Binary << Db::TextEncoding::Tis620 << qsizetype(1) << qsizetype(3 << 20);
    QTest::newRow("XML, one huge cell") << Xml << Db::TextEncoding::Tis620 << qsizetype(1) << qsizetype(3 << 20);
    QTest::newRow("XML, general reader, one huge cell")
        << Xml << Db::TextEncoding::Utf8 << qsizetype(1) << qsizetype(3 << 20);
}

// OPEN holds no more than a statement would: the rows before the one that passes the ceiling.
void TestResultFile::ceilingCutsTheFile()
{
    QFETCH(Console::ResultFileFormat, format);
    QFETCH(Db::TextEncoding, encoding);
    QFETCH(qsizetype, rows);
    QFETCH(qsizetype, cellSize);
    const Db::ResultSet saved = fillerResult(encoding, rows, cellSize);
    const QString path = m_dir.filePath(u"ceiling"_s);
    Console::saveResultFile(saved, path, format);

    constexpr qint64 Ceiling = 1024 * 1024;
    const Console::OpenedResultFile cut = Console::openResultFile(path, Ceiling);
    QVERIFY(cut.ceilingReached);
    QCOMPARE(cut.rows.columnCount(), 2);
    QVERIFY2(cut.rows.heldBytes() <= Ceiling, qPrintable(QString::number(cut.rows.heldBytes())));
    // A row counts with its bytes plus 8 for each of the two columns, the NULL one included. For
    // cells of 1000 bytes that is 1016, and 1048576 / 1016 gives 1032 whole rows; for the 3 MiB
    // cell the division gives 0.
    const qsizetype rowBytes = cellSize + 2 * 8;
    QCOMPARE(cut.rows.rowCount(), qMin(rows, Ceiling / rowBytes));
    for (qsizetype row = 0; row < cut.rows.rowCount(); ++row) {
        QCOMPARE(cut.rows.raw(row, 0).size(), cellSize);
        QVERIFY(cut.rows.isNull(row, 1));
    }

    // The ceiling now equals the size of all the rows, 5000 * 1016 = 5080000 bytes in the large
    // cases. Reaching it exactly is allowed; only going past it cuts the result.
    const Console::OpenedResultFile whole = Console::openResultFile(path, qint64(rows) * rowBytes);
    QVERIFY(!whole.ceilingReached);
    QCOMPARE(whole.rows.rowCount(), rows);
}

QTEST_GUILESS_MAIN(TestResultFile)
#include "test_resultfile.moc"
