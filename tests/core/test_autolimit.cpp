// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/autolimit.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks Console::addAutoLimit, which puts "limit 100" on a new line after a select that has no
// limit of its own and returns other statements unchanged. Each table row pairs a statement with
// its expected result, and the test body runs once per row. It also feeds the result back in, so
// every row checks that a second pass adds nothing.
class TestAutoLimit : public QObject
{
    Q_OBJECT

private slots:
    void addAutoLimit_data();
    void addAutoLimit();
};

void TestAutoLimit::addAutoLimit_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // Left empty as a marker: the test body replaces an empty expectation with the input itself.
    const QString same; // the statement comes back unchanged
    QTest::newRow("table chosen") << u"select * from person"_s << u"select * from person\n limit 100"_s;
    QTest::newRow("blanks and any case") << u"   SeLeCt 1"_s << u"   SeLeCt 1\n limit 100"_s;
    // The line break already there is not doubled, so the result holds one break before the
    // clause.
    QTest::newRow("ends with a line break") << u"select 1\n"_s << u"select 1\n limit 100"_s;
    QTest::newRow("show") << u"show tables"_s << same;
    QTest::newRow("parenthesis first") << u"(select 1)"_s << same;
    QTest::newRow("update") << u"update person set fname = 'a'"_s << same;
    QTest::newRow("limit n") << u"select * from person limit 5"_s << same;
    QTest::newRow("LIMIT n OFFSET m") << u"select * from person LIMIT 5 OFFSET 10"_s << same;
    QTest::newRow("limit m, n") << u"select * from person limit 10, 5"_s << same;
    QTest::newRow("limit on its own line") << u"select * from person\n limit 100"_s << same;
    QTest::newRow("limit then semicolon") << u"select * from person limit 5 ;"_s << same;
    // Comments of all three styles after the limit are passed over, so the clause still counts as
    // the last one.
    QTest::newRow("limit then comments") << u"select * from person limit 5 -- five\n/* more */ # end"_s << same;
    // The clause goes in front of the semicolon, as text after it would fall outside the
    // statement.
    QTest::newRow("semicolon stays last") << u"select * from person;"_s << u"select * from person\n limit 100;"_s;
    QTest::newRow("semicolon, comment after")
        << u"select * from person; -- all"_s << u"select * from person\n limit 100; -- all"_s;
    QTest::newRow("limit in a string") << u"select 'limit 5' from person"_s
                                       << u"select 'limit 5' from person\n limit 100"_s;
    // A quoted value does not count as a limit, so the clause is still added.
    QTest::newRow("limit 5 as a string") << u"select * from person limit '5'"_s
                                         << u"select * from person limit '5'\n limit 100"_s;
    // Here the new line is essential: on the same line, the clause would become part of the
    // comment.
    QTest::newRow("limit in a comment") << u"select * from person -- limit 5"_s
                                        << u"select * from person -- limit 5\n limit 100"_s;
    QTest::newRow("limit in a block comment")
        << u"select * from person /* limit 5 */"_s << u"select * from person /* limit 5 */\n limit 100"_s;
    // A limit inside parentheses bounds only the subquery, so the outer select gets its own.
    QTest::newRow("limit in a subquery") << u"select * from (select * from person limit 5) p"_s
                                         << u"select * from (select * from person limit 5) p\n limit 100"_s;
    QTest::newRow("limit in a quoted name")
        << u"select `limit 5` from person"_s << u"select `limit 5` from person\n limit 100"_s;
    QTest::newRow("semicolon in a string")
        << u"select \"a;b\" from person"_s << u"select \"a;b\" from person\n limit 100"_s;
    // The SQL text holds \' here, which does not end the string, so "limit 5" is still inside it.
    QTest::newRow("escaped quote in a string")
        << u"select 'it\\'s limit 5' from t"_s << u"select 'it\\'s limit 5' from t\n limit 100"_s;
    QTest::newRow("Thai text") << u"select * from person where fname = \"สมชาย\""_s
                               << u"select * from person where fname = \"สมชาย\"\n limit 100"_s;
}

void TestAutoLimit::addAutoLimit()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // For "show tables" the expectation becomes "show tables", which both comparisons below then
    // use.
    if (expected.isEmpty())
        expected = sql;
    QCOMPARE(Console::addAutoLimit(sql), expected);
    // Applied twice, the clause is not added again.
    QCOMPARE(Console::addAutoLimit(expected), expected);
}

QTEST_GUILESS_MAIN(TestAutoLimit)
#include "test_autolimit.moc"
