// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/readahead.h"
#include "core/db/resultset.h"
#include "core/error.h"

#include <QTest>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A held result's rows that fail (as a lost connection does) after failAfter of them.
class FailingRows final : public Db::RowSource
{
public:
    FailingRows(Db::ResultSet rows, qsizetype failAfter)
        : m_reader {std::move(rows)}
        , m_failAfter {failAfter}
    {
    }
    const QList<Db::Column> &columns() const override { return m_reader.columns(); }
    Db::TextEncoding encoding() const override { return m_reader.encoding(); }
    bool next() override
    {
        if (m_reader.row() + 1 == m_failAfter)
            throw AppError(u"Lost connection to server during query"_s);
        return m_reader.next();
    }
    bool isNull(int column) const override { return m_reader.isNull(column); }
    QByteArrayView raw(int column) const override { return m_reader.raw(column); }

private:
    Db::ResultSet::Reader m_reader;
    qsizetype m_failAfter;
};

using Cells = std::vector<std::optional<QByteArray>>;

// rows x columns cells of varying lengths (some empty, some NULL, one row now and then far longer
// than a block).
Db::ResultSet makeRows(int rows, int columns, Cells &expected)
{
    QList<Db::Column> fields;
    for (int c = 0; c < columns; ++c)
        fields.append({.name = u"c%1"_s.arg(c)});
    Db::ResultSet::Builder builder(fields, Db::TextEncoding::Tis620);
    quint32 random = 99;
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < columns; ++c) {
            random = random * 1103515245u + 12345u;
            const quint32 pick = random >> 8;
            if (pick % 9 == 0) {
                builder.addNull();
                expected.emplace_back(std::nullopt);
                continue;
            }
            const qsizetype length = row % 50 == 7 && c == 0 ? 5000 : qsizetype(pick % 40);
            const QByteArray cell(length, char(0xA1 + (row + c) % 40));
            builder.addCell(cell.constData(), std::size_t(cell.size()));
            expected.emplace_back(cell);
        }
    }
    return builder.finish();
}

} // namespace

class TestReadAhead : public QObject
{
    Q_OBJECT

private slots:
    void sameRowsAsTheSource_data();
    void sameRowsAsTheSource();
    void failureAfterTheRowsBeforeIt_data();
    void failureAfterTheRowsBeforeIt();
    void stopsWhenDestroyedEarly();
};

void TestReadAhead::sameRowsAsTheSource_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("blockBytes");
    QTest::addColumn<int>("blocks");

    QTest::newRow("no rows") << 0 << 3 << 1024 << 4;
    QTest::newRow("one row") << 1 << 3 << 1024 << 4;
    QTest::newRow("rows in one block") << 20 << 4 << 64 * 1024 << 4;
    QTest::newRow("many small blocks") << 3000 << 4 << 512 << 2;
    QTest::newRow("a row a block") << 500 << 2 << 1 << 3;
    QTest::newRow("one column") << 2000 << 1 << 256 << 4;
    QTest::newRow("large blocks") << 5000 << 6 << 256 * 1024 << 4;
}

// Whatever the blocks, the rows come out as the source gives them: bytes, empty cells and NULLs.
void TestReadAhead::sameRowsAsTheSource()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, blockBytes);
    QFETCH(int, blocks);

    Cells expected;
    Db::ResultSet::Reader source(makeRows(rows, columns, expected));
    Db::ReadAheadRows ahead(source, std::size_t(blockBytes), blocks);
    QCOMPARE(ahead.columns().size(), columns);
    QCOMPARE(ahead.encoding(), Db::TextEncoding::Tis620);
    std::size_t cell = 0;
    int seen = 0;
    while (ahead.next()) {
        for (int c = 0; c < columns; ++c, ++cell) {
            const std::optional<QByteArray> &want = expected.at(cell);
            if (ahead.isNull(c) != !want.has_value() || ahead.raw(c) != QByteArrayView(want ? *want : QByteArray()))
                QFAIL(qPrintable(u"row %1, column %2"_s.arg(seen).arg(c)));
        }
        ++seen;
    }
    QCOMPARE(seen, rows);
    QVERIFY(!ahead.next());
}

void TestReadAhead::failureAfterTheRowsBeforeIt_data()
{
    QTest::addColumn<int>("failAfter");
    QTest::newRow("before the first row") << 0;
    QTest::newRow("inside the first block") << 3;
    QTest::newRow("blocks later") << 900;
}

// A source that fails hands over every row it read before; next() then throws its error.
void TestReadAhead::failureAfterTheRowsBeforeIt()
{
    QFETCH(int, failAfter);
    Cells expected;
    FailingRows source(makeRows(1000, 3, expected), failAfter);
    Db::ReadAheadRows ahead(source, 300, 3);
    int seen = 0;
    QString error;
    try {
        while (ahead.next()) {
            QCOMPARE(ahead.raw(2), QByteArrayView(expected.at(std::size_t(seen) * 3 + 2).value_or(QByteArray())));
            ++seen;
        }
    } catch (const AppError &e) {
        error = e.message();
    }
    QCOMPARE(seen, failAfter);
    QCOMPARE(error, u"Lost connection to server during query"_s);
}

// Destroyed while rows are still coming (a write that failed): the reading stops, nothing hangs.
void TestReadAhead::stopsWhenDestroyedEarly()
{
    Cells expected;
    Db::ResultSet::Reader source(makeRows(20000, 3, expected));
    {
        Db::ReadAheadRows ahead(source, 256, 2);
        QVERIFY(ahead.next());
        QCOMPARE(ahead.raw(1), QByteArrayView(expected.at(1).value_or(QByteArray())));
    }
    // The reader stopped far before the end; the source carries on from where it was left.
    QVERIFY(source.row() < 20000 - 1);
    QVERIFY(source.next());
}

QTEST_GUILESS_MAIN(TestReadAhead)
#include "test_readahead.moc"
