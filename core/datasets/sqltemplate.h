// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace DataSets {

/// The text of a query file compiled into the program (":/sql/..."), without its leading comment.
/// Throws AppError when there is no such file.
QString loadSql(const QString &resource);

/// Puts values into a query's named placeholders (":date_from", ":school", ...). A QDate is written
/// "yyyy-mm-dd" between double quotes, an invalid (cleared) one as "0000-00-00"; text is escaped by
/// escape and written between double quotes. A placeholder without a value, or a value without a
/// placeholder, throws AppError.
QString fillSql(const QString &sql, const QMap<QString, QVariant> &values,
                const std::function<QString(const QString &)> &escape);

} // namespace DataSets
