// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/workbookwriter.h"
#include "tests/support/filetesting.h"
#include "tests/support/workbookreader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;
using Export::WorkbookFormat;
using Export::WorkbookWriter;
using WorkbookReader::sheetNames;
using WorkbookReader::texts;

Q_DECLARE_METATYPE(Export::WorkbookFormat)

namespace {

QString fileName(WorkbookFormat format)
{
    return format == WorkbookFormat::Xls ? u"result.xls"_s : u"result.xlsx"_s;
}

// A row kept by --edges: its index and cells.
QPair<int, QJsonArray> edgeRow(const QJsonObject &workbook, int sheet, int at)
{
    const QJsonArray rows = WorkbookReader::rows(workbook, sheet);
    // A negative position counts from the end: -1 with four rows kept reads index 3. The r value
    // is the row's index in the sheet, which differs from its position in the array once middle
    // rows are left out.
    const QJsonObject row = rows.at(at < 0 ? rows.size() + at : at).toObject();
    return {row[u"r"_s].toInt(), row[u"cells"_s].toArray()};
}

// A file that can't be opened gives empty bytes, not a failure of its own; a comparison with known
// content then fails instead.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so a temporary file left beside the workbook would show up;
// subfolders are not.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A Thai text of about length characters, distinct for each n.
QString thaiText(int n, int length)
{
    QString text = u"ผู้รับการตรวจสายตา ลำดับที่ %1 "_s.arg(n);
    const QString filler = u"โรงเรียนบ้านหนองบัว ชั้นประถมศึกษาปีที่ ๓ "_s;
    while (text.size() < length)
        text += filler;
    // The loop may overshoot by part of a filler, so the cut makes the text exactly length UTF-16
    // units; a test can rebuild a text from the same n and length.
    text.truncate(length);
    return text;
}

} // namespace

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void cellTypes_data();
    void cellTypes();
    void headerOnly_data();
    void headerOnly();
    void thaiSharedStringsAcrossContinue();
    void rowsContinueOnNextSheet_data();
    void rowsContinueOnNextSheet();
    void largeFileNeedsDifatSectors();
    void missingFolderThrows_data();
    void missingFolderThrows();
    void destroyedWithoutCommitLeavesNoFile_data();
    void destroyedWithoutCommitLeavesNoFile();
    void commitReplacesExistingFile_data();
    void commitReplacesExistingFile();
    void resultRowsAsVariantRows_data();
    void resultRowsAsVariantRows();
    void manyRepeatedTextsAsVariantRows();

