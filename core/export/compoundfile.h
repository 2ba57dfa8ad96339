// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>

namespace Export {

/// Writes an OLE2 compound file (version 3, 512-byte sectors) holding a single stream, as an
/// Excel 97-2003 workbook is stored. The stream is copied from files, so it is never held in
/// memory.
///
/// A stream shorter than the mini-stream cutoff (4,096 bytes) is padded with zero bytes to that
/// length, so that it always lives in regular sectors and the file needs no mini stream; readers
/// stop at the workbook's last EOF record and never see the padding.
class CompoundFile final
{
public:
    static constexpr int SectorSize = 512;
    static constexpr int MiniStreamCutoff = 4096;

    /// Writes to out (open for writing, empty) a compound file whose one stream, streamName, is the
    /// contents of parts one after the other (each read from its start). Throws AppError naming
    /// targetPath when reading or writing fails.
    static void write(
        QFileDevice &out, const QString &streamName, const QList<QFileDevice *> &parts, const QString &targetPath);
};

} // namespace Export
