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
    QString backend;
    QString name;
    QMap<QString, QVariant> values;
};

// Every query file of both back ends. The keys hold nothing a server would escape, so the statement
// is the one the program sends for them.
QList<QueryFile> queryFiles()
{
    const QMap<QString, QVariant> dates {{u"date_from"_s, QDate(2015, 10, 1)}, {u"date_to"_s, QDate(2016, 9, 30)}};
    return {
        {u"hosxp"_s, u"person"_s, {}},
        {u"hosxp"_s, u"school"_s, {{u"school"_s, u"3"_s}, {u"class"_s, u"4"_s}}},
        {u"hosxp"_s, u"screen_eye"_s, dates},
        {u"hosxp"_s, u"screen_va"_s, dates},
        {u"jhcis"_s, u"person"_s, {}},
        {u"jhcis"_s, u"school"_s, {{u"village"_s, u"33010101"_s}, {u"school"_s, u"3"_s}, {u"class"_s, u"4"_s}}},
        {u"jhcis"_s, u"screen_eye"_s, dates},
        {u"jhcis"_s, u"screen_va"_s, dates},
    };
}

// The statement a query file gives, kept as the bytes the server receives, apart from the file itself.
QString expectedStatementPath(const QString &backend, const QString &name)
{
    return QStringLiteral(OCUMARA_TEST_SQL) + u"/expected/"_s + backend + u'/' + name + u".sql"_s;
}

QStringList sqlFileNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList({u"*.sql"_s}, QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4);
    return names;
}

} // namespace

class TestSqlTemplate : public QObject
{
    Q_OBJECT

private slots:
    void fillSql_data();
    void fillSql();
    void fillSqlRefusesMismatchedNames();
    void statement_data();
    void statement();
    void everyQueryFileHasAStatement();
};

void TestSqlTemplate::fillSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("date") << u"where d >= :date_from"_s << QVariant(QDate(2026, 1, 5)) << u"where d >= \"2026-01-05\""_s;
    QTest::newRow("cleared date") << u"where d >= :date_from"_s << QVariant(QDate()) << u"where d >= \"0000-00-00\""_s;
    QTest::newRow("escaped key") << u"where s = :school"_s << QVariant(u"a\"b"_s) << u"where s = \"a\\\"b\""_s;
}

void TestSqlTemplate::fillSql()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    const QString name = sql.mid(sql.indexOf(u':') + 1);
    const auto escape = [](const QString &text) { return QString(text).replace(u'"', u"\\\""_s); };
    QTEST(DataSets::fillSql(sql, {{name, value}}, escape), "expected");
}

void TestSqlTemplate::fillSqlRefusesMismatchedNames()
{
    const auto escape = [](const QString &text) { return text; };
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::fillSql(u"where a = :school"_s, {}, escape));
    QVERIFY_THROWS_EXCEPTION(AppError, DataSets::fillSql(u"where a = 1"_s, {{u"school"_s, u"x"_s}}, escape));
}

void TestSqlTemplate::statement_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantMap>("values");
    for (const QueryFile &file : queryFiles()) {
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

    QFile expectedFile(expectedStatementPath(backend, name));
    QVERIFY2(expectedFile.open(QIODevice::ReadOnly), qPrintable(expectedFile.fileName()));
    const QByteArray expected = expectedFile.readAll();
    const QString sql = DataSets::loadSql(u":/sql/"_s + backend + u'/' + name + u".sql"_s);
    const QByteArray statement = DataSets::fillSql(sql, values, [](const QString &text) { return text; }).toUtf8();
    // Line by line first, so that a difference is reported where it is.
    QCOMPARE(statement.split('\n'), expected.split('\n'));
    QCOMPARE(statement, expected);
}

// A query file without a row above, or a kept statement without its file, fails here.
void TestSqlTemplate::everyQueryFileHasAStatement()
{
    for (const QString &backend : {u"hosxp"_s, u"jhcis"_s}) {
        QStringList listed;
        for (const QueryFile &file : queryFiles()) {
            if (file.backend == backend)
                listed.append(file.name);
        }
        listed.sort();
        QCOMPARE(sqlFileNames(u":/sql/"_s + backend), listed);
        QCOMPARE(sqlFileNames(QStringLiteral(OCUMARA_TEST_SQL) + u"/expected/"_s + backend), listed);
    }
}

QTEST_GUILESS_MAIN(TestSqlTemplate)
#include "test_sqltemplate.moc"