private:
    // Replacing or destroying the pointer deletes the folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWorkbookWriter::init()
{
    // QTest calls init() before each test function and each of its data rows, so no run sees files
    // of the one before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

static void addFormatColumns()
{
    QTest::addColumn<WorkbookFormat>("format");
    QTest::newRow("xls") << WorkbookFormat::Xls;
    QTest::newRow("xlsx") << WorkbookFormat::Xlsx;
}

void TestWorkbookWriter::cellTypes_data()
{
    addFormatColumns();
}

// Puts all cases into a single row, one column each, so that index i links a case, its caption and
// the cell read back.
void TestWorkbookWriter::cellTypes()
{
    QFETCH(WorkbookFormat, format);
    // The type, expected and numberFormat fields are matched with the t, v and f values of the
    // cell read back. An empty numberFormat means the format is not checked, and expected is
    // ignored for empty cells.
    struct Case
    {
        QString caption;
        QVariant value;
        QString type;
        QJsonValue expected;
        QString numberFormat;
    };
    // A bool comes back as the number 1, an invalid date and a null QString as empty cells, and
    // the Latin-1 byte E9 as é. The text after the null cases shows that empty cells still take up
    // their column.
    const QList<Case> cases {
        {u"int"_s, 42, u"number"_s, 42.0, {}},
        {u"qlonglong"_s, qlonglong(1234567890123), u"number"_s, 1234567890123.0, {}},
        {u"qulonglong"_s, qulonglong(7), u"number"_s, 7.0, {}},
        {u"double"_s, 3.25, u"number"_s, 3.25, {}},
        {u"negative"_s, -0.5, u"number"_s, -0.5, {}},
        {u"bool"_s, true, u"number"_s, 1.0, {}},
        {u"date"_s, QDate(2024, 3, 15), u"date"_s, u"2024-03-15T00:00:00"_s, u"dd/mm/yyyy"_s},
        {u"old date"_s, QDate(1950, 1, 1), u"date"_s, u"1950-01-01T00:00:00"_s, u"dd/mm/yyyy"_s},
        {u"invalid date"_s, QDate(), u"empty"_s, {}, {}},
        {u"date time"_s, QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30)), u"date"_s, u"2024-03-15T13:45:30"_s,
            u"dd/mm/yyyy hh:mm:ss"_s},
        {u"time"_s, QTime(8, 30, 15), u"date"_s, u"08:30:15"_s, u"hh:mm:ss"_s},
        {u"text"_s, u"HN 000123"_s, u"text"_s, u"HN 000123"_s, {}},
        {u"thai"_s, u"นางสาวสมศรี ใจดี"_s, u"text"_s, u"นางสาวสมศรี ใจดี"_s, {}},
        {u"bytes"_s, QByteArray("caf\xe9"), u"text"_s, u"café"_s, {}},
        {u"null"_s, QVariant(), u"empty"_s, {}, {}},
        {u"null text"_s, QVariant(QMetaType::fromType<QString>()), u"empty"_s, {}, {}},
        {u"last"_s, u"end"_s, u"text"_s, u"end"_s, {}},
    };
    QStringList captions;
    QVariantList row;
    for (const Case &c : cases) {
        captions.append(c.caption);
        row.append(c.value);
    }
    captions[0] = u"ลำดับ"_s; // a Thai caption

    const QString path = m_dir->filePath(fileName(format));
    {
        auto writer = WorkbookWriter::create(format, path);
        writer->setHeader(captions);
        writer->addRow(row);
        writer->commit();
    }
    QCOMPARE(folderEntries(m_dir->path()), QStringList {fileName(format)});

    const QJsonObject workbook = WorkbookReader::read(path);
    // A check that fails inside a helper returns from that helper only, so the test has to stop
    // itself before using the result.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sheetNames(workbook), QStringList {u"Sheet1"_s});
    const QJsonArray rows = WorkbookReader::rows(workbook);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(texts(rows.at(0).toArray()), captions);
    for (const QJsonValue cell : rows.at(0).toArray())
        QCOMPARE(cell[u"t"_s].toString(), u"text"_s);

    const QJsonArray cells = rows.at(1).toArray();
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases.at(i);
        // The row read back may be shorter than the row written; a cell past its end counts as
        // empty.
        const QJsonObject cell = i < cells.size() ? cells.at(i).toObject() : QJsonObject {{u"t"_s, u"empty"_s}};
        const QByteArray where = c.caption.toUtf8() + ": " + QJsonDocument(cell).toJson(QJsonDocument::Compact);
        QVERIFY2(cell[u"t"_s].toString() == c.type, where.constData());
        if (c.type == u"empty"_s)
            continue;
        QVERIFY2(cell[u"v"_s] == c.expected, where.constData());
        if (!c.numberFormat.isEmpty())
            QVERIFY2(cell[u"f"_s].toString() == c.numberFormat, where.constData());
    }
}

void TestWorkbookWriter::headerOnly_data()
{
    addFormatColumns();
}

