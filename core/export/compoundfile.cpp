// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/compoundfile.h"

#include "core/error.h"
#include "core/export/biffstream.h"
#include "core/files/atomicfile.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Export {

namespace {

// Wraps a workbook stream, supplied as a list of part files, in an OLE compound file. All sector
// numbers are worked out before the first byte goes out, because the header points to what lies
// behind it. Header, stream, directory, FAT and DIFAT are then written front to back without
// patching, so the order of the writes must match the computed numbers. The FAT chains sectors
// together, and the DIFAT tells where the FAT's own sectors lie.
constexpr quint32 difSect = 0xFFFFFFFC;
constexpr quint32 fatSect = 0xFFFFFFFD;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 freeSect = 0xFFFFFFFF;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr quint32 entriesPerSector = CompoundFile::SectorSize / 4;
// The header's 76 bytes of fields and 109 entries of 4 bytes fill its 512 bytes exactly.
constexpr quint32 headerDifatEntries = 109;

quint32 sectorsFor(quint64 bytes)
{
    // Rounds up: 4096 bytes take 8 sectors, 4097 take 9.
    return quint32((bytes + CompoundFile::SectorSize - 1) / CompoundFile::SectorSize);
}

QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry;
    entry.reserve(128);
    if (type != 0) {
        for (const QChar c : name)
            BiffStream::put16(entry, c.unicode());
    }
    // The name field is 64 bytes with a closing zero, which limits a name to 31 characters.
    entry.append(64 - entry.size(), '\0');
    // The length is in bytes and counts the closing zero: "Root Entry" gives (10 + 1) * 2 = 22.
    BiffStream::put16(entry, type != 0 ? quint16((name.size() + 1) * 2) : 0);
    BiffStream::put8(entry, type);
    BiffStream::put8(entry, type != 0 ? 1 : 0); // black in the red-black tree of names
    BiffStream::put32(entry, noStream); // left sibling
    BiffStream::put32(entry, noStream); // right sibling
    BiffStream::put32(entry, child);
    entry.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, creation and modification times
    BiffStream::put32(entry, start);
    BiffStream::put32(entry, size);
    BiffStream::put32(entry, 0); // high half of the size, zero in version 3
    return entry;
}

// Where everything is, in sectors: the stream, one directory sector, the FAT, then the DIFAT
// sectors that list the FAT sectors the header has no room for.
struct Layout
{
    quint32 streamSectors;
    quint32 directorySector;
    quint32 fatSectors = 1;
    quint32 difatSectors = 0;
    quint32 firstFatSector = 0;
    quint32 firstDifatSector = 0;
};

Layout layoutFor(quint64 streamSize)
{
    Layout layout {.streamSectors = sectorsFor(streamSize), .directorySector = sectorsFor(streamSize)};
    for (;;) {
        const quint32 total = layout.streamSectors + 1 + layout.fatSectors + layout.difatSectors;
        const quint32 fat = (total + entriesPerSector - 1) / entriesPerSector;
        const quint32 difat
            = fat > headerDifatEntries ? (fat - headerDifatEntries + entriesPerSector - 2) / (entriesPerSector - 1) : 0;
        if (fat == layout.fatSectors && difat == layout.difatSectors)
            break;
        layout.fatSectors = fat;
        layout.difatSectors = difat;
    }
    layout.firstFatSector = layout.directorySector + 1;
    layout.firstDifatSector = layout.firstFatSector + layout.fatSectors;
    return layout;
}

QByteArray headerSector(const Layout &layout)
{
    QByteArray header;
    header.reserve(CompoundFile::SectorSize);
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(16, '\0'); // class id
    BiffStream::put16(header, 0x003E); // minor version
    BiffStream::put16(header, 0x0003); // major version 3: 512-byte sectors
    BiffStream::put16(header, 0xFFFE); // little-endian
    BiffStream::put16(header, 9); // sector size 2^9
    BiffStream::put16(header, 6); // mini sector size 2^6
    header.append(6, '\0');
    BiffStream::put32(header, 0); // directory sectors, always zero in version 3
    BiffStream::put32(header, layout.fatSectors);
    BiffStream::put32(header, layout.directorySector);
    BiffStream::put32(header, 0); // transaction signature
    BiffStream::put32(header, CompoundFile::MiniStreamCutoff);
    BiffStream::put32(header, endOfChain); // no mini FAT
    BiffStream::put32(header, 0);
    BiffStream::put32(header, layout.difatSectors > 0 ? layout.firstDifatSector : endOfChain);
    BiffStream::put32(header, layout.difatSectors);
    for (quint32 i = 0; i < headerDifatEntries; ++i)
        BiffStream::put32(header, i < layout.fatSectors ? layout.firstFatSector + i : freeSect);
    Q_ASSERT(header.size() == CompoundFile::SectorSize);
    return header;
}

