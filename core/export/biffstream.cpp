// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/biffstream.h"

#include "core/error.h"
#include "core/files/atomicfile.h"
#include "core/platform/platform.h"

using namespace Qt::StringLiterals;

namespace Export {

namespace {
constexpr qsizetype bufferSize = 256 * 1024;
}

BiffStream::BiffStream(QFileDevice &file, QString targetPath)
    : m_file {file}
    , m_targetPath {std::move(targetPath)}
    , m_written {file.pos()}
{
    // Both record() and raw() empty the buffer once it holds bufferSize bytes, so each call starts
    // with less than that in it. The extra 8,228 bytes are room for one full record with its
    // header, which is why record() copies without checking for space.
    m_buffer.resize(bufferSize + MaxRecordData + 4);
}

void BiffStream::record(quint16 type, const char *data, qsizetype size)
{
    Q_ASSERT(size <= MaxRecordData);
    char *at = put16(put16(m_buffer.data() + m_used, type), quint16(size));
    std::memcpy(at, data, std::size_t(size));
    m_used += 4 + size;
    if (m_used >= bufferSize)
        writeBuffer();
}

void BiffStream::raw(const char *bytes, qsizetype size)
{
    if (size >= bufferSize) {
        // a large block goes to the file as it is, not through the buffer
        writeBuffer();
        if (m_file.write(bytes, size) != size)
            throw AppError(
                Files::AtomicFile::writeFailedMessage(m_targetPath, Files::AtomicFile::failureReason(m_file)));
        m_written += size;
        writeback();
        return;
    }
    // Unlike a record, a block may be larger than the spare room: with 200,000 bytes held, 100,000
    // more would pass the 270,372 there are, so the buffer goes out first.
    if (m_used + size > m_buffer.size())
        writeBuffer();
    std::memcpy(m_buffer.data() + m_used, bytes, std::size_t(size));
    m_used += size;
    if (m_used >= bufferSize)
        writeBuffer();
}

void BiffStream::writeBuffer()
{
    if (m_used == 0)
        return;
    if (m_file.write(m_buffer.constData(), m_used) != m_used)
        throw AppError(Files::AtomicFile::writeFailedMessage(m_targetPath, Files::AtomicFile::failureReason(m_file)));
    // Moving the count from m_used to m_written leaves pos() unchanged.
    m_written += m_used;
    m_used = 0;
    writeback();
}

void BiffStream::writeback()
{
    constexpr qint64 WritebackStep = 8 * 1024 * 1024;
    if (!m_writeback || m_written - m_writebackFrom < WritebackStep)
        return;
    // QFileDevice may still hold bytes of its own; they must reach the system before writeback is
    // asked for through the handle.
    if (!m_file.flush())
        throw AppError(Files::AtomicFile::writeFailedMessage(m_targetPath, Files::AtomicFile::failureReason(m_file)));
    Platform::startWriteback(m_file.handle(), m_writebackFrom, m_written - m_writebackFrom);
    m_writebackFrom = m_written;
}

void BiffStream::flush()
{
    writeBuffer();
    if (!m_file.flush())
        throw AppError(Files::AtomicFile::writeFailedMessage(m_targetPath, Files::AtomicFile::failureReason(m_file)));
}

void BiffStream::patch(qint64 pos, const QByteArray &bytes)
{
    Q_ASSERT(pos + bytes.size() <= this->pos());
    // The bytes to overwrite may still be in the buffer. Once they are in the file, one seek
    // reaches them, and the seek back to m_written lets later writes append again.
    writeBuffer();
    if (!m_file.seek(pos) || m_file.write(bytes) != bytes.size() || !m_file.seek(m_written))
        throw AppError(Files::AtomicFile::writeFailedMessage(m_targetPath, Files::AtomicFile::failureReason(m_file)));
}

} // namespace Export