void TestWorkbookWriter::headerOnly()
{
    QFETCH(WorkbookFormat, format);
    const QString path = m_dir->filePath(fileName(format));
    const QStringList captions {u"HN"_s, u"ชื่อ"_s, u"วันที่ตรวจ"_s};
    {
        auto writer = WorkbookWriter::create(format, path);
        writer->setHeader(captions);
        writer->commit();
    }
    const QJsonObject workbook
        = WorkbookReader::read(path, format == WorkbookFormat::Xls ? QStringList {u"--records"_s} : QStringList {});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sheetNames(workbook), QStringList {u"Sheet1"_s});
    const QJsonArray rows = WorkbookReader::rows(workbook);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(texts(rows.at(0).toArray()), captions);

    if (format == WorkbookFormat::Xls) {
        // a workbook stream this small is padded to the mini-stream cutoff, so it stays in
        // regular sectors: header, 8 stream sectors, the directory and one FAT sector
        const QByteArray bytes = readAll(path);
        // In numbers, 512 + 4096 + 512 + 512 = 5632 bytes; any further sector would break the
        // equality.
        QCOMPARE(bytes.size(), 512 + 8 * 512 + 512 + 512);
        const quint32 directorySector = qFromLittleEndian<quint32>(bytes.constData() + 48);
        // Byte 48 of the header holds the directory's first sector number. Sector n starts at 512
        // + n * 512, because the header takes the first 512 bytes, and the last 128 skips the root
        // entry. Directory sector 8, for example, would start at 4608 and its second entry at
        // 4736.
        const char *workbookEntry = bytes.constData() + 512 + directorySector * 512 + 128;
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t *>(workbookEntry), 8), u"Workbook"_s);
        // Byte 120 of a directory entry holds the stream size. At 4096 the stream just reaches the
        // cutoff; one byte less and readers would look for it in the mini stream.
        QCOMPARE(qFromLittleEndian<quint32>(workbookEntry + 120), 4096u);
        const QJsonObject records = workbook[u"records"_s].toObject();
        QVERIFY(records[u"types"_s].toArray().contains(0x00FF)); // EXTSST
    }
}

void TestWorkbookWriter::thaiSharedStringsAcrossContinue()
{
    const QString path = m_dir->filePath(u"strings.xls"_s);
    QStringList expected;
    {
        auto writer = WorkbookWriter::create(WorkbookFormat::Xls, path);
        writer->setHeader({u"ลำดับ"_s, u"ข้อความ"_s});
        // Indices 3, 10, 17 and so on get the Latin-1 text, the others Thai. For i = 3 the 15
        // characters repeated nine times make 135; for i = 4 the Thai text has 20 + 4 = 24.
        for (int i = 0; i < 700; ++i) {
            // mostly Thai texts of varying length, now and then a long Latin-1 one
            const QString text = i % 7 == 3 ? u"Patient note %1 "_s.arg(i).repeated(9) : thaiText(i, 20 + i % 23);
            expected.append(text);
            writer->addRow({i, text});
        }
        writer->commit();
    }
    const QJsonObject workbook = WorkbookReader::read(path, {u"--records"_s});
    if (QTest::currentTestFailed())
        return;
    const QJsonArray rows = WorkbookReader::rows(workbook);
    QCOMPARE(rows.size(), 701);
    // Row 0 is the header, so expected text i stands in row i + 1.
    for (int i = 0; i < expected.size(); ++i) {
        const QJsonArray cells = rows.at(i + 1).toArray();
        QCOMPARE(cells.at(0)[u"v"_s].toDouble(), double(i));
        QCOMPARE(cells.at(1)[u"v"_s].toString(), expected.at(i));
    }

    const QJsonObject records = workbook[u"records"_s].toObject();
    // A BIFF8 record carries at most 8224 bytes of data; longer content has to go on in CONTINUE
    // records.
    QVERIFY(records[u"largest"_s].toInt() <= 8224);
    QVERIFY2(records[u"sstRecords"_s].toInt() >= 3, "the table goes on in CONTINUE records");
    QVERIFY(records[u"types"_s].toArray().contains(0x00FF)); // EXTSST
    int thaiSplits = 0;
    const QJsonArray splits = records[u"splits"_s].toArray();
    for (const QJsonValue split : splits) {
        // the part in the CONTINUE record says again how its characters are stored
        QCOMPARE(split[u"continued"_s].toInt(), split[u"options"_s].toInt() & 1);
        // Bit 0 set means two bytes per character, which Thai needs; clear means one byte, enough
        // for Latin-1.
        if (split[u"options"_s].toInt() & 1)
            ++thaiSplits;
    }
    QVERIFY2(thaiSplits >= 1, "a Thai text straddles a record boundary");
}

