// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/tis620.h"

#include <array>

namespace Text {

namespace {

// Also a marker inside the tables: it fills the slots that have no character, so encodeChar must
// step over it.
constexpr char16_t Undefined = 0xFFFD;

// 0x80-0xA0: the Windows extras; everything else undefined.
constexpr std::array<char16_t, 0x21> Cp874Extras = {
    0x20AC, Undefined, Undefined, Undefined, Undefined, 0x2026, Undefined, Undefined, // 0x80
    Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, // 0x88
    Undefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, Undefined, // 0x98
    0x00A0, // 0xA0
};

// The three loops together cover 0x00-0xFF without a gap, so any byte value is a valid index with
// a deliberate entry.
constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table {};
    for (int b = 0; b < 0x80; ++b)
        table[b] = char16_t(b);
    for (int b = 0x80; b <= 0xA0; ++b)
        table[b] = Cp874Extras[b - 0x80];
    // The Thai block in the order of Unicode, which follows TIS-620: 0xA1-0xFB are U+0E01-U+0E5B,
    // with 0xDB-0xDE (U+0E3B-U+0E3E) unassigned.
    for (int b = 0xA1; b <= 0xFF; ++b) {
        // 0xA1 gives U+0E01, 0xDF gives U+0E3F and 0xFB gives U+0E5B; 0xDB-0xDE and 0xFC-0xFF stay
        // undefined.
        const bool thai = b <= 0xFB && (b < 0xDB || b > 0xDE);
        table[b] = thai ? char16_t(0x0E01 + (b - 0xA1)) : Undefined;
    }
    return table;
}

constexpr auto DecodeTable = makeDecodeTable();

// The reverse of DecodeTable, by the same three ranges; what none of them holds ends as "?".
char encodeChar(char32_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= 0x0E01 && c <= 0x0E5B && (c < 0x0E3B || c > 0x0E3E))
        return char(0xA1 + (c - 0x0E01));
    for (std::size_t i = 0; i < Cp874Extras.size(); ++i) {
        // Without the first test U+FFFD would match the first empty slot and come out as byte 0x81
        // instead of "?".
        if (Cp874Extras[i] != Undefined && Cp874Extras[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

char16_t tis620Char(unsigned char byte)
{
    return DecodeTable[byte];
}

QString fromTis620(QByteArrayView bytes)
{
    // The uninitialised text is filled completely below, because one byte gives exactly one UTF-16
    // unit.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes)
        *out++ = QChar(DecodeTable[static_cast<unsigned char>(b)]);
    return text;
}

QByteArray toCp874(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        // The extra step consumes the low half, so a pair gives one "?"; an unpaired surrogate
        // goes through alone and gives one too.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        bytes.append(encodeChar(code));
    }
    return bytes;
}

} // namespace Text
