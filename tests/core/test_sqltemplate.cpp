// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/sqltemplate.h"
#include "core/error.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One query file compiled into the program and the values its placeholders take.
struct QueryFile
{
    // Folder of the file, both under :/sql/ and among the expected statements.
    QString backend;
    // File name without its .sql ending.
    QString name;
    // Keyed by placeholder name without the colon. The keys must match the file's placeholders
    // exactly, because fillSql() throws for a missing value as well as for one left over.
    QMap<QString, QVariant> values;
};

// Every query file of both back ends. The keys hold nothing a server would escape, so the statement
// is the one the program sends for them.
QList<QueryFile> queryFiles()
{
    // The value sets grow by copying: the dates alone, then school and class, then the village for
    // jhcis. A file gets only the set it uses up, since a spare value would make fillSql() throw.
    const QMap<QString, QVariant> dates {{u"date_from"_s, QDate(2015, 10, 1)}, {u"date_to"_s, QDate(2016, 9, 30)}};
    QMap<QString, QVariant> pcu = dates;
    pcu.insert(u"school"_s, u"3"_s);
    pcu.insert(u"class"_s, u"4"_s);
    QMap<QString, QVariant> pcuJhcis = pcu;
    pcuJhcis.insert(u"village"_s, u"33010101"_s);
    QMap<QString, QVariant> letterJhcis = dates;
    // UnquotedDigits makes fillSql() write the number without quotes; a plain string would come
    // out as "1234" in quotes.
    letterJhcis.insert(u"visitno"_s, QVariant::fromValue(DataSets::UnquotedDigits {u"1234"_s}));
    return {
        {u"hosxp"_s, u"report_abnormal"_s, pcu},
        {u"hosxp"_s, u"report_visit"_s, {{u"vn"_s, u"690305080001"_s}}},
        {u"jhcis"_s, u"report_abnormal"_s, pcuJhcis},
        {u"jhcis"_s, u"report_letter"_s, letterJhcis},
        {u"jhcis"_s, u"report_referral"_s, letterJhcis},
        {u"hosxp"_s, u"pcu_export"_s, pcu},
        {u"hosxp"_s, u"pcu_examined_classes"_s, dates},
        {u"jhcis"_s, u"pcu_examined_classes"_s, dates},
        {u"hosxp"_s, u"pcu_list"_s, pcu},
        {u"hosxp"_s, u"person"_s, {}},
        {u"hosxp"_s, u"school"_s, {{u"school"_s, u"3"_s}, {u"class"_s, u"4"_s}}},
        {u"hosxp"_s, u"screen_eye"_s, dates},
        {u"hosxp"_s, u"screen_va"_s, dates},
        {u"jhcis"_s, u"pcu_export"_s, pcuJhcis},
        {u"jhcis"_s, u"pcu_list"_s, pcuJhcis},
        {u"jhcis"_s, u"person"_s, {}},
        {u"jhcis"_s, u"school"_s, {{u"village"_s, u"33010101"_s}, {u"school"_s, u"3"_s}, {u"class"_s, u"4"_s}}},
        {u"jhcis"_s, u"screen_eye"_s, dates},
        {u"jhcis"_s, u"screen_va"_s, dates},
        {u"hosxp"_s, u"picker_schools"_s, {}},
        {u"hosxp"_s, u"picker_classes"_s, {}},
        {u"hosxp"_s, u"picker_classes_of_school"_s, {{u"school"_s, u"3"_s}}},
        {u"jhcis"_s, u"picker_villages"_s, {}},
        {u"jhcis"_s, u"picker_schools"_s, {}},
        {u"jhcis"_s, u"picker_schools_of_village"_s, {{u"village"_s, u"33010101"_s}}},
        {u"jhcis"_s, u"picker_classes"_s, {}},
    };
}

// The statement a query file gives, kept as the bytes the server receives, apart from the file itself.
QString expectedStatementPath(const QString &backend, const QString &name)
{
    return QStringLiteral(OCUMARA_TEST_SQL) + u"/expected/"_s + backend + u'/' + name + u".sql"_s;
}

