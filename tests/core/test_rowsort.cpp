// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/rowsort.h"
#include "core/db/resultset.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using DataSets::SortKind;

namespace {

// A one-column result of the given type; nullopt stands for NULL. Text is held as UTF-8.
Db::ResultSet column(Db::FieldType type, const QList<std::optional<QString>> &values)
{
    Db::ResultSet::Builder builder({Db::Column {.name = u"value"_s, .type = type}}, Db::TextEncoding::Utf8);
    for (const std::optional<QString> &value : values) {
        if (!value) {
            builder.addNull();
            continue;
        }
        const QByteArray bytes = value->toUtf8();
        builder.addCell(bytes.constData(), std::size_t(bytes.size()));
    }
    return builder.finish();
}

// Gives the row numbers in sorted order, not the values, copied to a QList so that they compare
// directly with the expected lists.
QList<qsizetype> sorted(const Db::ResultSet &result, Qt::SortOrder order = Qt::AscendingOrder)
{
    const std::vector<qsizetype> rows = DataSets::sortedRows(result, 0, order);
    return QList<qsizetype>(rows.begin(), rows.end());
}

} // namespace

// Tests sorting from the bottom up: first the number made from one date text, then the kind chosen
// for a whole column and the order that follows, and last the order of equal rows in a large
// result.
class TestRowSort final : public QObject
{
    Q_OBJECT

private slots:
    void dayMonthYear_data();
    void dayMonthYear();
    void kindOfTextColumn_data();
    void kindOfTextColumn();
    void repeatedThaiTextKeepsResultOrder();
};

void TestRowSort::dayMonthYear_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("key");
    // The key is year * 10000 + month * 100 + day, so keys sort as dates do. A Buddhist year is
    // 543 ahead: 2553 - 543 = 2010, which gives 20100305, the same as the Gregorian row below.
    QTest::newRow("buddhist era") << QByteArray("05/03/2553") << 20100305;
    QTest::newRow("gregorian") << QByteArray("05/03/2010") << 20100305;
    QTest::newRow("one-digit day and month") << QByteArray("5/3/2553") << 20100305;
    // -1 means the text is no date of this form. A two-digit year does not tell which era it
    // belongs to.
    QTest::newRow("two-digit year") << QByteArray("05/03/53") << -1;
    QTest::newRow("month 13") << QByteArray("05/13/2553") << -1;
    QTest::newRow("iso date") << QByteArray("2010-03-05") << -1;
    QTest::newRow("trailing text") << QByteArray("05/03/2553x") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestRowSort::dayMonthYear()
{
    QFETCH(QByteArray, text);
    QFETCH(int, key);
    QCOMPARE(DataSets::dayMonthYearKey(text), key);
}

void TestRowSort::kindOfTextColumn_data()
{
    QTest::addColumn<QList<std::optional<QString>>>("values");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<qsizetype>>("rows");
    using V = QList<std::optional<QString>>;
    // NULL (row 2) comes first, then -1.5, 9 and 10. Compared as text, "10" would come before "9".
    QTest::newRow("numbers") << V {u"10"_s, u"9"_s, std::nullopt, u"-1.5"_s} << int(SortKind::Number)
                             << QList<qsizetype> {2, 3, 1, 0};
    // The empty text does not stop the column from counting as dates, and it sorts first. The
    // others have the keys 20091231 (row 1), 20100305 (row 3) and 20110101 (row 0).
    QTest::newRow("birth texts") << V {u"01/01/2554"_s, u"31/12/2552"_s, u""_s, u"05/03/2553"_s}
                                 << int(SortKind::DayMonthYear) << QList<qsizetype> {2, 1, 3, 0};
    // One text that is no date makes the column Thai text.
    QTest::newRow("mixed") << V {u"01/01/2554"_s, u"ไม่ทราบ"_s, u"31/12/2552"_s} << int(SortKind::Collated)
                           << QList<qsizetype> {0, 2, 1};
    // Thai sorts by the consonant even where a vowel is written before it, so ใจ goes under จ,
    // ahead of โต under ต. Code point order would put those two the other way round.
    QTest::newRow("thai") << V {u"โต"_s, u"กา"_s, u"ใจ"_s, u"เก"_s} << int(SortKind::Collated)
                          << QList<qsizetype> {1, 3, 2, 0};
}

void TestRowSort::kindOfTextColumn()
{
    QFETCH(QList<std::optional<QString>>, values);
    QFETCH(int, kind);
    QFETCH(QList<qsizetype>, rows);
    const Db::ResultSet result = column(Db::FieldType::Text, values);
    // The kind is compared before the order, so a wrong choice of kind shows up as such.
    QCOMPARE(int(DataSets::sortKind(result, 0)), kind);
    QCOMPARE(sorted(result), rows);
}

void TestRowSort::repeatedThaiTextKeepsResultOrder()
{
    // Many rows, few names: rows of one name stay in result order, both ways.
    const QStringList names {u"สมชาย"_s, u"กมล"_s, u"ไก่"_s, u"เก่ง"_s};
    QList<std::optional<QString>> values;
    // Gives 30 NULLs, at rows 7, 1007 and so on. The names repeat every four rows, so about 7500
    // rows share each name.
    for (int i = 0; i < 30000; ++i)
        values << (i % 1000 == 7 ? std::nullopt : std::optional<QString>(names[i % names.size()]));
    const Db::ResultSet result = column(Db::FieldType::Text, values);
    // The expected order of the names, written out by hand so that the check does not depend on
    // the sort it tests.
    const QHash<QString, int> place {{u"กมล"_s, 0}, {u"เก่ง"_s, 1}, {u"ไก่"_s, 2}, {u"สมชาย"_s, 3}};
    // Descending is not ascending reversed: the names turn round, but rows of one name still have
    // rising row numbers.
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QList<qsizetype> rows = sorted(result, order);
        // Along with the rising row numbers inside each name and among the NULLs, the right size
        // proves that no row is lost or listed twice.
        QCOMPARE(rows.size(), values.size());
        const bool up = order == Qt::AscendingOrder;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            const std::optional<QString> &a = values[rows[i - 1]];
            const std::optional<QString> &b = values[rows[i]];
            if (!a || !b) {
                // NULL first going up, last going down; among themselves in result order.
                QVERIFY(up ? !a : !b);
                if (!a && !b)
                    QVERIFY(rows[i - 1] < rows[i]);
                continue;
            }
            const int pa = place.value(*a);
            const int pb = place.value(*b);
            // Neighbours may be equal or move in the sort direction. This keeps all rows of one
            // name together, so comparing neighbours is enough to check the whole order.
            QVERIFY(up ? pa <= pb : pa >= pb);
            if (pa == pb)
                QVERIFY(rows[i - 1] < rows[i]);
        }
    }
}

QTEST_APPLESS_MAIN(TestRowSort)
#include "test_rowsort.moc"
