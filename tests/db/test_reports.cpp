// SPDX-License-Identifier: GPL-3.0-or-later
// The examination reports' print queries against golden cases: each folder of tests/db/report-cases
// (report-[what-]<backend>) holds seed.sql, loaded by the test server into a database of its own, and
// queries.txt, one print query a line: "<name> <report> key=value ..." with report letter, referral,
// visit (HOSxP's one query of the letter and the referral) or abnormal, and the keys vn, visitno,
// village, school, class, from and to (yyyy-mm-dd). expected-<name>.tsv holds its rows: the column
// names, then one line per row, values tab-separated, NULL as \N; "@age(yyyy-mm-dd)" stands for the
// age in whole years today of a pupil born on that date. Rows are compared as a multiset (JHCIS has no
// order, and HOSxP's order leaves the records of one visit free); HOSxP's visit order is checked
// on its own.
#include "core/db/connection.h"
#include "core/reports/reportquery.h"
#include "tests/support/filetesting.h"
#include "tests/support/resultlines.h"
#include "tests/support/testserver.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using Reports::Report;

namespace {

QString casesFolder()
{
    return QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/report-cases");
}

Report reportNamed(const QString &name)
{
    if (name == u"letter"_s || name == u"visit"_s)
        return Report::ParentLetter;
    if (name == u"referral"_s)
        return Report::Referral;
    if (name == u"abnormal"_s)
        return Report::AbnormalList;
    qFatal("unknown report %s", qPrintable(name));
}

// A pupil's age in whole years today: one more only once the birthday of this year has come.
int wholeYears(const QDate &birth)
{
    const QDate today = QDate::currentDate();
    int years = today.year() - birth.year();
    if (today < birth.addYears(years))
        --years;
    return years;
}

// A connection to a golden case's database.
std::unique_ptr<Db::Connection> caseConnection(const QString &caseName)
{
    auto db = std::make_unique<Db::Connection>("tis620");
    db->setParams(TestServer::caseParams(caseName));
    return db;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void printRows_data();
    void printRows();
    void longClassLabels_data();
    void longClassLabels();
    void jhcisAgeInWholeYears_data();
    void jhcisAgeInWholeYears();
    void jhcisVisitKeyMustBeDigits_data();
    void jhcisVisitKeyMustBeDigits();
};

void TestReports::printRows_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("keys");
    const QStringList folders = QDir(casesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(!folders.isEmpty());
    for (const QString &caseName : folders) {
        const QString queries = QString::fromUtf8(readFile(casesFolder() + u'/' + caseName + u"/queries.txt"_s));
        QVERIFY2(!queries.isEmpty(), qPrintable(caseName));
        for (const QString &line : queries.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(u'#'))
                continue;
            QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            const QString name = parts.takeFirst();
            const QString report = parts.takeFirst();
            QTest::addRow("%s %s", qPrintable(caseName), qPrintable(name)) << caseName << name << report << parts;
        }
    }
}

void TestReports::printRows()
{
    QFETCH(QString, caseName);
    QFETCH(QString, name);
    QFETCH(QString, report);
    QFETCH(QStringList, keys);

    const Backend backend = TestServer::caseBackend(caseName);
    DataSets::Filters filters;
    QString visitKey;
    for (const QString &pair : keys) {
        const QString key = pair.section(u'=', 0, 0);
        const QString value = pair.section(u'=', 1);
        if (key == u"from"_s)
            filters.from = QDate::fromString(value, u"yyyy-MM-dd"_s);
        else if (key == u"to"_s)
            filters.to = QDate::fromString(value, u"yyyy-MM-dd"_s);
        else if (key == u"village"_s)
            filters.village = value;
        else if (key == u"school"_s)
            filters.school = value;
        else if (key == u"class"_s)
            filters.schoolClass = value;
        else if (key == u"vn"_s || key == u"visitno"_s)
            visitKey = value;
        else
            QFAIL(qPrintable(u"unknown key "_s + key));
    }

    const auto db = caseConnection(caseName);
    const Db::ResultSet rows = Reports::runPrintQuery(reportNamed(report), backend, filters, visitKey, *db);
    QStringList actual = tsvLines(rows);
    QString text = QString::fromUtf8(readFile(casesFolder() + u'/' + caseName + u"/expected-"_s + name + u".tsv"_s));
    QVERIFY2(!text.isEmpty(), qPrintable(name));
    static const QRegularExpression Age(u"@age\\((\\d{4}-\\d{2}-\\d{2})\\)"_s);
    for (QRegularExpressionMatch match = Age.match(text); match.hasMatch(); match = Age.match(text)) {
        const QDate birth = QDate::fromString(match.captured(1), u"yyyy-MM-dd"_s);
        QVERIFY2(birth.isValid(), qPrintable(match.captured(0)));
        text.replace(match.capturedStart(), match.capturedLength(), QString::number(wholeYears(birth)));
    }
    QStringList expected = text.split(u'\n');
    if (!expected.isEmpty() && expected.back().isEmpty())
        expected.removeLast();
    if (backend == Backend::Hosxp) {
        // Ordered by school, class and visit number (descending); the records of one visit come
        // in any order among themselves.
        const int vn = rows.requireColumn(u"vn"_s);
        for (qsizetype row = 1; row < rows.rowCount(); ++row)
            QVERIFY(rows.text(row - 1, vn) >= rows.text(row, vn));
    }
    std::sort(actual.begin() + 1, actual.end());
    std::sort(expected.begin() + 1, expected.end());
    QCOMPARE(actual, expected);
}