void TestWorkbookWriter::rowsContinueOnNextSheet_data()
{
    QTest::addColumn<WorkbookFormat>("format");
    QTest::addColumn<QList<int>>("sheetRowCounts"); // header row included
    // An .xls sheet ends at 65536 rows and each sheet repeats the header. The first takes 65535
    // data rows, the second the remaining 70000 - 65535 = 4465, plus one header each. An .xlsx
    // sheet holds all 70001.
    QTest::newRow("xls") << WorkbookFormat::Xls << QList<int> {65536, 4466};
    QTest::newRow("xlsx") << WorkbookFormat::Xlsx << QList<int> {70001};
}

void TestWorkbookWriter::rowsContinueOnNextSheet()
{
    QFETCH(WorkbookFormat, format);
    QFETCH(QList<int>, sheetRowCounts);
    const int rowCount = 70000;
    const QStringList captions {u"ลำดับ"_s, u"ชื่อ"_s, u"วันที่"_s};
    const QString path = m_dir->filePath(fileName(format));
    {
        auto writer = WorkbookWriter::create(format, path);
        writer->setHeader(captions);
        for (int i = 1; i <= rowCount; ++i)
            writer->addRow({i, u"คนที่ %1"_s.arg(i), QDate(2024, 1, 1).addDays(i % 366)});
        writer->commit();
    }
    const QJsonObject workbook = WorkbookReader::read(path, {u"--edges"_s, u"2"_s});
    if (QTest::currentTestFailed())
        return;
    const QJsonArray sheets = workbook[u"sheets"_s].toArray();
    QCOMPARE(sheets.size(), sheetRowCounts.size());
    int first = 1;
    for (int s = 0; s < sheets.size(); ++s) {
        QCOMPARE(sheets.at(s)[u"name"_s].toString(), u"Sheet%1"_s.arg(s + 1));
        QCOMPARE(sheets.at(s)[u"nrows"_s].toInt(), sheetRowCounts.at(s));
        const auto [headerIndex, header] = edgeRow(workbook, s, 0);
        QCOMPARE(headerIndex, 0);
        QCOMPARE(texts(header), captions);
        // The count includes the header, hence the 2. For .xls the first sheet runs from 1 to 1 +
        // 65536 - 2 = 65535, and the second from 65536 to 65536 + 4466 - 2 = 70000, which leaves
        // first at 70001 after the loop.
        const int last = first + sheetRowCounts.at(s) - 2;
        for (const auto &[at, value] : {QPair {1, first}, QPair {-1, last}}) {
            const auto [index, cells] = edgeRow(workbook, s, at);
            QCOMPARE(cells.at(0)[u"t"_s].toString(), u"number"_s);
            QCOMPARE(cells.at(0)[u"v"_s].toDouble(), double(value));
            QCOMPARE(cells.at(1)[u"v"_s].toString(), u"คนที่ %1"_s.arg(value));
            QCOMPARE(cells.at(2)[u"t"_s].toString(), u"date"_s);
            QCOMPARE(cells.at(2)[u"v"_s].toString(),
                QDate(2024, 1, 1).addDays(value % 366).toString(Qt::ISODate) + u"T00:00:00"_s);
        }
        first = last + 1;
    }
    QCOMPARE(first, rowCount + 1);
}

