// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "tests/support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the text export: how the output path is put together, which bytes a cell becomes, and
// which input is refused. The tests that write build a result set in memory, cell by cell, finish
// it, and give a reader over it to the writer, together with the column that holds the unit code.
// Output goes to a temporary folder of the test's own, so its whole content can be compared
// afterwards. A refusal has to arrive as an AppError and leave no new file behind.
const DataSets::TextExport EyeExport {.caption = u"x"_s, .prefix = u"export_eye_osm_"_s, .extension = u".txt"_s};

} // namespace

class TestTextExport : public QObject
{
    Q_OBJECT

private slots:
    void path_data();
    void path();
    void badUnitCode_data();
    void badUnitCode();
    void values_data();
    void values();
    void missingFolderWritesNothing();
    void separatorInValue_data();
    void separatorInValue();
    void noFolderIsRefused_data();
    void noFolderIsRefused();
};

void TestTextExport::path_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("unitCode");
    QTest::addColumn<QString>("path");
    // The folder is kept as spelled and joined with a forward slash, even behind the backslash
    // that ends a drive root.
    QTest::newRow("windows folder") << u"D:\\data"_s << u"07477"_s << u"D:\\data/export_eye_osm_07477.txt"_s;
    QTest::newRow("drive root") << u"C:\\"_s << u"07477"_s << u"C:\\/export_eye_osm_07477.txt"_s;
    QTest::newRow("empty unit code") << u"/home/nurse"_s << QString() << u"/home/nurse/export_eye_osm_.txt"_s;
    QTest::newRow("thai unit code") << u"/tmp"_s << u"รพ01"_s << u"/tmp/export_eye_osm_รพ01.txt"_s;
}

void TestTextExport::path()
{
    QFETCH(QString, folder);
    QFETCH(QString, unitCode);
    // QTEST compares with the row's "path" column itself, so that column needs no QFETCH.
    QTEST(Export::textExportPath(folder, EyeExport, unitCode), "path");
}

// The unit code becomes part of a file name. A separator in it would lead to another folder, and
// Windows allows none of the other single characters listed here in a name.
void TestTextExport::badUnitCode_data()
{
    QTest::addColumn<QString>("unitCode");
    QTest::newRow("slash") << u"../../etc/x"_s;
    QTest::newRow("backslash") << u"a\\b"_s;
    QTest::newRow("dot dot") << u".."_s;
    QTest::newRow("control character") << u"074\n77"_s;
    QTest::newRow("colon") << u"C:x"_s;
    QTest::newRow("star") << u"07*"_s;
    QTest::newRow("question mark") << u"07?"_s;
    QTest::newRow("pipe") << u"07|77"_s;
    QTest::newRow("quote") << u"07\"77"_s;
}

void TestTextExport::badUnitCode()
{
    QFETCH(QString, unitCode);
    QVERIFY_THROWS_EXCEPTION(AppError, Export::textExportPath(u"/tmp"_s, EyeExport, unitCode));
}

void TestTextExport::values_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("cell"); // "<null>" for NULL
    QTest::addColumn<QByteArray>("written");

    using K = DataSets::FieldKind;
    using T = Db::FieldType;
    // Takes the enums as int, which needs no metatype of their own; values() casts them back.
    // Cells and results are bytes, because the encoding of the file is part of what is compared.
    const auto row = [](const char *name, T type, K kind, const QByteArray &cell, const QByteArray &written) {
        QTest::newRow(name) << int(type) << int(kind) << cell << written;
    };
    row("text as stored", T::Text, K::Text, "\xCA\xC1\xAA\xD2\xC2", "\xCA\xC1\xAA\xD2\xC2");
    // The literal is split because the "b" would otherwise be read as one more digit of the hex
    // escape. Code page 874 leaves 0xDB undefined, so a question mark is written.
    row("byte code page 874 lacks", T::Text, K::Text,
        "a\xDB"
        "b",
        "a?b");
    row("windows extra byte kept", T::Text, K::Text, "\x80", "\x80");
    row("integer", T::Integer, K::Text, "42", "42");
    row("null text", T::Text, K::Text, "<null>", "");
    row("date", T::Date, K::Date, "2015-03-05", "2015-03-05");
    // A missing date is not left blank as missing text is: NULL and the zero date both become
    // 1899-12-30.
    row("null date", T::Date, K::Date, "<null>", "1899-12-30");
    row("zero date", T::Date, K::Date, "0000-00-00", "1899-12-30");
    // The day comes first, so 05/03/1980 is 5 March; the next row could not be read month first at
    // all.
    row("day month year text", T::Text, K::DayMonthYearText, "05/03/1980", "1980-03-05");
    row("day above twelve", T::Text, K::DayMonthYearText, "31/12/2015", "2015-12-31");
}

