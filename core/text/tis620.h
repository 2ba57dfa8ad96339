// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// Thai single-byte text: TIS-620 as the database server speaks it, and Windows code page 874
/// (TIS-620 plus the euro sign, typographic quotes, dashes, ellipsis, bullet and no-break space
/// in 0x80-0xA0), in which the programme's text files are written.
namespace Text {

/// Decodes TIS-620 / code page 874 bytes. Bytes that neither defines become U+FFFD.
QString fromTis620(QByteArrayView bytes);

/// Encodes text as code page 874. Every character that the code page lacks (one per code point,
/// so a surrogate pair gives a single byte) becomes "?".
QByteArray toCp874(QStringView text);

/// The code point of one byte, or U+FFFD where the byte is undefined.
char16_t tis620Char(unsigned char byte);

} // namespace Text