// The fragments the cases below expand: made for the cases, not the program's own.
QString testFragments()
{
    // The two adjacent literals are joined at compile time, which works only while the macro is
    // itself a string literal.
    return QStringLiteral(OCUMARA_TEST_SQL "/fragments");
}

// Gives the names of a folder's .sql files in order, without the ending. It works for resource
// folders and folders on disk; subfolders are left out, and a folder that doesn't exist gives an
// empty list.
QStringList sqlFileNames(const QString &folder)
{
    // Sorting happens with the ending still on. As '.' comes before '_', picker_classes.sql
    // precedes picker_classes_of_school.sql, the same order that sorting the bare names gives.
    QStringList names = QDir(folder).entryList({u"*.sql"_s}, QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4);
    return names;
}

} // namespace

// Follows a query from its file to the finished statement. expandFragments() replaces each
// {{name(column)}} by the text of a fragment, loadSql() reads a query from the resources, and
// fillSql() puts the values in for the :name placeholders. The early tests take these steps one at
// a time with small texts, including input that must throw AppError; statement() then runs every
// listed query through loadSql() and fillSql(), and the last test keeps that list complete.
class TestSqlTemplate : public QObject
{
    Q_OBJECT

private slots:
    void fillSql_data();
    void fillSql();
    void fillSqlRefusesMismatchedNames();
    void unquotedDigitsRefused_data();
    void unquotedDigitsRefused();
    void fragments_data();
    void fragments();
    void fragmentRefused_data();
    void fragmentRefused();
    void loadSqlRefused_data();
    void loadSqlRefused();
    void statement_data();
    void statement();
    void everyQueryFileHasAStatement();
};

void TestSqlTemplate::fillSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << u"where d >= :date_from"_s << QVariant(QDate(2026, 1, 5))
                          << u"where d >= \"2026-01-05\""_s;
    // A null date still gives a quoted date, the zero date, not an empty string or NULL.
    QTest::newRow("cleared date") << u"where d >= :date_from"_s << QVariant(QDate()) << u"where d >= \"0000-00-00\""_s;
    // The escape function changes a"b to a\"b, and fillSql() adds the outer quotes itself.
    QTest::newRow("escaped key") << u"where s = :school"_s << QVariant(u"a\"b"_s) << u"where s = \"a\\\"b\""_s;
    // The leading zero must survive, so the digits go in as text and not by way of a number.
    QTest::newRow("digits unquoted") << u"where v = :visitno"_s
                                     << QVariant::fromValue(DataSets::UnquotedDigits {u"0123"_s})
                                     << u"where v = 0123"_s;
}

void TestSqlTemplate::fillSql()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    // Everything after the first colon is taken as the name, so a row's placeholder has to stand
    // at the end of its text.
    const QString name = sql.mid(sql.indexOf(u':') + 1);
    // Escapes double quotes only, which is all the rows above need.
    const auto escape = [](const QString &text) { return QString(text).replace(u'"', u"\\\""_s); };
    QTEST(DataSets::fillSql(sql, {{name, value}}, escape), "expected");
}

void TestSqlTemplate::fillSqlRefusesMismatchedNames()
{
    const auto escape = [](const QString &text) { return text; };
    // A placeholder without a value throws, and so does a value without a placeholder, so a
    // misspelt name is caught from either side.
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::fillSql(u"where a = :school"_s, {}, escape));
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::fillSql(u"where a = 1"_s, {{u"school"_s, u"x"_s}}, escape));
}

// An unquoted value is a number in ASCII digits, or nothing goes in.
void TestSqlTemplate::unquotedDigitsRefused_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("quote and condition") << u"1 OR 1=1"_s;
    QTest::newRow("sign") << u"-1"_s;
    QTest::newRow("blank after") << u"12 "_s;
    // These are the Thai digits one and two. Unicode counts them as digits, so QChar::isDigit()
    // would accept them; the check has to be for 0 to 9.
    QTest::newRow("Thai digits") << u"\u0E51\u0E52"_s;
    QTest::newRow("decimal") << u"1.5"_s;
}

void TestSqlTemplate::unquotedDigitsRefused()
{
    QFETCH(QString, value);
    // Returns the text unchanged, so the refusal can't come from the escaping.
    const auto escape = [](const QString &text) { return text; };
    QVERIFY_THROWS_EXCEPTION(AppError,
        DataSets::fillSql(
            u"where v = :visitno"_s, {{u"visitno"_s, QVariant::fromValue(DataSets::UnquotedDigits {value})}}, escape));
}

