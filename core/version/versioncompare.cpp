// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/version/versioncompare.h"

#include <algorithm>

namespace Version {

// Splits version text into numbers and orders two such lists; compareVersions parses both sides
// first, so its loop meets only valid parts.
std::optional<QList<quint32>> parseVersion(const QString &text)
{
    constexpr qsizetype MaxParts = 8;
    // Nine digits reach at most 999999999, which fits quint32, so the sum below cannot overflow.
    constexpr qsizetype MaxDigits = 9;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QList<quint32> parts;
    for (const QStringView part : QStringView(trimmed).split(u'.')) {
        // Tested before the append, so eight parts pass and a ninth is refused.
        if (part.isEmpty() || part.size() > MaxDigits || parts.size() == MaxParts)
            return std::nullopt;
        quint32 value = 0;
        for (const QChar c : part) {
            // Only ASCII digits: other scripts' digits are not a version an update server writes.
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + quint32(c.unicode() - u'0');
        }
        parts.append(value);
    }
    return parts;
}

std::optional<int> compareVersions(const QString &a, const QString &b)
{
    const std::optional<QList<quint32>> left = parseVersion(a);
    const std::optional<QList<quint32>> right = parseVersion(b);
    if (!left || !right)
        return std::nullopt;
    const qsizetype parts = std::max(left->size(), right->size());
    for (qsizetype i = 0; i < parts; ++i) {
        // Past the shorter list's end value() yields the 0 given here instead of asserting.
        const quint32 l = left->value(i, 0);
        const quint32 r = right->value(i, 0);
        // The first difference decides: 1.10 against 1.9 stops at 10 > 9 and gives 1.
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace Version
