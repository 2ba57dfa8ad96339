// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Version {

/// A release version read from text such as "2.60.1.21": dot-separated whole numbers, read
/// after trimming surrounding white space (an update server's answer often ends with a line
/// break). Empty text, an empty part ("1..2"), a part that is not all digits, more than eight
/// parts or a part of more than nine digits is no version: nullopt.
std::optional<QList<quint32>> parseVersion(const QString &text);

/// Compares two versions part by part as numbers, a missing part counting as 0 (2.60.1 equals
/// 2.60.1.0, 1.10.0.0 is newer than 1.9.0.0). Negative when a is older, 0 when equal, positive when
/// newer; nullopt when either text is no version.
std::optional<int> compareVersions(const QString &a, const QString &b);

} // namespace Version
