// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datetext.h"

#include <QTest>

using namespace Qt::StringLiterals;
using DateText::Era;

// Fixes how dates are shown and read as day/month/year in either era, a Buddhist year being the
// Christian one plus 543. Without a box's era, readDate() goes by the year alone, 2400 and above
// being Buddhist; with it, the era and today's date decide as well. The tests go from fixed texts
// in both directions to round trips, the last of which walks the whole range a box can show. Today
// is passed in, so no result depends on the clock. The metatype lets a data column hold an Era.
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
    void readDateInABox_data();
    void readDateInABox();
    void everyShownDateReadsBack_data();
    void everyShownDateReadsBack();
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
    // 2567 itself is not divisible by 4, so 543 has to be taken off before the day is checked;
    // otherwise this date would be refused.
    QTest::newRow("29 february, buddhist leap year") << u"29/02/2567"_s << QDate(2024, 2, 29);
    QTest::newRow("29 february, christian leap year") << u"29/02/2024"_s << QDate(2024, 2, 29);
    QTest::newRow("29 february, buddhist common year") << u"29/02/2566"_s << QDate();
    QTest::newRow("29 february, christian common year") << u"29/02/2023"_s << QDate();
    // 2567 is a leap year counted in the Buddhist era (2024), not as a Christian-era number.
    QTest::newRow("29 february, 2543 is 2000") << u"29/02/2543"_s << QDate(2000, 2, 29);
    // The two sides of the border: 2400 - 543 = 1857, while the day before in writing, the last of
    // 2399, keeps its year.
    QTest::newRow("first buddhist-era year") << u"01/01/2400"_s << QDate(1857, 1, 1);
    QTest::newRow("last christian-era year") << u"31/12/2399"_s << QDate(2399, 12, 31);
    QTest::newRow("empty") << QString() << QDate();
    QTest::newRow("spaces only") << u"   "_s << QDate();
    // The year has to have exactly four digits; a short one is refused instead of being completed
    // by a guess.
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
    // Day and month are written with two digits, although readDate() accepts one digit for either.
    QTest::newRow("leading zeros") << QDate(2010, 3, 5) << Era::Buddhist << u"05/03/2553"_s;
    QTest::newRow("29 february") << QDate(2024, 2, 29) << Era::Buddhist << u"29/02/2567"_s;
    // An invalid date becomes an empty text, and an empty text is read as an invalid date, so an
    // unset date survives the way there and back.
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
    // The era changes the year alone; the time keeps its 24-hour form with leading zeros.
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
        // Shown in the Buddhist era 1900 is 2443, above the border of 2400, and 2099 in the
        // Christian era stays below it. The year therefore tells the era by itself, and readDate()
        // needs no other argument in this test.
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

void TestDateText::readDateInABox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Era>("era");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("date");
    const QDate today(2026, 6, 15);
    QTest::newRow("buddhist box, buddhist year") << u"01/06/2569"_s << Era::Buddhist << today << QDate(2026, 6, 1);
    QTest::newRow("buddhist box, this christian year")
        << u"01/06/2026"_s << Era::Buddhist << today << QDate(2026, 6, 1);
    // 2026 and 2027 are the current and the next year for this today, so a Buddhist box still
    // takes them as Christian years.
    QTest::newRow("buddhist box, next christian year")
        << u"01/06/2027"_s << Era::Buddhist << today << QDate(2027, 6, 1);
    // After next year a year is a Buddhist-era one, however low: 2343 is 1800.
    QTest::newRow("buddhist box, year after next") << u"01/06/2028"_s << Era::Buddhist << today << QDate(1485, 6, 1);
    QTest::newRow("buddhist box, 1800 as shown") << u"01/01/2343"_s << Era::Buddhist << today << QDate(1800, 1, 1);
    // With today in 2027 the next year is 2028, so the text that gave 1485 above now gives 2028.
    QTest::newRow("buddhist box, next year moves with today")
        << u"01/06/2028"_s << Era::Buddhist << QDate(2027, 1, 1) << QDate(2028, 6, 1);
    QTest::newRow("christian box, christian year") << u"01/06/2026"_s << Era::Christian << today << QDate(2026, 6, 1);
    QTest::newRow("christian box, buddhist year") << u"01/06/2569"_s << Era::Christian << today << QDate(2026, 6, 1);
    // A Christian box keeps to the border of 2400: 2343 stays as typed, where the Buddhist box
    // above makes it 1800, and 2400 turns into 1857.
    QTest::newRow("christian box, 2343 is christian")
        << u"01/01/2343"_s << Era::Christian << today << QDate(2343, 1, 1);
    QTest::newRow("christian box, first buddhist-era year")
        << u"01/01/2400"_s << Era::Christian << today << QDate(1857, 1, 1);
    QTest::newRow("buddhist box, 29 february of 2567")
        << u"29/02/2567"_s << Era::Buddhist << today << QDate(2024, 2, 29);
    QTest::newRow("buddhist box, not a date") << u"31/02/2569"_s << Era::Buddhist << today << QDate();
}