void TestTextExport::values()
{
    QFETCH(int, type);
    QFETCH(int, kind);
    QFETCH(QByteArray, cell);
    QFETCH(QByteArray, written);

    Db::ResultSet::Builder builder(
        {{.name = u"hospcode"_s}, {.name = u"v"_s, .type = Db::FieldType(type)}}, Db::TextEncoding::Tis620);
    // Cells are added row after row in column order, with no call to end a row.
    builder.addCell("07477", 5);
    if (cell == "<null>")
        builder.addNull();
    else
        builder.addCell(cell.constData(), std::size_t(cell.size()));
    const Db::ResultSet result = builder.finish();

    const DataSets::TextExport format {.prefix = u"p_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"v"_s, .column = u"v"_s, .kind = DataSets::FieldKind(kind)}}};
    QTemporaryDir out;
    Db::ResultSet::Reader rows = result.reader();
    const Export::TextExportResult done = Export::writeSightaraText(rows, out.path(), format, u"hospcode"_s);
    QCOMPARE(done.rows, 1);
    // A header line comes first, then one line per record, each ended by CR LF: the cell 42 gives
    // "v\r\n42\r\n". The unit code is not in the line, because hospcode is not among the format's
    // fields.
    QCOMPARE(readFile(done.path), "v\r\n" + written + "\r\n");
}

void TestTextExport::missingFolderWritesNothing()
{
    Db::ResultSet::Builder builder({{.name = u"hospcode"_s}}, Db::TextEncoding::Tis620);
    builder.addCell("07477", 5);
    const Db::ResultSet result = builder.finish();
    QTemporaryDir out;
    Db::ResultSet::Reader rows = result.reader();
    QVERIFY_THROWS_EXCEPTION(
        AppError, Export::writeSightaraText(rows, out.filePath(u"missing"_s), EyeExport, u"hospcode"_s));
    // Hidden entries are listed too, so that a leftover temporary file or a newly created folder
    // would show up.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

void TestTextExport::separatorInValue_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("what");
    for (const Db::TextEncoding encoding : {Db::TextEncoding::Tis620, Db::TextEncoding::Utf8}) {
        const char *name = encoding == Db::TextEncoding::Tis620 ? "tis-620" : "utf-8";
        QTest::addRow("%s bar", name) << int(encoding) << QByteArray("a|b") << u"a \"|\""_s;
        QTest::addRow("%s bar alone", name) << int(encoding) << QByteArray("|") << u"a \"|\""_s;
        QTest::addRow("%s carriage return", name) << int(encoding) << QByteArray("a\rb") << u"a carriage return"_s;
        QTest::addRow("%s line feed at the end", name) << int(encoding) << QByteArray("ab\n") << u"a line feed"_s;
        // The first separator found is the one reported, so CR LF counts as a carriage return.
        QTest::addRow("%s CR LF", name) << int(encoding) << QByteArray("a\r\nb") << u"a carriage return"_s;
    }
}

void TestTextExport::separatorInValue()
{
    QFETCH(int, encoding);
    QFETCH(QByteArray, value);
    QFETCH(QString, what);

    // The second row's name holds the separator.
    Db::ResultSet::Builder builder(
        {{.name = u"hospcode"_s}, {.name = u"cid"_s}, {.name = u"fname"_s}}, Db::TextEncoding(encoding));
    // Six cells for three columns make two rows. The first is good, so the bad value turns up only
    // after a record that could already have been written.
    for (const QByteArray &cell : {QByteArray("07477"), QByteArray("3400100123456"), QByteArray("ok"),
             QByteArray("07477"), QByteArray("3400100123457"), value})
        builder.addCell(cell.constData(), std::size_t(cell.size()));
    const Db::ResultSet result = builder.finish();
    const DataSets::TextExport format {.prefix = u"p_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"cid"_s, .column = u"cid"_s}, {.header = u"name"_s, .column = u"fname"_s}}};
    QTemporaryDir out;
    // This is the name the export itself would use: prefix, unit code 07477, extension. A refused
    // export must leave last month's file as it was.
    const QString older = out.filePath(u"p_07477.txt"_s);
    {
        // The inner block closes the file at its end, which flushes the text before the export
        // runs.
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("last month");
    }
    Db::ResultSet::Reader rows = result.reader();
    try {
        Export::writeSightaraText(rows, out.path(), format, u"hospcode"_s);
        QFAIL("a value with a separator was written");
    } catch (const AppError &error) {
        // The message names the field by its header, "name", not by its column, "fname", and
        // counts rows from 1.
        QCOMPARE(error.message(),
            u"The value of name holds %1, which would split the record in the text file (row 2, cid "
            "3400100123457); no file was written."_s.arg(what));
    }
    QCOMPARE(readFile(older), QByteArray("last month"));
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList {u"p_07477.txt"_s});
}

void TestTextExport::noFolderIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("null") << QString();
    QTest::newRow("empty") << u""_s;
    QTest::newRow("blanks") << u"  "_s;
}

// The three ways to a file, the text path, the workbook path and the writer itself, must refuse a
// missing folder with the same message.
void TestTextExport::noFolderIsRefused()
{
    QFETCH(QString, folder);
    const QString message = u"No export folder is given: choose the folder to write to. No file was written."_s;
    try {
        Export::textExportPath(folder, EyeExport, u"07477"_s);
        QFAIL("an export without a folder was given a path");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    try {
        Export::exportFilePath(folder, u"person_07477.xls"_s);
        QFAIL("a workbook without a folder was given a path");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }

    Db::ResultSet::Builder builder({{.name = u"hospcode"_s}}, Db::TextEncoding::Tis620);
    builder.addCell("07477", 5);
    const Db::ResultSet result = builder.finish();
    Db::ResultSet::Reader rows = result.reader();
    // An empty folder joined with a slash would put the file here, at the root of the file system.
    const QString rootFile = u"/export_eye_osm_07477.txt"_s;
    const bool wasThere = QFile::exists(rootFile);
    // Runs on every way out, including the early return of a failed check, and removes the file
    // only if it was not there before the test.
    const auto tidy = qScopeGuard([&] {
        if (!wasThere)
            QFile::remove(rootFile);
    });
    try {
        Export::writeSightaraText(rows, folder, EyeExport, u"hospcode"_s);
        QFAIL("an export without a folder was written");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(QFile::exists(rootFile), wasThere);
}

QTEST_GUILESS_MAIN(TestTextExport)
#include "test_textexport.moc"
