// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a query's table and column names, on the shapes the program's queries take; that
// it reads the real query files fully is shown against the server (db.databasecheck).
#include "core/check/queryreads.h"
#include "core/error.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// "table.column" for a qualified name, "a|b.column" for one in either table.
QStringList described(const Check::QueryReads &reads)
{
    // The reader's order is kept, so the comparisons below also check the order in which columns
    // were found.
    QStringList list;
    for (const Check::ReadColumn &column : reads.columns)
        list.append(column.tables.join(u'|') + u'.' + column.column);
    return list;
}

} // namespace

// Two data-driven tests: one compares the tables and columns found in a query, the other expects
// an AppError for text that cannot be followed.
class TestQueryReads final : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void refusesWhatItCannotFollow_data();
    void refusesWhatItCannotFollow();
};

void TestQueryReads::reads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("columns");

    // Aliases are resolved to their tables, so p.cid is person.cid. The output name addr is not a
    // column, and "N" in double quotes is a literal.
    QTest::newRow("aliases and joins")
        << u"SELECT p.cid, h.address AS addr FROM person p LEFT OUTER JOIN house h ON h.house_id = p.house_id WHERE p.death = \"N\""_s
        << QStringList {u"person"_s, u"house"_s}
        << QStringList {
               u"person.cid"_s, u"house.address"_s, u"house.house_id"_s, u"person.house_id"_s, u"person.death"_s};
    // A bare hospitalcode belongs to opdconfig, the one table of its own subquery, while
    // p.patient_hn inside the last subquery reaches out to the outer person. The :date_from and
    // :date_to parameters are not columns.
    QTest::newRow("comma list and correlated subquery")
        << u"SELECT (SELECT hospitalcode FROM opdconfig) AS hospcode, v.vstdate FROM person p, vn_stat v "
           "WHERE v.vn = (SELECT MAX(e1.vn) FROM eye_screen e1 WHERE e1.hn = p.patient_hn AND e1.d BETWEEN :date_from AND :date_to)"_s
        << QStringList {u"opdconfig"_s, u"person"_s, u"vn_stat"_s, u"eye_screen"_s}
        << QStringList {u"opdconfig.hospitalcode"_s, u"vn_stat.vstdate"_s, u"vn_stat.vn"_s, u"eye_screen.vn"_s,
               u"eye_screen.hn"_s, u"person.patient_hn"_s, u"eye_screen.d"_s};
    // Names such as kk.fname refer to a derived table and add nothing; what its inner SELECT reads
    // is listed instead. Here left( is a function although LEFT also begins a join, and aid is an
    // alias with no blank before it.
    QTest::newRow("derived table's columns are its own")
        << u"SELECT kk.fname, kk.aid, va.visitdate FROM (SELECT person.fname, left(house.villcode,6)aid FROM person "
           "LEFT JOIN house ON person.hcode = house.hcode) kk INNER JOIN (SELECT visit.visitdate FROM visit) va ON kk.fname = va.visitdate"_s
        << QStringList {u"person"_s, u"house"_s, u"visit"_s}
        << QStringList {
               u"person.fname"_s, u"house.villcode"_s, u"person.hcode"_s, u"house.hcode"_s, u"visit.visitdate"_s};
    // With two tables in FROM a bare icd10 may come from either, so both are given. It is listed
    // once although WHERE repeats it, and code in ORDER BY is the SELECT's own alias.
    QTest::newRow("unqualified names and the SELECT's own")
        << u"select icd10 as code, code2 from ovstdiag, vn_stat where vn_stat.vn = ovstdiag.vn and icd10 = \"Z010\" order by code"_s
        << QStringList {u"ovstdiag"_s, u"vn_stat"_s}
        << QStringList {u"ovstdiag|vn_stat.icd10"_s, u"ovstdiag|vn_stat.code2"_s, u"vn_stat.vn"_s, u"ovstdiag.vn"_s};
    // Each side of the union has its own scope: the outer cid belongs to a derived table, so just
    // the inner p.cid and q.cid are listed.
    QTest::newRow("union of selects over a derived table")
        << u"select cid from (select p.cid from person p) as a where cid is null union select cid from (select q.cid from patient q) as b"_s
        << QStringList {u"person"_s, u"patient"_s} << QStringList {u"person.cid"_s, u"patient.cid"_s};
    // The star names no column. Dots and commas inside comments or quoted text must not be taken
    // for names or separators.
    QTest::newRow("select star, literals and comments")
        << u"-- a comment naming x.y\nSELECT * FROM villageschool WHERE villcode = :village AND name <> \"a.b, c\" /* d.e */"_s
        << QStringList {u"villageschool"_s} << QStringList {u"villageschool.villcode"_s, u"villageschool.name"_s};
    // YEAR looks like a bare column in an argument list but is a unit keyword; the aliases age, s
    // and x are left out too.
    QTest::newRow("functions and keywords are not columns")
        << u"SELECT TIMESTAMPDIFF(YEAR, t.birth, CURDATE()) AS age, IF(t.sex = 1, \"m\", \"f\") s, CASE t.a WHEN 1 THEN 2 ELSE NULL END x FROM t"_s
        << QStringList {u"t"_s} << QStringList {u"t.birth"_s, u"t.sex"_s, u"t.a"_s};
}

void TestQueryReads::reads()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, columns);
    const Check::QueryReads reads = Check::readQuery(sql);
    // Both lists are compared in order and without repeats: tables as they are met, with a
    // subquery in the select list coming before the outer FROM.
    QCOMPARE(reads.tables, tables);
    QCOMPARE(described(reads), columns);
}

void TestQueryReads::refusesWhatItCannotFollow_data()
{
    QTest::addColumn<QString>("sql");
    // No table or alias x exists in the query, so the column cannot be placed.
    QTest::newRow("unknown qualifier") << u"SELECT x.cid FROM person p"_s;
    QTest::newRow("open parenthesis") << u"SELECT (p.cid FROM person p"_s;
    QTest::newRow("stray parenthesis") << u"SELECT p.cid) FROM person p"_s;
    // The quote never closes, so the literal swallows the rest of the text, FROM included.
    QTest::newRow("open literal") << u"SELECT \"abc FROM person"_s;
}

void TestQueryReads::refusesWhatItCannotFollow()
{
    QFETCH(QString, sql);
    // A query that cannot be followed must throw rather than return a partial list, which a caller
    // could take for complete.
    QVERIFY_THROWS_EXCEPTION(AppError, Check::readQuery(sql));
}

QTEST_GUILESS_MAIN(TestQueryReads)
#include "test_queryreads.moc"
