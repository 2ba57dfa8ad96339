// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/examination/vagrade.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Examination {

namespace {

// Grades visual acuity texts by looking them up in a fixed table, and gives each grade its row
// colour. A table line ties several texts to one grade. A text found in no line has no grade, and
// only then does rowGrade pass from the left eye to the right.
struct GradeLine
{
    QStringList texts;
    VaGrade grade;
};

// In the order the texts are compared; each line's texts are distinct from every other line's.
const QList<GradeLine> &gradeTable()
{
    static const QList<GradeLine> Table {
        // 13/200 (4/60), which the same charts give between 15/200 and 10/200, is graded as its
        // neighbours are.
        {{u"20/30"_s, u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s, u"20/200"_s, u"15/200"_s, u"13/200"_s,
             u"10/200"_s, u"5/200"_s},
            VaGrade::Reduced},
        {{u"CF 3"_s, u"CF 2"_s, u"CF 1"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"HM"_s, u"PJ"_s, u"PL"_s},
            VaGrade::CountFingers},
        {{u"no PL"_s}, VaGrade::NoLight},
    };
    return Table;
}

} // namespace

std::optional<VaGrade> gradeOf(const QString &vaText)
{
    for (const GradeLine &line : gradeTable()) {
        if (line.texts.contains(vaText, Qt::CaseSensitive))
            return line.grade;
    }
    return std::nullopt;
}

std::optional<VaGrade> rowGrade(const QString &right, const QString &left)
{
    const std::optional<VaGrade> rightGrade = gradeOf(right);
    const std::optional<VaGrade> leftGrade = gradeOf(left);
    if (!rightGrade)
        return leftGrade;
    if (!leftGrade)
        return rightGrade;
    return std::max(*rightGrade, *leftGrade);
}

unsigned int gradeColour(VaGrade grade)
{
    switch (grade) {
    case VaGrade::Reduced:
        return 0xFFE4B5;
    case VaGrade::CountFingers:
        return 0xFFD700;
    case VaGrade::NoLight:
        return 0xFF0000;
    }
    return 0;
}

} // namespace Examination
