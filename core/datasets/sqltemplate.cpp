// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/sqltemplate.h"

#include "core/error.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace DataSets {

QString loadSql(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"The query %1 is missing from the program"_s.arg(resource));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    while (!lines.isEmpty() && (lines.front().startsWith(u"--"_s) || lines.front().trimmed().isEmpty()))
        lines.removeFirst();
    return lines.join(u'\n').trimmed();
}

QString fillSql(const QString &sql, const QMap<QString, QVariant> &values,
                const std::function<QString(const QString &)> &escape)
{
    static const QRegularExpression Placeholder(u":([a-z_]+)\\b"_s);
    QString result;
    qsizetype from = 0;
    QSet<QString> used;
    for (auto it = Placeholder.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        if (!values.contains(name))
            throw AppError(u"The query has no value for :%1"_s.arg(name));
        used.insert(name);
        const QVariant value = values.value(name);
        QString text;
        if (value.typeId() == QMetaType::QDate) {
            const QDate date = value.toDate();
            text = date.isValid() ? date.toString(u"yyyy-MM-dd"_s) : u"0000-00-00"_s;
        } else {
            text = escape(value.toString());
        }
        result += QStringView(sql).mid(from, match.capturedStart() - from);
        result += u'"' + text + u'"';
        from = match.capturedEnd();
    }
    result += QStringView(sql).mid(from);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!used.contains(it.key()))
            throw AppError(u"The query does not use :%1"_s.arg(it.key()));
    }
    return result;
}

} // namespace DataSets