void TestWorkbookWriter::largeFileNeedsDifatSectors()
{
    // more FAT sectors than the header lists (109, for about 7 MB) need DIFAT sectors
    const QString path = m_dir->filePath(u"large.xls"_s);
    // At 150 units the row number survives the cut, so no two texts are equal and the shared table
    // can't fold them. Their characters alone take 24000 * 300 = 7200000 bytes.
    const int rowCount = 24000;
    {
        auto writer = WorkbookWriter::create(WorkbookFormat::Xls, path);
        writer->setHeader({u"ลำดับ"_s, u"หมายเหตุ"_s});
        for (int i = 0; i < rowCount; ++i)
            writer->addRow({i, thaiText(i, 150)});
        writer->commit();
    }
    const qint64 size = QFileInfo(path).size();
    // A 512-byte FAT sector maps 128 sectors, so 109 of them cover 109 * 128 * 512 = 7143424
    // bytes. The 7340032 bytes asked for here lie above that; a smaller file would not reach the
    // DIFAT code.
    QVERIFY2(size > 7 * 1024 * 1024, QByteArray::number(size).constData());
    const QByteArray head = readAll(path).left(512);
    QVERIFY(qFromLittleEndian<quint32>(head.constData() + 44) > 109); // FAT sectors
    QVERIFY(qFromLittleEndian<quint32>(head.constData() + 72) >= 1); // DIFAT sectors

    const QJsonObject workbook = WorkbookReader::read(path, {u"--edges"_s, u"2"_s});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(workbook[u"sheets"_s].toArray().at(0)[u"nrows"_s].toInt(), rowCount + 1);
    for (const auto &[at, value] : {QPair {1, 0}, QPair {-1, rowCount - 1}}) {
        const QJsonArray cells = edgeRow(workbook, 0, at).second;
        QCOMPARE(cells.at(0)[u"v"_s].toDouble(), double(value));
        QCOMPARE(cells.at(1)[u"v"_s].toString(), thaiText(value, 150));
    }
}

void TestWorkbookWriter::missingFolderThrows_data()
{
    addFormatColumns();
}

void TestWorkbookWriter::missingFolderThrows()
{
    QFETCH(WorkbookFormat, format);
    const QString folder = m_dir->filePath(u"missing"_s);
    // The failure has to come from create() itself, before any row is handed over, and the missing
    // folder must not be made as a side effect.
    QVERIFY_THROWS_EXCEPTION(AppError, WorkbookWriter::create(format, folder + u"/"_s + fileName(format)));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(folderEntries(m_dir->path()).isEmpty());
}

void TestWorkbookWriter::destroyedWithoutCommitLeavesNoFile_data()
{
    addFormatColumns();
}

void TestWorkbookWriter::destroyedWithoutCommitLeavesNoFile()
{
    QFETCH(WorkbookFormat, format);
    const QString fresh = m_dir->filePath(u"new-"_s + fileName(format));
    const QString older = m_dir->filePath(fileName(format));
    writeFile(older, "an older workbook");
    // Each pass ends by destroying a writer that was never committed, first for a path that does
    // not exist yet, then for one that holds an older file.
    for (const QString &path : {fresh, older}) {
        auto writer = WorkbookWriter::create(format, path);
        writer->setHeader({u"HN"_s, u"ชื่อ"_s});
        for (int i = 0; i < 1000; ++i)
            writer->addRow({i, u"ชื่อ %1"_s.arg(i)});
    }
    // Only the older file may be left: neither the new path nor a temporary file, and its content
    // must be untouched.
    QCOMPARE(folderEntries(m_dir->path()), QStringList {fileName(format)});
    QCOMPARE(readAll(older), QByteArray("an older workbook"));
}

void TestWorkbookWriter::commitReplacesExistingFile_data()
{
    addFormatColumns();
}

void TestWorkbookWriter::commitReplacesExistingFile()
{
    QFETCH(WorkbookFormat, format);
    const QString path = m_dir->filePath(fileName(format));
    writeFile(path, "an older workbook");
    {
        auto writer = WorkbookWriter::create(format, path);
        writer->setHeader({u"HN"_s});
        writer->addRow({u"000123"_s});
        writer->commit();
    }
    QCOMPARE(folderEntries(m_dir->path()), QStringList {fileName(format)});
    const QJsonObject workbook = WorkbookReader::read(path);
    if (QTest::currentTestFailed())
        return;
    const QJsonArray rows = WorkbookReader::rows(workbook);
    QCOMPARE(rows.size(), 2);
    // The digits stay text, so the leading zeros survive.
    QCOMPARE(texts(rows.at(1).toArray()), QStringList {u"000123"_s});
}

