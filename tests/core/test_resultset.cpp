// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"
#include "core/error.h"

#include <QDateTime>
#include <QList>
#include <QTest>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using Db::FieldType;

// Builds result sets cell by cell and checks that they give back what was put in. A Builder takes
// the columns, a text encoding and, where a test needs it, a chunk size; cells go in from left to
// right, row after row, and finish() yields the ResultSet, which is then read by index, by column
// name or through a Reader. Turning the bytes of one cell into a QVariant is tested apart from
// storage, through Db::decodeCell. Each slot ending in _data fills the table from which its
// namesake fetches, and the tests share no other state.
class TestResultSet : public QObject
{
    Q_OBJECT

private slots:
    void decodeCell_data();
    void decodeCell();
    void holdsRowsCellsAndNulls();
    void fieldsByName();
    void emptyResult();
    void chunksOfRows_data();
    void chunksOfRows();
    void rowLargerThanAChunk_data();
    void rowLargerThanAChunk();
};

void TestResultSet::decodeCell_data()
{
    // The enum is stored as an int here and cast back when decodeCell() builds its column.
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *name, FieldType type, const QByteArray &bytes, const QVariant &expected) {
        QTest::newRow(name) << int(type) << bytes << expected;
    };
    row("integer", FieldType::Integer, "-42", QVariant(qlonglong(-42)));
    // 2^64 - 1 is above the largest signed 64-bit number, so the value must come back as
    // qulonglong.
    row("unsigned beyond signed", FieldType::UnsignedInteger, "18446744073709551615",
        QVariant(qulonglong(18446744073709551615ULL)));
    row("decimal", FieldType::Decimal, "1234.50", QVariant(1234.5));
    row("date", FieldType::Date, "1980-03-05", QVariant(QDate(1980, 3, 5)));
    // A zero date is no NULL: the variant is valid and holds an invalid QDate, which the type
    // check in decodeCell() tells from an empty variant.
    row("zero date", FieldType::Date, "0000-00-00", QVariant(QDate()));
    row("date-time", FieldType::DateTime, "2026-12-14 08:30:15",
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15))));
    // The digits after the point are a fraction of a second: .25 means 250 ms, not 25.
    row("date-time with fraction", FieldType::DateTime, "2026-12-14 08:30:15.25",
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15, 250))));
    row("time", FieldType::Time, "13:45:00", QVariant(QTime(13, 45)));
    // QTime ends before 24 hours, so a longer time is kept as its text.
    row("time beyond a day", FieldType::Time, "838:59:59", QVariant(u"838:59:59"_s));
    row("year", FieldType::Year, "2026", QVariant(2026));
    // TIS-620 has one byte a character: 0xB5 is U+0E15, and the six bytes give six characters.
    row("tis620 text", FieldType::Text, "\xB5\xC3\xC7\xA8\xB5\xD2", QVariant(u"ตรวจตา"_s));
    // The length is given because the first byte is zero; without it the QByteArray would end
    // there and be empty.
    row("binary", FieldType::Binary, QByteArray("\x00\xFF", 2), QVariant(QByteArray("\x00\xFF", 2)));
    // Bits arrive as raw bytes, not as digits: the single byte 0xA5 reads as 165.
    row("bit", FieldType::Bit, "\xA5", QVariant(qulonglong(0xA5)));
}

void TestResultSet::decodeCell()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);
    const Db::Column column {.name = u"c"_s, .type = FieldType(type)};
    const QVariant value = Db::decodeCell(column, bytes, Db::TextEncoding::Tis620);
    // Types are compared first because QVariant treats equal numbers of different types as equal;
    // an int 2026 would pass for a qlonglong 2026.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
}

