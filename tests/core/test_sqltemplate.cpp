// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/sqltemplate.h"
#include "core/error.h"

#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSqlTemplate : public QObject
{
    Q_OBJECT

private slots:
    void fillSql_data();
    void fillSql();
    void fillSqlRefusesMismatchedNames();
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

QTEST_GUILESS_MAIN(TestSqlTemplate)
#include "test_sqltemplate.moc"