void TestWorkbookWriter::resultRowsAsVariantRows_data()
{
    addFormatColumns();
}

// A row handed over as a result row (its bytes read by the writer itself) gives the same file as
// the same row handed over as values: shared texts, their order and counts, long and odd texts.
void TestWorkbookWriter::resultRowsAsVariantRows()
{
    QFETCH(WorkbookFormat, format);
    const QList<Db::Column> columns {{.name = u"name"_s}, {.name = u"n"_s, .type = Db::FieldType::Integer},
        {.name = u"born"_s, .type = Db::FieldType::Date}, {.name = u"note"_s},
        {.name = u"raw"_s, .type = Db::FieldType::Binary}};
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    const QByteArray longText(40000, 'k');
    // The literals are split after the A0 byte because a hex escape would otherwise take the
    // following b as one more digit. Each inner list must have one entry per column, as the
    // builder gets the cells one after another.
    const QList<QList<QByteArray>> cells {
        {"\xCA\xC1\xAA\xD2\xC2", "1", "1980-03-05", "name", "\x01\x02"}, // a text equal to a caption
        {"\xCA\xC1\xAA\xD2\xC2", "2", "0000-00-00", "", "x"}, // repeated Thai, a zero date, an empty text
        {"a\xA0"
         "b",
            "3", "2025-12-31", "\x80 \x91\x92", "x"}, // no-break space, euro and quotes
        {"bad\xDB", "4", "2025-01-01", "bad\xDC", "bad\xDB"}, // bytes TIS-620 leaves undefined
        {longText, "5", "2025-01-02", longText, "y"}, // longer than a cell holds
        {"\xCA\xC1\xAA\xD2\xC2", "6", "2025-01-03",
            "a\xA0"
            "b",
            "name"},
    };
    for (const QList<QByteArray> &row : cells) {
        for (const QByteArray &cell : row)
            builder.addCell(cell.constData(), std::size_t(cell.size()));
    }
    // Adds a seventh row made of nulls: one here and four from the loop, for the five columns.
    builder.addNull();
    for (int c = 1; c < columns.size(); ++c)
        builder.addNull();
    const Db::ResultSet result = builder.finish();
    const QStringList captions {u"No"_s, u"name"_s, u"n"_s, u"born"_s, u"note"_s, u"raw"_s, u"blank"_s};
    // Result columns in sheet order, after the row number; -1 stands for a cell with no result
    // column, left blank. With the number that makes seven cells, one for each caption.
    const QList<int> read {0, 1, 2, 3, 4, -1};

    const QString byValue = m_dir->filePath(u"values."_s + Export::extensionOf(format));
    const QString byBytes = m_dir->filePath(u"bytes."_s + Export::extensionOf(format));
    {
        const std::unique_ptr<WorkbookWriter> writer = WorkbookWriter::create(format, byValue);
        writer->setHeader(captions);
        for (Db::ResultSet::Reader rows = result.reader(); rows.next();) {
            QVariantList values {qint64(rows.row() + 1)};
            for (const int column : read)
                values.append(column < 0 ? QVariant() : rows.value(column));
            writer->addRow(values);
        }
        writer->commit();
    }
    {
        const std::unique_ptr<WorkbookWriter> writer = WorkbookWriter::create(format, byBytes);
        writer->setHeader(captions);
        // Here the writer gets the row number, the reader standing on its current row and the same
        // column list, in place of ready values. The reader must therefore be advanced by next()
        // before each call.
        for (Db::ResultSet::Reader rows = result.reader(); rows.next();)
            writer->addResultRow(rows.row() + 1, rows, read);
        writer->commit();
    }
    if (format == WorkbookFormat::Xls) {
        QCOMPARE(readAll(byBytes), readAll(byValue));
    } else {
        // The zip records its own times: compare what a reader finds.
        const QJsonObject bytes = WorkbookReader::read(byBytes);
        const QJsonObject values = WorkbookReader::read(byValue);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(bytes, values);
        // One header, six rows of texts and the row of nulls. Without this, two equally empty
        // readings would pass the comparison above.
        QCOMPARE(WorkbookReader::rows(bytes).size(), 8);
    }
}

