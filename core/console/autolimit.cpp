// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/autolimit.h"

#include <QList>
#include <QStringView>

using namespace Qt::StringLiterals;

namespace Console {

namespace {

// A token of the statement outside parentheses: a word or number, or one punctuation character.
struct Token
{
    QStringView text;
    qsizetype start = 0;
};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// Skips a quoted string, name or comment starting at i; returns the index after it, or i when
// nothing of the kind starts there.
qsizetype skipQuotedOrComment(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (sql[j] == u'\\' && c != u'`') {
                ++j;
            } else if (sql[j] == c) {
                // A doubled quote stands for the quote itself.
                if (j + 1 < n && sql[j + 1] == c)
                    ++j;
                else
                    return j + 1;
            }
        }
        return n;
    }
    const bool dashes = c == u'-' && i + 1 < n && sql[i + 1] == u'-' && (i + 2 == n || sql[i + 2].isSpace());
    if (c == u'#' || dashes) {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? n : end + 1;
    }
    if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(u"*/"_s, i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The statement's tokens outside parentheses, without strings, quoted names and comments.
QList<Token> topLevelTokens(QStringView sql)
{
    QList<Token> tokens;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = skipQuotedOrComment(sql, i);
        if (skipped != i) {
            // A quoted string or name is a value or a name: it ends a LIMIT clause's shape.
            if (depth == 0 && sql[i] != u'#' && sql[i] != u'-' && sql[i] != u'/')
                tokens.append({sql.mid(i, skipped - i), i});
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            depth = qMax(0, depth - 1);
            ++i;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            while (j < sql.size() && isWordChar(sql[j]))
                ++j;
            if (depth == 0)
                tokens.append({sql.mid(i, j - i), i});
            i = j;
        } else {
            if (depth == 0)
                tokens.append({sql.mid(i, 1), i});
            ++i;
        }
    }
    return tokens;
}

bool isNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool is(QStringView text, QStringView word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

// True when the tokens end in LIMIT n, LIMIT n OFFSET m or LIMIT m, n.
bool endsWithLimit(const QList<Token> &tokens)
{
    const qsizetype n = tokens.size();
    const auto at = [&](qsizetype fromEnd) { return tokens[n - fromEnd].text; };
    if (n >= 2 && is(at(2), u"LIMIT") && isNumber(at(1)))
        return true;
    if (n >= 4 && is(at(4), u"LIMIT") && isNumber(at(3)) && isNumber(at(1)) && (is(at(2), u"OFFSET") || at(2) == u","))
        return true;
    return false;
}

} // namespace

bool isAutoLimitCandidate(const QString &sql)
{
    return sql.trimmed().toUpper().startsWith(u"SELECT"_s);
}

QString addAutoLimit(const QString &sql, int rows)
{
    if (!isAutoLimitCandidate(sql))
        return sql;
    QList<Token> tokens = topLevelTokens(sql);
    qsizetype insertAt = sql.size();
    if (!tokens.isEmpty() && tokens.back().text == u";") {
        insertAt = tokens.back().start;
        tokens.removeLast();
    }
    if (endsWithLimit(tokens))
        return sql;
    QString before = sql.left(insertAt);
    if (!before.endsWith(u'\n'))
        before += u'\n';
    return before + u" limit "_s + QString::number(rows) + sql.mid(insertAt);
}

} // namespace Console