void TestReports::longClassLabels_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QString>("label");
    const QStringList labels {u"อนุบาล 1"_s, u"อนุบาล 2"_s, u"อนุบาล 3"_s, u"ประถมศึกษาปีที่ 1"_s, u"ประถมศึกษาปีที่ 2"_s,
        u"ประถมศึกษาปีที่ 3"_s, u"ประถมศึกษาปีที่ 4"_s, u"ประถมศึกษาปีที่ 5"_s, u"ประถมศึกษาปีที่ 6"_s, u"มัธยมศึกษาปีที่ 1"_s,
        u"มัธยมศึกษาปีที่ 2"_s, u"มัธยมศึกษาปีที่ 3"_s, u"มัธยมศึกษาปีที่ 4"_s, u"มัธยมศึกษาปีที่ 5"_s, u"มัธยมศึกษาปีที่ 6"_s};
    for (int classId = 1; classId <= 15; ++classId)
        QTest::addRow("%d", classId) << classId << labels[classId - 1];
    QTest::newRow("16") << 16 << u"ก่อนวัยเรียน"_s;
    QTest::newRow("99") << 99 << u"ก่อนวัยเรียน"_s;
}

// Every report of both back ends names the class the same way. The seeds hold one pupil per class:
// person 10 + class (class 99 as person 27), examined at one visit.
void TestReports::longClassLabels()
{
    QFETCH(int, classId);
    QFETCH(QString, label);
    if (classId == 4)
        return; // class 4 is the golden pupils' own, checked by printRows
    const int person = classId == 99 ? 27 : 10 + classId;
    const DataSets::Filters range {.from = QDate(2026, 2, 20), .to = QDate(2026, 2, 20)};
    struct Run
    {
        QString caseName;
        Report report;
        Backend backend;
        QString key;
    };
    const QList<Run> runs {
        {u"report-hosxp"_s, Report::ParentLetter, Backend::Hosxp, u"6902200800%1"_s.arg(person)},
        {u"report-jhcis"_s, Report::ParentLetter, Backend::Jhcis, QString::number(1000 + person)},
        {u"report-jhcis"_s, Report::Referral, Backend::Jhcis, QString::number(1000 + person)},
    };
    for (const Run &run : runs) {
        const auto db = caseConnection(run.caseName);
        const Db::ResultSet rows = Reports::runPrintQuery(run.report, run.backend, range, run.key, *db);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text(0, rows.requireColumn(u"level_edu"_s)), label);
    }
}

void TestReports::jhcisAgeInWholeYears_data()
{
    QTest::addColumn<int>("daysFromBirthday");
    QTest::addColumn<int>("age");
    QTest::newRow("tenth birthday tomorrow") << -1 << 9;
    QTest::newRow("tenth birthday today") << 0 << 10;
    QTest::newRow("tenth birthday yesterday") << 1 << 10;
    QTest::newRow("eleventh birthday in a day or two") << 364 << 10;
}

// The referral and the abnormal-eyesight list count whole years, as HOSxP's age does: a pupil is
// a year older only from the birthday on. Pupil 10 (visit 950, the one abnormal visit of school 3)
// is given a birth date around today's on the server's own calendar.
void TestReports::jhcisAgeInWholeYears()
{
    QFETCH(int, daysFromBirthday);
    QFETCH(int, age);
    const auto db = caseConnection(u"report-jhcis"_s);
    db->execute(u"UPDATE person SET birth = CURDATE() - INTERVAL 10 YEAR - INTERVAL %1 DAY WHERE pid = 10"_s.arg(
        daysFromBirthday));
    const DataSets::Filters range {.from = QDate(2026, 1, 1),
        .to = QDate(2026, 3, 31),
        .village = u"40010101"_s,
        .school = u"3"_s,
        .schoolClass = u"4"_s};
    for (const auto &[report, key] :
        {std::pair {Report::Referral, u"950"_s}, std::pair {Report::AbnormalList, QString()}}) {
        const Db::ResultSet rows = Reports::runPrintQuery(report, Backend::Jhcis, range, key, *db);
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text(0, rows.requireColumn(u"visitno"_s)), u"950"_s);
        QCOMPARE(rows.text(0, rows.requireColumn(u"age_y"_s)), QString::number(age));
    }
}

void TestReports::jhcisVisitKeyMustBeDigits_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("empty (no current row)") << QString();
    QTest::newRow("condition") << u"101 OR 1=1"_s;
    QTest::newRow("quote") << u"101\""_s;
}

// A JHCIS visit key goes into the statement without quotes, so only digits are taken.
void TestReports::jhcisVisitKeyMustBeDigits()
{
    QFETCH(QString, key);
    const auto db = caseConnection(u"report-jhcis"_s);
    const DataSets::Filters range {.from = QDate(2026, 1, 1), .to = QDate(2026, 3, 31)};
    for (const Report report : {Report::ParentLetter, Report::Referral})
        QVERIFY_THROWS_EXCEPTION(AppError, Reports::printSql(report, Backend::Jhcis, range, key, *db));
}

QTEST_GUILESS_MAIN(TestReports)
#include "test_reports.moc"
