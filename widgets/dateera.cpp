// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/dateera.h"

#include "core/config/usersettings.h"

#include <QtCore/private/qgregoriancalendar_p.h>

using namespace Qt::StringLiterals;

namespace {

// Gregorian months and days; every year counts 543 more. Qt has no such calendar of its own, so
// the program registers one, once, under a name of its own.
class BuddhistEraCalendar final : public QGregorianCalendar
{
public:
    static constexpr int Offset = DateText::BuddhistEraOffset;

    BuddhistEraCalendar() { registerCustomBackend({name()}); }

    QString name() const override { return u"Ocumara Thai Buddhist era"_s; }

    bool isLeapYear(int year) const override { return year != QCalendar::Unspecified && leapTest(christian(year)); }
    // Year "zero" of the era is a year like any other (543 BC); the dates this program meets are
    // far from it, but the counting stays whole.
    bool hasYearZero() const override { return true; }
    bool isDateValid(int year, int month, int day) const override { return validParts(christian(year), month, day); }
    int daysInMonth(int month, int year) const override
    {
        return year == QCalendar::Unspecified ? QGregorianCalendar::daysInMonth(month, year)
                                              : monthLength(month, christian(year));
    }
    bool dateToJulianDay(int year, int month, int day, qint64 *jd) const override
    {
        return julianFromParts(christian(year), month, day, jd);
    }
    QCalendar::YearMonthDay julianDayToDate(qint64 jd) const override
    {
        QCalendar::YearMonthDay parts = partsFromJulian(jd);
        if (parts.isValid())
            parts.year = buddhist(parts.year);
        return parts;
    }

private:
    // The Gregorian calendar has no year zero: 1 BC is followed by AD 1.
    static int christian(int year) { return year - Offset <= 0 ? year - Offset - 1 : year - Offset; }
    static int buddhist(int year) { return year < 0 ? year + Offset + 1 : year + Offset; }
};

} // namespace

DateText::Era userDateEra()
{
    return UserSettings::buddhistEraDates() ? DateText::Era::Buddhist : DateText::Era::Christian;
}

QCalendar eraCalendar(DateText::Era era)
{
    if (era == DateText::Era::Christian)
        return QCalendar(QCalendar::System::Gregorian);
    // Registered once; Qt's calendar registry owns it from then on.
    static const QCalendar::SystemId id = (new BuddhistEraCalendar)->calendarId();
    return QCalendar(id);
}
