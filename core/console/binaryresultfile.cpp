// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/binaryresultfile.h"

#include <QtEndian>

#include <array>

namespace Console::ResultFiles {

// Eight bytes a step through eight tables ("slicing by eight"): the same sums as a byte a step,
// several times as fast over a large result file.
quint32 crc32Update(quint32 crc, const char *data, qsizetype size)
{
    using Tables = std::array<std::array<quint32, 256>, 8>;
    static const Tables Table = [] {
        Tables tables {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            tables[0][i] = c;
        }
        for (std::size_t t = 1; t < 8; ++t) {
            for (std::size_t i = 0; i < 256; ++i)
                tables[t][i] = (tables[t - 1][i] >> 8) ^ tables[0][tables[t - 1][i] & 0xFF];
        }
        return tables;
    }();
    crc = ~crc;
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    for (; size >= 8; size -= 8, p += 8) {
        const quint32 one = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 two = qFromLittleEndian<quint32>(p + 4);
        crc = Table[7][one & 0xFF] ^ Table[6][(one >> 8) & 0xFF] ^ Table[5][(one >> 16) & 0xFF] ^ Table[4][one >> 24]
            ^ Table[3][two & 0xFF] ^ Table[2][(two >> 8) & 0xFF] ^ Table[1][(two >> 16) & 0xFF] ^ Table[0][two >> 24];
    }
    for (; size > 0; --size, ++p)
        crc = Table[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace Console::ResultFiles
