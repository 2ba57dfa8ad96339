// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Console::ResultFiles {

/// The first bytes of a binary result file.
constexpr char Magic[8] = {'O', 'C', 'U', 'M', 'R', 'S', 'L', 'T'};
/// The length that stands for a NULL cell.
constexpr quint32 NullCell = 0xFFFFFFFFu;

/// The CRC-32 of zlib and PNG over size more bytes, continuing crc (0 to begin).
quint32 crc32Update(quint32 crc, const char *data, qsizetype size);

} // namespace Console::ResultFiles