void TestDateText::readDateInABox()
{
    QFETCH(QString, text);
    QFETCH(Era, era);
    QFETCH(QDate, today);
    QFETCH(QDate, date);
    QCOMPARE(DateText::readDate(text, era, today), date);
}

void TestDateText::everyShownDateReadsBack_data()
{
    QTest::addColumn<Era>("era");
    QTest::addColumn<QDate>("today");
    // The last day of 2026 and the first of 2027 lie on either side of the point where the next
    // year, and with it the Buddhist box's first date, moves on.
    for (const QDate today : {QDate(2026, 6, 15), QDate(2026, 12, 31), QDate(2027, 1, 1)}) {
        QTest::addRow("buddhist, today %s", qPrintable(today.toString(Qt::ISODate))) << Era::Buddhist << today;
        QTest::addRow("christian, today %s", qPrintable(today.toString(Qt::ISODate))) << Era::Christian << today;
    }
}

// Every date a box can show, from its first to its last, reads back as that date; the reading
// depends on the year alone, so each year's first and last day and 29 February stand for it. The
// days just outside would not read back, which is why the box stops there.
void TestDateText::everyShownDateReadsBack()
{
    QFETCH(Era, era);
    QFETCH(QDate, today);
    const QDate first = DateText::firstShownDate(era, today);
    const QDate last = DateText::lastShownDate(era);
    // Without this an empty or reversed range would skip the loop below and leave most of the test
    // without effect.
    QVERIFY(first.isValid() && last.isValid() && first < last);
    // Returns a bool instead of using QCOMPARE inside, because the same question is expected to
    // fail for the days just outside the range.
    const auto readsBack
        = [&](QDate date) { return DateText::readDate(DateText::dateText(date, era), era, today) == date; };
    for (int year = first.year(); year <= last.year(); ++year) {
        // QDate(year, 2, 29) is invalid in a common year and is dropped by isValid(); the
        // comparisons with first and last trim the outermost years.
        for (const QDate date : {QDate(year, 1, 1), QDate(year, 2, 29), QDate(year, 12, 31)}) {
            if (date.isValid() && date >= first && date <= last && !readsBack(date))
                QFAIL(qPrintable(u"%1 shown as %2 reads back otherwise"_s.arg(
                    date.toString(Qt::ISODate), DateText::dateText(date, era))));
        }
    }
    // In the Christian era the last date is 31/12/2399: the next day would be shown as 01/01/2400
    // and read as 1857.
    QVERIFY(!readsBack(last.addDays(1)));
    // With today in 2026 the Buddhist box starts at 1 January 1485, shown as 2028. The day before
    // is shown as 31/12/2027, and 2027 is read as a Christian year.
    if (era == Era::Buddhist)
        QVERIFY(!readsBack(first.addDays(-1)));
}

QTEST_GUILESS_MAIN(TestDateText)
#include "test_datetext.moc"