void TestSqlTemplate::fragments_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("expected");

    const QVariantMap dates {{u"date_from"_s, QDate(2015, 10, 1)}, {u"date_to"_s, QDate(2016, 9, 30)}};
    // The column appears twice in the result, once after WHEN and once after ELSE. The line break
    // inside the fragment stays, but nothing comes between END and the text that follows the
    // braces.
    QTest::newRow("comment dropped, column at each marker")
        << u"SELECT {{twice(e.r01)}} AS va_r FROM eye_screen e"_s << QVariantMap()
        << u"SELECT CASE WHEN e.r01=\"\" THEN NULL\n    ELSE e.r01 END AS va_r FROM eye_screen e"_s;
    QTest::newRow("one fragment, two columns")
        << u"{{twice(e.r01)}} AS va_r,\n{{twice(e.l01)}} AS va_l"_s << QVariantMap()
        << u"CASE WHEN e.r01=\"\" THEN NULL\n    ELSE e.r01 END AS va_r,\n"
           u"CASE WHEN e.l01=\"\" THEN NULL\n    ELSE e.l01 END AS va_l"_s;
    // Digits and underscores are allowed on both sides of the dot.
    QTest::newRow("column with digits and underscores")
        << u"{{twice(vn_stat2.r_01)}}"_s << QVariantMap()
        << u"CASE WHEN vn_stat2.r_01=\"\" THEN NULL\n    ELSE vn_stat2.r_01 END"_s;
    QTest::newRow("placeholders beside a fragment")
        << u"SELECT {{twice(e.r01)}} AS va_r WHERE v.vstdate BETWEEN :date_from AND :date_to"_s << dates
        << u"SELECT CASE WHEN e.r01=\"\" THEN NULL\n    ELSE e.r01 END AS va_r "
           u"WHERE v.vstdate BETWEEN \"2015-10-01\" AND \"2016-09-30\""_s;
    // The placeholders appear only once the fragment is expanded. Filled in the other order, the
    // two dates would have no placeholder and fillSql() would throw.
    QTest::newRow("placeholders inside a fragment")
        << u"SELECT v.hn WHERE {{dated(v.vstdate)}}"_s << dates
        << u"SELECT v.hn WHERE v.vstdate BETWEEN \"2015-10-01\" AND \"2016-09-30\""_s;
    // Only doubled braces mark a fragment.
    QTest::newRow("single braces are plain text")
        << u"SELECT \"{x}\" AS a"_s << QVariantMap() << u"SELECT \"{x}\" AS a"_s;
}

// Fragments are expanded first, placeholders filled afterwards, as for a query file.
void TestSqlTemplate::fragments()
{
    QFETCH(QString, sql);
    QFETCH(QVariantMap, values);
    // The folder is an argument, so these cases don't depend on the program's own fragments.
    const QString expanded = DataSets::expandFragments(sql, testFragments());
    QTEST(DataSets::fillSql(expanded, values, [](const QString &text) { return text; }), "expected");
}

