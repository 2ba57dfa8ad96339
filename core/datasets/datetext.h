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
/// A typed four-digit year from this one on is a Buddhist-era year; below it, a Christian-era year.
constexpr int FirstBuddhistEraYear = 2400;

/// date as "dd/MM/yyyy" in era; an empty text for an invalid date.
QString dateText(QDate date, Era era);
/// dateTime as "dd/MM/yyyy HH:mm:ss" in era; an empty text for an invalid date-time.
QString dateTimeText(const QDateTime &dateTime, Era era);

/// The date a typed "d/m/yyyy" names (one or two digits for the day and the month, four for the
/// year, spaces around the whole allowed): a year from 2400 on is taken as a Buddhist-era year,
/// a lower one as a Christian-era year, whatever era the screen shows. An invalid QDate for an
/// empty text, a text of another form and a day the month does not have (29/02 of a common year).
QDate readDate(QStringView text);

} // namespace DateText
