// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datetext.h"

using namespace Qt::StringLiterals;

namespace DateText {

namespace {

// The number written by at most maxDigits digits at text[at], moving at past them; -1 when no
// digit stands there.
int readDigits(QStringView text, qsizetype &at, int maxDigits)
{
    int value = 0;
    int count = 0;
    while (at < text.size() && count < maxDigits && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++count;
    }
    return count == 0 ? -1 : value;
}

int shownYear(int year, Era era)
{
    return era == Era::Buddhist ? year + BuddhistEraOffset : year;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString dateText(QDate date, Era era)
{
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/'
        + QString::number(shownYear(date.year(), era)).rightJustified(4, u'0');
}

QString dateTimeText(const QDateTime &dateTime, Era era)
{
    if (!dateTime.isValid())
        return {};
    const QTime time = dateTime.time();
    return dateText(dateTime.date(), era) + u' ' + twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':'
        + twoDigits(time.second());
}

int christianYear(int writtenYear, Era era, QDate today)
{
    if (era == Era::Buddhist)
        return writtenYear <= today.year() + 1 ? writtenYear : writtenYear - BuddhistEraOffset;
    return writtenYear >= FirstBuddhistEraYear ? writtenYear - BuddhistEraOffset : writtenYear;
}

QDate firstShownDate(Era era, QDate today)
{
    // A Buddhist-era box's years start after next year, read as a Christian-era year.
    if (era == Era::Buddhist)
        return QDate(today.year() + 2 - BuddhistEraOffset, 1, 1);
    return QDate(1000, 1, 1);
}

QDate lastShownDate(Era era)
{
    if (era == Era::Buddhist)
        return QDate(9999 - BuddhistEraOffset, 12, 31);
    return QDate(FirstBuddhistEraYear - 1, 12, 31);
}

QDate readDate(QStringView text)
{
    // The Christian-era rule does not depend on the day.
    return readDate(text, Era::Christian, QDate());
}

QDate readDate(QStringView text, Era era, QDate today)
{
    text = text.trimmed();
    qsizetype at = 0;
    const int day = readDigits(text, at, 2);
    if (day < 0 || at >= text.size() || text[at++] != u'/')
        return {};
    const int month = readDigits(text, at, 2);
    if (month < 0 || at >= text.size() || text[at++] != u'/')
        return {};
    const qsizetype yearStart = at;
    int year = readDigits(text, at, 4);
    if (year < 0 || at != text.size() || at - yearStart != 4)
        return {};
    year = christianYear(year, era, today);
    // QDate refuses a day the month lacks.
    return QDate(year, month, day);
}

} // namespace DateText
