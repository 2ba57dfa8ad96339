// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/biffstream.h"

#include "core/error.h"
#include "core/export/atomicfile.h"

using namespace Qt::StringLiterals;

namespace Export {

namespace {
// Gathers records in memory and passes them to the file in large writes. record() and raw() append
// to m_buffer and hand it over once it reaches this size. m_written counts from the file's
// position at construction, so pos() is that count plus the bytes still buffered. Nothing is
// written on destruction: flush() has to end the work.
constexpr qsizetype bufferSize = 256 * 1024;
}

BiffStream::BiffStream(QFileDevice &file, QString targetPath)
    : m_file {file}
    , m_targetPath {std::move(targetPath)}
    , m_written {file.pos()}
{
    m_buffer.reserve(bufferSize + MaxRecordData + 4);
}

void BiffStream::record(quint16 type, const QByteArray &data)
{
    Q_ASSERT(data.size() <= MaxRecordData);
    put16(m_buffer, type);
    put16(m_buffer, quint16(data.size()));
    m_buffer.append(data);
    if (m_buffer.size() >= bufferSize)
        writeBuffer();
}

void BiffStream::raw(const QByteArray &bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= bufferSize)
        writeBuffer();
}

void BiffStream::writeBuffer()
{
    if (m_buffer.isEmpty())
        return;
    if (m_file.write(m_buffer) != m_buffer.size())
        throw AppError(AtomicFile::writeFailedMessage(m_targetPath, AtomicFile::failureReason(m_file)));
    m_written += m_buffer.size();
    m_buffer.clear();
}

void BiffStream::flush()
{
    writeBuffer();
    if (!m_file.flush())
        throw AppError(AtomicFile::writeFailedMessage(m_targetPath, AtomicFile::failureReason(m_file)));
}

void BiffStream::patch(qint64 pos, const QByteArray &bytes)
{
    Q_ASSERT(pos + bytes.size() <= this->pos());
    // The bytes to overwrite may still be in the buffer, so it goes out first. The last seek
    // returns to the end, or the next write would land right behind the patch.
    writeBuffer();
    if (!m_file.seek(pos) || m_file.write(bytes) != bytes.size() || !m_file.seek(m_written))
        throw AppError(AtomicFile::writeFailedMessage(m_targetPath, AtomicFile::failureReason(m_file)));
}

} // namespace Export