// The parts are copied through one buffer; the file's pages go to the disk as they are written,
// so that the sync at the end waits for little more than the last of them.
void copyParts(BiffStream &file, const QList<QFileDevice *> &parts, const QString &targetPath)
{
    file.startWritebackAsWritten();
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    for (QFileDevice *part : parts) {
        if (!part->flush() || !part->seek(0))
            throw AppError(Files::AtomicFile::writeFailedMessage(targetPath, Files::AtomicFile::failureReason(*part)));
        for (;;) {
            const qint64 got = part->read(chunk.data(), chunk.size());
            if (got <= 0)
                break;
            file.raw(chunk.constData(), got);
        }
        if (part->error() != QFileDevice::NoError)
            throw AppError(Files::AtomicFile::writeFailedMessage(targetPath, Files::AtomicFile::failureReason(*part)));
    }
}

// The FAT: the stream's chain, the directory's, and the sectors of the FAT and the DIFAT marked
// as what they are.
void writeFat(BiffStream &file, const Layout &layout)
{
    QByteArray sector;
    sector.reserve(CompoundFile::SectorSize);
    const quint32 fatEntries = layout.fatSectors * entriesPerSector;
    for (quint32 s = 0; s < fatEntries; ++s) {
        quint32 next = freeSect;
        if (s + 1 < layout.streamSectors)
            next = s + 1;
        else if (s + 1 == layout.streamSectors || s == layout.directorySector)
            next = endOfChain;
        else if (s >= layout.firstFatSector && s < layout.firstDifatSector)
            next = fatSect;
        else if (s >= layout.firstDifatSector && s < layout.firstDifatSector + layout.difatSectors)
            next = difSect;
        BiffStream::put32(sector, next);
        if (sector.size() == CompoundFile::SectorSize) {
            file.raw(sector);
            sector.clear();
        }
    }
}

// The FAT sectors beyond the header's list, each DIFAT sector ending with the next one's number.
void writeDifat(BiffStream &file, const Layout &layout)
{
    QByteArray sector;
    quint32 listed = headerDifatEntries;
    for (quint32 d = 0; d < layout.difatSectors; ++d) {
        for (quint32 i = 0; i < entriesPerSector - 1; ++i, ++listed)
            BiffStream::put32(sector, listed < layout.fatSectors ? layout.firstFatSector + listed : freeSect);
        BiffStream::put32(sector, d + 1 < layout.difatSectors ? layout.firstDifatSector + d + 1 : endOfChain);
        file.raw(sector);
        sector.clear();
    }
}

} // namespace

void CompoundFile::write(
    QFileDevice &out, const QString &streamName, const QList<QFileDevice *> &parts, const QString &targetPath)
{
    quint64 dataSize = 0;
    for (QFileDevice *part : parts)
        dataSize += quint64(part->size());
    const quint64 streamSize = std::max<quint64>(dataSize, MiniStreamCutoff);
    if (streamSize > 0xFFFFFFFFull - SectorSize * 1024)
        throw AppError(Files::AtomicFile::writeFailedMessage(
            targetPath, QCoreApplication::translate("Workbook", "The workbook is too large for this format.")));
    const Layout layout = layoutFor(streamSize);

    BiffStream file(out, targetPath);
    file.raw(headerSector(layout));
    copyParts(file, parts, targetPath);
    const quint64 padding = quint64(layout.streamSectors) * SectorSize - dataSize;
    file.raw(QByteArray(qsizetype(padding), '\0'));

    QByteArray directory = directoryEntry(u"Root Entry"_s, 5, 1, endOfChain, 0);
    directory += directoryEntry(streamName, 2, noStream, 0, quint32(streamSize));
    directory += directoryEntry({}, 0, noStream, 0, 0);
    directory += directoryEntry({}, 0, noStream, 0, 0);
    file.raw(directory);

    writeFat(file, layout);
    writeDifat(file, layout);
    file.flush();
}

} // namespace Export
