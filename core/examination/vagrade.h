// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Examination {

/// The grades of a pupil's uncorrected visual acuity that colour the examination list's rows, from
/// the mildest to the worst (the enumerators compare in that order).
enum class VaGrade {
    Reduced, ///< 20/30 to 5/200, 13/200 among them: light orange (moccasin)
    CountFingers, ///< counting fingers, hand motion, projection, light perception: gold
    NoLight ///< no light perception: red
};

/// The grade of one VA text, by exact match (same characters, case and length); nullopt for any
/// other text, "20/20" and the empty text included.
std::optional<VaGrade> gradeOf(const QString &vaText);

/// The grade of a row from its two uncorrected VA texts: the worse eye's, so that a pupil with one
/// blind eye stands out whatever the other eye reads; nullopt when neither eye is graded.
std::optional<VaGrade> rowGrade(const QString &right, const QString &left);

/// The background colour of a grade as 0xRRGGBB.
unsigned int gradeColour(VaGrade grade);

} // namespace Examination
