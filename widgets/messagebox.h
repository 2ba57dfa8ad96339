// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/// Makes every message the program shows through Messages::show (core or windows) appear as a
/// box over the active window, titled with the program's name: an information box for
/// information, a warning box for everything else.
void installMessageBoxes();