void TestSqlTemplate::fragmentRefused_data()
{
    // The rows up to the lone closing braces are wrong in the text that uses a fragment; the last
    // four name a fragment whose own content is refused.
    QTest::addColumn<QString>("sql");
    QTest::newRow("unknown fragment") << u"SELECT {{no_such(e.r01)}}"_s;
    // This path leads back to the folder of twice, which the other rows use. It must fail because
    // of the slashes and dots in the name, not because no file is found.
    QTest::newRow("fragment name with a folder") << u"SELECT {{../fragments/twice(e.r01)}}"_s;
    QTest::newRow("no parentheses") << u"SELECT {{twice}}"_s;
    QTest::newRow("empty column") << u"SELECT {{twice()}}"_s;
    QTest::newRow("blanks inside the braces") << u"SELECT {{ twice(e.r01) }}"_s;
    // The argument goes into the SQL as it stands, without quoting or escaping, so only a plain
    // column name is accepted: no expression, quote, call or placeholder.
    QTest::newRow("expression for a column") << u"SELECT {{twice(e.r01 OR 1)}}"_s;
    QTest::newRow("quote in the column") << u"SELECT {{twice(e.r01\")}}"_s;
    QTest::newRow("function call for a column") << u"SELECT {{twice(max(e.r01))}}"_s;
    QTest::newRow("placeholder for a column") << u"SELECT {{twice(:date_from)}}"_s;
    QTest::newRow("use not closed") << u"SELECT {{twice(e.r01)"_s;
    QTest::newRow("closing braces alone") << u"SELECT e.r01}}"_s;
    // Expansion goes one level deep; a fragment can't use another one.
    QTest::newRow("fragment using a fragment") << u"SELECT {{nested(e.r01)}}"_s;
    QTest::newRow("fragment with two arguments") << u"SELECT {{two_arguments(e.r01)}}"_s;
    // A fragment that never uses its column would give the same SQL for every column, so it is
    // refused.
    QTest::newRow("fragment leaving out its argument") << u"SELECT {{unmarked(e.r01)}}"_s;
    QTest::newRow("fragment with closing braces alone") << u"SELECT {{stray_braces(e.r01)}}"_s;
}

void TestSqlTemplate::fragmentRefused()
{
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::expandFragments(sql, testFragments()));
}

void TestSqlTemplate::loadSqlRefused_data()
{
    QTest::addColumn<QString>("resource");
    QTest::newRow("missing query") << u":/sql/hosxp/no_such.sql"_s;
    // Fragments lie in a folder below the queries, and a path into that folder is refused.
    QTest::newRow("fragment taken for a query") << u":/sql/hosxp/fragments/va_code.sql"_s;
}

void TestSqlTemplate::loadSqlRefused()
{
    QFETCH(QString, resource);
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::loadSql(resource));
}

void TestSqlTemplate::statement_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("values");
    for (const QueryFile &file : queryFiles()) {
        // The row is named after the file, such as hosxp/person, so a failure tells which query
        // changed.
        QTest::addRow("%s/%s", qPrintable(file.backend), qPrintable(file.name))
            << file.backend << file.name << file.values;
    }
}

// The statement a query file gives stays byte for byte what it was, whatever the file's layout.
void TestSqlTemplate::statement()
{
    QFETCH(QString, backend);
    QFETCH(QString, name);
    QFETCH(QVariantMap, values);

    // The expected text is read from disk, while the query comes from the resources compiled into
    // the program.
    QFile expectedFile(expectedStatementPath(backend, name));
    QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedFile.fileName()));
    // The file is opened without QIODevice::Text, so line endings aren't translated and a changed
    // one counts as a difference.
    const QByteArray expected = expectedFile.readAll();
    const QString sql = DataSets::loadSql(u":/sql/"_s + backend + u'/' + name + u".sql"_s);
    // The text is encoded as UTF-8 to be compared with the bytes of the file.
    const QByteArray statement = DataSets::fillSql(sql, values, [](const QString &text) { return text; }).toUtf8();
    // Line by line first, so that a difference is reported where it is.
    QCOMPARE(statement.split('\n'), expected.split('\n'));
    QCOMPARE(statement, expected);
}

// A query file without a row above, or a kept statement without its file, fails here.
void TestSqlTemplate::everyQueryFileHasAStatement()
{
    for (const QString &backend : {u"hosxp"_s, u"jhcis"_s}) {
        // A name listed twice stays in twice, so a duplicate row makes the comparisons below fail
        // too.
        QStringList listed;
        for (const QueryFile &file : queryFiles()) {
            if (file.backend == backend)
                listed.append(file.name);
        }
        // The table is in no particular order, whereas sqlFileNames() returns its names sorted.
        listed.sort();
        // The fragments folder inside the hosxp resources isn't counted, because sqlFileNames()
        // lists files only.
        QCOMPARE(sqlFileNames(u":/sql/"_s + backend), listed);
        QCOMPARE(sqlFileNames(QStringLiteral(OCUMARA_TEST_SQL) + u"/expected/"_s + backend), listed);
    }
}

QTEST_GUILESS_MAIN(TestSqlTemplate)
#include "test_sqltemplate.moc"
