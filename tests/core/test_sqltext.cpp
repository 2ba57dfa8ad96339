// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/sqltext.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks three string functions on SQL text: literal replacement, the rewriting of double quotes
// and carets, and the test for modifying statements. Each check is a pair of slots: Qt Test calls
// the one ending in _data first to fill a table, then its partner once for each row, which fetches
// the columns by name and compares one result. The rows share no state, so a new case needs only a
// new row.
class TestSqlText : public QObject
{
    Q_OBJECT

private slots:
    void replaceText_data();
    void replaceText();
    void convertQuotes_data();
    void convertQuotes();
    void classification_data();
    void classification();
};

void TestSqlText::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");

    // The search goes on behind the matched text: in "aaa" the first "aa" becomes "b", and the one
    // "a" left over no longer matches.
    QTest::newRow("resumes after each occurrence") << u"aaa"_s << u"aa"_s << u"b"_s << u"ba"_s;
    // Searching the inserted "aa" again would find another "a" each time and never end.
    QTest::newRow("replacement not rescanned") << u"ab"_s << u"a"_s << u"aa"_s << u"aab"_s;
    QTest::newRow("case-sensitive") << u"Aa"_s << u"a"_s << u"x"_s << u"Ax"_s;
    QTest::newRow("empty find") << u"abc"_s << QString() << u"x"_s << u"abc"_s;
    QTest::newRow("no occurrence") << u"abc"_s << u"z"_s << u"x"_s << u"abc"_s;
    QTest::newRow("at both ends") << u"xax"_s << u"x"_s << QString() << u"a"_s;
    QTest::newRow("thai") << u"ตาตา"_s << u"ตา"_s << u"หู"_s << u"หูหู"_s;
}

void TestSqlText::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceText(text, find, replacement), expected);
}

void TestSqlText::convertQuotes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    // A double quote made from ^^ has to stay double, so it must not go through the change to
    // single quotes as well.
    QTest::newRow("literal with carets") << uR"(select * from opduser where name="a^^b")"_s
                                         << uR"(select * from opduser where name='a"b')"_s;
    QTest::newRow("double quotes become single") << uR"(where x="1" and y="")"_s << uR"(where x='1' and y='')"_s;
    QTest::newRow("single quotes stay") << u"where x='1'"_s << u"where x='1'"_s;
    // Pairs are taken from the left: the first two carets become one double quote and the third,
    // without a partner, stays.
    QTest::newRow("carets pair by pair") << u"^^^"_s << u"\"^"_s;
    QTest::newRow("comments change alike") << u"-- \"x\"\nselect 1"_s << u"-- 'x'\nselect 1"_s;
}

void TestSqlText::convertQuotes()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(ConvertQuotes(sql), expected);
}

void TestSqlText::classification_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("modifying");

    QTest::newRow("leading blanks, lower case") << u"  update person set x=1"_s << true;
    QTest::newRow("tabs and line breaks first") << u"\t\r\ndelete from person"_s << true;
    QTest::newRow("insert") << u"INSERT INTO t VALUES (1)"_s << true;
    QTest::newRow("create") << u"create table t (a int)"_s << true;
    QTest::newRow("alter") << u"Alter table t add b int"_s << true;
    QTest::newRow("drop") << u"drop table t"_s << true;
    // Only the start of the text is compared, with no check that the word ends there.
    QTest::newRow("prefix of a longer word") << u"UPDATED"_s << true;
    QTest::newRow("inserts") << u"inserts"_s << true;
    QTest::newRow("select") << u"select * from person"_s << false;
    QTest::newRow("show") << u"SHOW TABLES"_s << false;
    // The keyword counts only as the first word, so the delete behind explain does not.
    QTest::newRow("explain delete") << u"explain delete from person"_s << false;
    QTest::newRow("set") << u"set names tis620"_s << false;
    QTest::newRow("replace") << u"replace into t values (1)"_s << false;
    QTest::newRow("truncate") << u"truncate t"_s << false;
    QTest::newRow("comment first") << u"-- x\nupdate t set a=1"_s << false;
    QTest::newRow("parenthesis first") << u"(select 1)"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestSqlText::classification()
{
    QFETCH(QString, sql);
    QFETCH(bool, modifying);
    QCOMPARE(Db::isModifyingStatement(sql), modifying);
}

QTEST_GUILESS_MAIN(TestSqlText)
#include "test_sqltext.moc"