void TestResultSet::holdsRowsCellsAndNulls()
{
    Db::ResultSet::Builder builder(
        {{.name = u"id"_s, .type = FieldType::Integer}, {.name = u"name"_s}}, Db::TextEncoding::Tis620);
    // Nothing marks the end of a row: with two columns, six cells make three rows. The second row
    // ends in NULL and the third in an empty string, which must stay distinct.
    builder.addCell("1", 1);
    builder.addCell("\xCA\xC1", 2);
    builder.addCell("2", 1);
    builder.addNull();
    builder.addCell("3", 1);
    builder.addCell("", 0);
    const Db::ResultSet result = builder.finish();

    QCOMPARE(result.rowCount(), 3);
    // 1 + 2 + 1 + 1 bytes; the NULL and the empty string add none.
    QCOMPARE(result.dataBytes(), 5);
    QCOMPARE(result.value(0, 1), QVariant(u"สม"_s));
    QVERIFY(result.isNull(1, 1));
    QVERIFY(!result.value(1, 1).isValid());
    QVERIFY(!result.isNull(2, 1));
    // An empty string gives a valid variant holding an empty QString, whereas the NULL above gives
    // an invalid one.
    QCOMPARE(result.value(2, 1), QVariant(QString()));
    QCOMPARE(result.value(2, 0), QVariant(qlonglong(3)));

    // A copy reads the same data; the reader walks every row once.
    const Db::ResultSet copy = result;
    // The reader starts before the first row, so next() has to succeed once before a cell is read.
    Db::ResultSet::Reader reader = copy.reader();
    QStringList ids;
    while (reader.next())
        ids << reader.text(0) + (reader.isNull(1) ? u"-"_s : reader.text(1));
    QCOMPARE(ids, (QStringList {u"1สม"_s, u"2-"_s, u"3"_s}));
    QVERIFY(!reader.next());
}

void TestResultSet::fieldsByName()
{
    // The names differ only from the sixth letter on, so the lookup must ignore case yet compare
    // the whole name.
    Db::ResultSet::Builder builder({{.name = u"passweb"_s}, {.name = u"PassWd"_s}}, Db::TextEncoding::Utf8);
    builder.addCell("a", 1);
    builder.addCell("b", 1);
    const Db::ResultSet result = builder.finish();
    QCOMPARE(result.columnIndex(u"PASSWD"_s), 1);
    QCOMPARE(result.value(0, u"passwd"_s), QVariant(u"b"_s));
    QCOMPARE(result.columnIndex(u"name"_s), -1);
    // An unknown name throws when a value is asked for, so it can't be mistaken for NULL;
    // columnIndex() reports it as -1.
    QVERIFY_THROWS_EXCEPTION(AppError, result.value(0, u"name"_s));
}

void TestResultSet::emptyResult()
{
    const Db::ResultSet none;
    QCOMPARE(none.rowCount(), 0);
    QCOMPARE(none.columnCount(), 0);
    // Unlike a default-constructed set, one finished without cells still knows its columns.
    Db::ResultSet::Builder builder({{.name = u"x"_s}}, Db::TextEncoding::Utf8);
    const Db::ResultSet empty = builder.finish();
    QCOMPARE(empty.columnCount(), 1);
    QCOMPARE(empty.rowCount(), 0);
    QVERIFY(!empty.reader().next());
}

