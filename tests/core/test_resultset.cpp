// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/resultset.h"
#include "core/error.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;
using Db::FieldType;

// Checks how cells received as bytes become typed values, and how a result keeps and hands out its
// rows. decodeCell() tests the conversion alone, one cell per data row. The other tests fill a
// Builder cell by cell in column order, call finish(), and read the result by index, by column
// name or through a Reader. NULL and an empty cell are kept apart throughout.
class TestResultSet : public QObject
{
    Q_OBJECT

private slots:
    void decodeCell_data();
    void decodeCell();
    void holdsRowsCellsAndNulls();
    void fieldsByName();
    void emptyResult();
};

void TestResultSet::decodeCell_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("expected");

    // The type travels as an int, the type of the data column, and decodeCell() casts it back.
    const auto row = [](const char *name, FieldType type, const QByteArray &bytes, const QVariant &expected) {
        QTest::newRow(name) << int(type) << bytes << expected;
    };
    row("integer", FieldType::Integer, "-42", QVariant(qlonglong(-42)));
    row("unsigned beyond signed", FieldType::UnsignedInteger, "18446744073709551615",
        QVariant(qulonglong(18446744073709551615ULL)));
    row("decimal", FieldType::Decimal, "1234.50", QVariant(1234.5));
    row("date", FieldType::Date, "1980-03-05", QVariant(QDate(1980, 3, 5)));
    // The zero date gives a null QDate, not an invalid QVariant, so it stays distinct from NULL.
    row("zero date", FieldType::Date, "0000-00-00", QVariant(QDate()));
    row("date-time", FieldType::DateTime, "2026-12-14 08:30:15", QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15))));
    // The fraction is a part of a second: .25 is 250 ms, not 25.
    row("date-time with fraction", FieldType::DateTime, "2026-12-14 08:30:15.25",
        QVariant(QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15, 250))));
    row("time", FieldType::Time, "13:45:00", QVariant(QTime(13, 45)));
    // QTime ends just before 24:00, so a longer time stays text.
    row("time beyond a day", FieldType::Time, "838:59:59", QVariant(u"838:59:59"_s));
    row("year", FieldType::Year, "2026", QVariant(2026));
    row("tis620 text", FieldType::Text, "\xB5\xC3\xC7\xA8\xB5\xD2", QVariant(u"ตรวจตา"_s));
    row("binary", FieldType::Binary, QByteArray("\x00\xFF", 2), QVariant(QByteArray("\x00\xFF", 2)));
    // A bit cell holds raw bits, not digits: the single byte 0xA5 is the number 165.
    row("bit", FieldType::Bit, "\xA5", QVariant(qulonglong(0xA5)));
}

void TestResultSet::decodeCell()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, expected);
    const Db::Column column {.name = u"c"_s, .type = FieldType(type)};
    const QVariant value = Db::decodeCell(column, bytes, Db::TextEncoding::Tis620);
    // QVariant can find numbers of different types equal, such as int 2026 and qlonglong 2026, so
    // the type is checked by itself.
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value, expected);
}

void TestResultSet::holdsRowsCellsAndNulls()
{
    Db::ResultSet::Builder builder({{.name = u"id"_s, .type = FieldType::Integer}, {.name = u"name"_s}},
                                   Db::TextEncoding::Tis620);
    builder.addCell("1", 1);
    builder.addCell("\xCA\xC1", 2);
    builder.addCell("2", 1);
    builder.addNull();
    builder.addCell("3", 1);
    // Length zero adds an empty cell, which is not the same as addNull() above.
    builder.addCell("", 0);
    const Db::ResultSet result = builder.finish();

    QCOMPARE(result.rowCount(), 3);
    // Only cell bytes count: 1 + 2 + 1 + 0 for the NULL + 1 + 0 for the empty cell = 5.
    QCOMPARE(result.dataBytes(), 5);
    QCOMPARE(result.value(0, 1), QVariant(u"สม"_s));
    QVERIFY(result.isNull(1, 1));
    // NULL reads as an invalid QVariant, while the empty cell below reads as a valid, empty
    // QString.
    QVERIFY(!result.value(1, 1).isValid());
    QVERIFY(!result.isNull(2, 1));
    QCOMPARE(result.value(2, 1), QVariant(QString()));
    QCOMPARE(result.value(2, 0), QVariant(qlonglong(3)));

    // A copy reads the same data; the reader walks every row once.
    const Db::ResultSet copy = result;
    Db::ResultSet::Reader reader = copy.reader();
    QStringList ids;
    // The reader starts before the first row, so next() has to come before any cell is read.
    while (reader.next())
        ids << reader.text(0) + (reader.isNull(1) ? u"-"_s : reader.text(1));
    QCOMPARE(ids, (QStringList {u"1สม"_s, u"2-"_s, u"3"_s}));
    // Past the end, next() goes on returning false.
    QVERIFY(!reader.next());
}

void TestResultSet::fieldsByName()
{
    // The names share their first five letters when case is ignored, so the lookup must compare
    // whole names: "PASSWD" is column 1, not 0.
    Db::ResultSet::Builder builder({{.name = u"passweb"_s}, {.name = u"PassWd"_s}}, Db::TextEncoding::Utf8);
    builder.addCell("a", 1);
    builder.addCell("b", 1);
    const Db::ResultSet result = builder.finish();
    QCOMPARE(result.columnIndex(u"PASSWD"_s), 1);
    QCOMPARE(result.value(0, u"passwd"_s), QVariant(u"b"_s));
    QCOMPARE(result.columnIndex(u"name"_s), -1);
    // An unknown name gives -1 as an index but throws when a value is asked for.
    QVERIFY_THROWS_EXCEPTION(AppError, result.value(0, u"name"_s));
}

void TestResultSet::emptyResult()
{
    // A default result has neither columns nor rows. One built without cells keeps its column and
    // has no rows.
    const Db::ResultSet none;
    QCOMPARE(none.rowCount(), 0);
    QCOMPARE(none.columnCount(), 0);
    Db::ResultSet::Builder builder({{.name = u"x"_s}}, Db::TextEncoding::Utf8);
    const Db::ResultSet empty = builder.finish();
    QCOMPARE(empty.columnCount(), 1);
    QCOMPARE(empty.rowCount(), 0);
    QVERIFY(!empty.reader().next());
}

QTEST_GUILESS_MAIN(TestResultSet)
#include "test_resultset.moc"
