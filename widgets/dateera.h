// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/datasets/datetext.h"

#include <QCalendar>

/// The era the user chose for dates on screen (Buddhist unless they chose otherwise), read when a
/// window opens: a change applies to the windows opened after it.
DateText::Era userDateEra();

/// The calendar the program's date boxes and calendar pop-ups count years in: the Gregorian
/// calendar with the year of the Buddhist era (Christian-era year + 543), as Thai users write it,
/// or the plain Gregorian calendar. Qt's widgets then type, step, show and pick dates in it
/// themselves; the QDate they hand back is the same day in either era.
QCalendar eraCalendar(DateText::Era era);
