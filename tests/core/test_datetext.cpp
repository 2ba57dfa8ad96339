// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datetext.h"

#include <QTest>

using namespace Qt::StringLiterals;
using DateText::Era;

Q_DECLARE_METATYPE(DateText::Era)

class TestDateText final : public QObject
{
    Q_OBJECT

private slots:
    void readDate_data();
    void readDate();
    void dateText_data();
    void dateText();
    void dateTimeText_data();
    void dateTimeText();
    void shownTextReadsBack_data();
    void shownTextReadsBack();
};

void TestDateText::readDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("buddhist era") << u"01/06/2569"_s << QDate(2026, 6, 1);
    QTest::newRow("christian era") << u"01/06/2026"_s << QDate(2026, 6, 1);
    QTest::newRow("worksheet birth date") << u"05/03/2553"_s << QDate(2010, 3, 5);
    QTest::newRow("one-digit day and month") << u"5/3/2553"_s << QDate(2010, 3, 5);
    QTest::newRow("spaces around") << u"  15/12/2569 "_s << QDate(2026, 12, 15);
    QTest::newRow("29 february, buddhist leap year") << u"29/02/2567"_s << QDate(2024, 2, 29);
    QTest::newRow("29 february, christian leap year") << u"29/02/2024"_s << QDate(2024, 2, 29);
    QTest::newRow("29 february, buddhist common year") << u"29/02/2566"_s << QDate();
    QTest::newRow("29 february, christian common year") << u"29/02/2023"_s << QDate();
    // 2567 is a leap year counted in the Buddhist era (2024), not as a Christian-era number.
    QTest::newRow("29 february, 2543 is 2000") << u"29/02/2543"_s << QDate(2000, 2, 29);
    QTest::newRow("first buddhist-era year") << u"01/01/2400"_s << QDate(1857, 1, 1);
    QTest::newRow("last christian-era year") << u"31/12/2399"_s << QDate(2399, 12, 31);
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("spaces only") << u"   "_s << QDate();
    QTest::newRow("two-digit year") << u"01/06/69"_s << QDate();
    QTest::newRow("five-digit year") << u"01/06/25690"_s << QDate();
    QTest::newRow("month 13") << u"01/13/2569"_s << QDate();
    QTest::newRow("day 32") << u"32/01/2569"_s << QDate();
    QTest::newRow("day zero") << u"00/01/2569"_s << QDate();
    QTest::newRow("31 april") << u"31/04/2569"_s << QDate();
    QTest::newRow("iso form") << u"2026-06-01"_s << QDate();
    QTest::newRow("dashes") << u"01-06-2569"_s << QDate();
    QTest::newRow("trailing text") << u"01/06/2569x"_s << QDate();
    QTest::newRow("letters") << u"aa/bb/cccc"_s << QDate();
    QTest::newRow("thai digits") << u"๐๑/๐๖/๒๕๖๙"_s << QDate();
}

void TestDateText::readDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(DateText::readDate(text), date);
}

void TestDateText::dateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Era>("era");
    QTest::addColumn<QString>("text");
    QTest::newRow("buddhist era") << QDate(2026, 12, 15) << Era::Buddhist << u"15/12/2569"_s;
    QTest::newRow("christian era") << QDate(2026, 12, 15) << Era::Christian << u"15/12/2026"_s;
    QTest::newRow("leading zeros") << QDate(2010, 3, 5) << Era::Buddhist << u"05/03/2553"_s;
    QTest::newRow("29 february") << QDate(2024, 2, 29) << Era::Buddhist << u"29/02/2567"_s;
    QTest::newRow("invalid, buddhist") << QDate() << Era::Buddhist << QString();
    QTest::newRow("invalid, christian") << QDate() << Era::Christian << QString();
}

void TestDateText::dateText()
{
    QFETCH(QDate, date);
    QFETCH(Era, era);
    QFETCH(QString, text);
    QCOMPARE(DateText::dateText(date, era), text);
}

void TestDateText::dateTimeText_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<Era>("era");
    QTest::addColumn<QString>("text");
    QTest::newRow("buddhist era") << QDateTime(QDate(2026, 6, 1), QTime(8, 5, 9)) << Era::Buddhist
                                  << u"01/06/2569 08:05:09"_s;
    QTest::newRow("christian era") << QDateTime(QDate(2026, 6, 1), QTime(23, 59, 59)) << Era::Christian
                                   << u"01/06/2026 23:59:59"_s;
    QTest::newRow("midnight") << QDateTime(QDate(2026, 6, 1), QTime(0, 0)) << Era::Buddhist << u"01/06/2569 00:00:00"_s;
    QTest::newRow("invalid") << QDateTime() << Era::Buddhist << QString();
}

void TestDateText::dateTimeText()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(Era, era);
    QFETCH(QString, text);
    QCOMPARE(DateText::dateTimeText(dateTime, era), text);
}

void TestDateText::shownTextReadsBack_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<Era>("era");
    for (const Era era : {Era::Buddhist, Era::Christian}) {
        const char *name = era == Era::Buddhist ? "buddhist" : "christian";
        QTest::addRow("%s, 1 january 1900", name) << QDate(1900, 1, 1) << era;
        QTest::addRow("%s, 29 february 2000", name) << QDate(2000, 2, 29) << era;
        QTest::addRow("%s, 31 december 2099", name) << QDate(2099, 12, 31) << era;
    }
}

// What the screen shows in either era is read back as the same day.
void TestDateText::shownTextReadsBack()
{
    QFETCH(QDate, date);
    QFETCH(Era, era);
    QCOMPARE(DateText::readDate(DateText::dateText(date, era)), date);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "test_datetext.moc"
