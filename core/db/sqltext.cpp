// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/sqltext.h"

#include <array>

using namespace Qt::StringLiterals;

// Rewrites and classifies SQL as plain text, without parsing it. Quote conversion is two chained
// literal replacements, and a statement is classed by the first word-like characters left after
// leading blanks.
QString ReplaceText(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(find, from); at >= 0; at = text.indexOf(find, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QString ConvertQuotes(const QString &sql)
{
    // The inner replacement must run first: the other way round, double quotes made from ^^ would
    // become single quotes too. As it stands, "a^^b" turns into 'a^^b' and then into 'a"b'.
    return ReplaceText(ReplaceText(sql, u"\""_s, u"'"_s), u"^^"_s, u"\""_s);
}

namespace Db {

bool isModifyingStatement(const QString &sql)
{
    // Leading blanks and control characters (everything up to the space) do not count.
    QStringView text(sql);
    while (!text.isEmpty() && text.front().unicode() <= u' ')
        text = text.mid(1);
    static constexpr std::array<QStringView, 6> Verbs = {u"UPDATE", u"DROP", u"CREATE", u"ALTER", u"DELETE", u"INSERT"};
    for (const QStringView verb : Verbs) {
        if (text.startsWith(verb, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace Db
