// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the platform seam that are the same on every system.
#include "core/platform/platform.h"

namespace Platform {

void wipeSecret(QString &text)
{
    // Text that points at the program's own constant data (a literal) owns nothing to overwrite,
    // and writing there would fault.
    if (!text.isEmpty() && text.data_ptr().isMutable())
        wipeMemory(const_cast<QChar *>(text.constData()), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

void wipeSecret(QByteArray &bytes)
{
    if (!bytes.isEmpty() && bytes.data_ptr().isMutable())
        wipeMemory(const_cast<char *>(bytes.constData()), std::size_t(bytes.size()));
    bytes.clear();
}

} // namespace Platform