void TestResultSet::chunksOfRows_data()
{
    QTest::addColumn<quint32>("chunkBytes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // A row of columns times longestCell bytes must fit into chunkBytes, or the builder throws: 3
    // * 20 = 60 fits into 64, and 299 into 300.
    QTest::addColumn<int>("longestCell");

    // One chunk; split once into chunks of 1,024 rows; split again and again down to one row a chunk.
    QTest::newRow("one chunk") << Db::ResultSet::Builder::MaxChunkBytes << 3 << 5000 << 20;
    QTest::newRow("split once") << quint32(50000) << 3 << 20000 << 20;
    QTest::newRow("down to single rows") << quint32(64) << 3 << 3000 << 20;
    QTest::newRow("one wide column") << quint32(300) << 1 << 2000 << 299;
}

// However the rows are split into chunks, every cell reads back as added, NULL and empty apart,
// also after rows dropped part-way, and the bookkeeping stays at 4 bytes a cell and 8 a chunk.
void TestResultSet::chunksOfRows()
{
    QFETCH(quint32, chunkBytes);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, longestCell);

    QList<Db::Column> fields;
    for (int c = 0; c < columns; ++c)
        fields.append({.name = u"c%1"_s.arg(c)});
    Db::ResultSet::Builder builder(fields, Db::TextEncoding::Latin1, chunkBytes);
    std::vector<std::optional<QByteArray>> expected;
    // The fixed start gives the same cells on every run; the unsigned arithmetic wraps at 2^32 by
    // definition.
    quint32 random = 12345;
    const auto next = [&random] {
        random = random * 1103515245u + 12345u;
        // The low bits of such a generator repeat after few steps, so they are dropped.
        return random >> 8;
    };
    for (int row = 0; row < rows; ++row) {
        // With a single column each cell completes its row, and there would be no partial row to
        // drop.
        if (columns > 1 && row % 97 == 5) {
            // A reader that stops inside a row takes it back; the next row goes where it would have.
            builder.addCell("partial", 7);
            builder.dropPartialRow();
        }
        for (int c = 0; c < columns; ++c) {
            const quint32 pick = next();
            if (pick % 11 == 0) {
                builder.addNull();
                expected.emplace_back(std::nullopt);
                continue;
            }
            // Lengths run from 0 to longestCell. The letter changes with row and column, 'd' for
            // row 2, column 1, so a cell read from the next row or column shows up even at equal
            // length.
            const QByteArray cell(qsizetype(pick % quint32(longestCell + 1)), char('a' + (row + c) % 26));
            builder.addCell(cell.constData(), std::size_t(cell.size()));
            expected.emplace_back(cell);
        }
    }
    const Db::ResultSet result = builder.finish();

    QCOMPARE(result.rowCount(), rows);
    qint64 data = 0;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            // The expected cells lie row after row: with three columns, row 2, column 1 is entry
            // 7.
            const std::optional<QByteArray> &cell = expected[std::size_t(row) * std::size_t(columns) + std::size_t(c)];
            QCOMPARE(result.isNull(row, c), !cell.has_value());
            if (cell) {
                if (result.raw(row, c) != QByteArrayView(*cell))
                    QFAIL(qPrintable(u"row %1, column %2"_s.arg(row).arg(c)));
                data += cell->size();
            } else {
                // raw() is empty for NULL and for an empty string alike; only isNull() tells them
                // apart.
                QVERIFY(result.raw(row, c).isEmpty());
            }
        }
    }
    QCOMPARE(result.dataBytes(), data);
    const qint64 cells = qint64(rows) * columns;
    QVERIFY(result.heldBytes() >= data + 4 * cells);
    // The upper bound allows for one chunk a row and one more: 3000 rows of 3 cells may take
    // 36,000 bytes for cells and 24,008 for chunks.
    QVERIFY2(result.heldBytes() <= data + 4 * cells + 8 * (qint64(rows) + 1),
        qPrintable(QString::number(result.heldBytes())));
    if (chunkBytes == Db::ResultSet::Builder::MaxChunkBytes)
        QCOMPARE(result.heldBytes(), data + 4 * cells + 8);
}

void TestResultSet::rowLargerThanAChunk_data()
{
    QTest::addColumn<int>("rowsBefore");
    // The first row; a row after the rows were split into chunks of one row each already.
    QTest::newRow("first row") << 0;
    // Each row holds 80 bytes, so two never share a chunk of 100.
    QTest::newRow("after single-row chunks") << 5;
}

void TestResultSet::rowLargerThanAChunk()
{
    QFETCH(int, rowsBefore);
    Db::ResultSet::Builder builder({{.name = u"a"_s}, {.name = u"b"_s}}, Db::TextEncoding::Latin1, 100);
    const QByteArray forty(40, 'y');
    for (int row = 0; row < rowsBefore; ++row) {
        builder.addCell(forty.constData(), 40);
        builder.addCell(forty.constData(), 40);
    }
    const QByteArray sixty(60, 'x');
    builder.addCell(sixty.constData(), 60);
    // The first 60 bytes fit, but 120 exceed the chunk of 100. The exception leaves the row half
    // filled, so it has to be dropped before the next one starts.
    QVERIFY_THROWS_EXCEPTION(AppError, builder.addCell(sixty.constData(), 60));
    // The rows before it stay as they were.
    builder.dropPartialRow();
    builder.addCell("1", 1);
    builder.addCell("2", 1);
    const Db::ResultSet result = builder.finish();
    // The refused row isn't counted, and the small row takes its index.
    QCOMPARE(result.rowCount(), rowsBefore + 1);
    for (int row = 0; row < rowsBefore; ++row)
        QCOMPARE(result.raw(row, 1), QByteArrayView(forty));
    QCOMPARE(result.raw(rowsBefore, 0), QByteArrayView("1"));
    QCOMPARE(result.raw(rowsBefore, 1), QByteArrayView("2"));
}

QTEST_GUILESS_MAIN(TestResultSet)
#include "test_resultset.moc"
