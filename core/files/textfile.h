// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Files {

/// The whole text of a file shipped beside the program. A byte-order mark at the start selects
/// UTF-8, UTF-16 LE or UTF-16 BE (the mark itself is not part of the text); without one the bytes
/// are code page 874. Throws AppError naming the file when it cannot be read.
QString readTextFile(const QString &path);

} // namespace Files
