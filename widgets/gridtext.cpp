// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/gridtext.h"

#include <QTextBoundaryFinder>

namespace {

// Characters looked at past the limit to find where a character (a Thai letter with its marks, a
// surrogate pair) ends.
constexpr qsizetype Lookahead = 16;

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

} // namespace

QString gridText(QStringView text)
{
    const bool cut = text.size() > GridTextLimit;
    QStringView part = text;
    if (cut) {
        QTextBoundaryFinder characters(
            QTextBoundaryFinder::Grapheme, text.first(qMin(text.size(), GridTextLimit + Lookahead)));
        characters.setPosition(GridTextLimit);
        const qsizetype end = characters.isAtBoundary() ? GridTextLimit : characters.toPreviousBoundary();
        part = text.first(end > 0 ? end : GridTextLimit);
    }
    QString shown;
    shown.reserve(part.size() + 1);
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part[i].unicode();
        if (!isLineBreak(c)) {
            shown += QChar(c);
            continue;
        }
        shown += u' ';
        if (c == u'\r' && i + 1 < part.size() && part[i + 1] == u'\n')
            ++i;
    }
    if (cut)
        shown += QChar(0x2026);
    return shown;
}

QString gridTextHead(QByteArrayView bytes, Db::TextEncoding encoding)
{
    // No character takes more than four bytes, so this many hold more characters than are shown.
    constexpr qsizetype Enough = (GridTextLimit + Lookahead + 1) * 4;
    return Db::decodeText(bytes.first(qMin(bytes.size(), Enough)), encoding);
}

QString gridText(QByteArrayView bytes, Db::TextEncoding encoding)
{
    return gridText(gridTextHead(bytes, encoding));
}