// The generated main() runs the slots declared in the class, so the test defined below it takes
// part as well.
QTEST_GUILESS_MAIN(TestWorkbookWriter)
// Thousands of texts, repeated within a column and across columns, near and far apart, of the
// lengths around what the writer keeps beside a column's recent texts: the .xls of result rows is
// the file of the same rows handed over as values, byte for byte.
void TestWorkbookWriter::manyRepeatedTextsAsVariantRows()
{
    constexpr int Rows = 6000;
    const QList<Db::Column> columns {
        {.name = u"a"_s}, {.name = u"b"_s}, {.name = u"c"_s}, {.name = u"d"_s}, {.name = u"e"_s}, {.name = u"f"_s}};
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    quint32 seed = 12345;
    // A linear congruential generator with a fixed seed: every run builds the same rows, so a
    // failure can be repeated. The unsigned product wraps modulo 2^32, and the shift drops the
    // lowest bits, which repeat after a short cycle in such generators. The result lies in 0 to
    // below - 1, so below must not be 0.
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    // Pads with dots up to width, and width 0 adds none: prefix w, number 7 and width 19 give w7
    // followed by 17 dots.
    const auto text = [](const char *prefix, quint32 n, int width) {
        QByteArray bytes = QByteArray(prefix) + QByteArray::number(n);
        return bytes.size() < width ? bytes + QByteArray(width - bytes.size(), '.') : bytes;
    };
    for (int row = 0; row < Rows; ++row) {
        const quint32 shared = next(3000);
        // Braced initialisers are evaluated left to right, so the draws from next() keep their
        // order. The second column runs seven numbers ahead of the first and wraps: 2995 gives
        // t2995 and t2. Integer division makes the runs in the third column five rows long.
        const QList<QByteArray> cells {
            text("t", shared, 0), // thousands of short texts: many share a place among a column's recent ones
            text("t", (shared + 7) % 3000, 0), // the same texts in another column
            text("same", quint32(row / 5), 0), // runs of one text
            text("w", next(400), 19 + int(next(4))), // 19 to 22 bytes: around what is kept beside
            QByteArray("\xCA\xC1") + text("\xAA", next(300), 0), // Thai
            text("long text that the writer keeps in its index only ", next(50), 0),
        };
        for (const QByteArray &cell : cells) {
            // About one cell in fifty becomes null, so runs of equal texts are also broken by
            // empty cells.
            if (next(50) == 0)
                builder.addNull();
            else
                builder.addCell(cell.constData(), std::size_t(cell.size()));
        }
    }
    const Db::ResultSet result = builder.finish();
    const QStringList captions {u"No"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s};
    const QList<int> read {0, 1, 2, 3, 4, 5};
    const QString byValue = m_dir->filePath(u"values.xls"_s);
    const QString byBytes = m_dir->filePath(u"bytes.xls"_s);
    {
        const std::unique_ptr<WorkbookWriter> writer = WorkbookWriter::create(WorkbookFormat::Xls, byValue);
        writer->setHeader(captions);
        for (Db::ResultSet::Reader rows = result.reader(); rows.next();) {
            QVariantList values {qint64(rows.row() + 1)};
            for (const int column : read)
                values.append(rows.value(column));
            writer->addRow(values);
        }
        writer->commit();
    }
    {
        const std::unique_ptr<WorkbookWriter> writer = WorkbookWriter::create(WorkbookFormat::Xls, byBytes);
        writer->setHeader(captions);
        for (Db::ResultSet::Reader rows = result.reader(); rows.next();)
            writer->addResultRow(rows.row() + 1, rows, read);
        writer->commit();
    }
    // Comparing bytes also catches a different order or count in the shared text table, which
    // cells that read alike would hide.
    QVERIFY(readAll(byBytes) == readAll(byValue));
}

#include "test_workbookwriter.moc"
