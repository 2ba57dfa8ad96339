// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

/// Dates as people read and type them: day/month/year, with the year of the Buddhist era (พ.ศ.,
/// the Christian-era year + 543) as Thai health-unit staff write it, or of the Christian era.
/// A display layer only: the database, the SQL and the exported files keep Christian-era dates.
namespace DateText {

/// Which year a date shown on screen carries.
enum class Era { Buddhist, Christian };

/// The Buddhist-era year of a Christian-era year, and back.
constexpr int BuddhistEraOffset = 543;
/// Outside a Buddhist-era date box, a four-digit year from this one on is a Buddhist-era year and
/// a lower one a Christian-era year.
constexpr int FirstBuddhistEraYear = 2400;

/// The Christian-era year that a four-digit year written in a date means, read where dates are
/// shown in era (today is the day of the reading). In a Buddhist-era box a year no later than next
/// year, taken as a Christian-era year, is one (01/06/2026 typed is 2026); any other year is a
/// Buddhist-era year. Everywhere else (a Christian-era box, the texts a query gives) a year from
/// 2400 on is a Buddhist-era year and a lower one a Christian-era year. The one place of the rule.
int christianYear(int writtenYear, Era era, QDate today);

/// The first and last day a date box of era can show so that each reads back as itself through
/// readDate(): its year four digits in the era, and read as the era's year (today as above).
QDate firstShownDate(Era era, QDate today);
QDate lastShownDate(Era era);

/// date as "dd/MM/yyyy" in era; an empty text for an invalid date.
QString dateText(QDate date, Era era);
/// dateTime as "dd/MM/yyyy HH:mm:ss" in era; an empty text for an invalid date-time.
QString dateTimeText(const QDateTime &dateTime, Era era);

/// The date a typed "d/m/yyyy" names (one or two digits for the day and the month, four for the
/// year, spaces around the whole allowed), its year read by christianYear() for a box of era on
/// the day today. An invalid QDate for an empty text, a text of another form and a day the month
/// does not have (29/02 of a common year).
QDate readDate(QStringView text, Era era, QDate today);
/// readDate() outside a Buddhist-era box: a year from 2400 on is a Buddhist-era year.
QDate readDate(QStringView text);

} // namespace DateText
