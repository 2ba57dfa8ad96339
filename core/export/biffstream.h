// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <QtEndian>

#include <cstring>

namespace Export {

/// Writes the records of an Excel 97-2003 (BIFF8) workbook stream to a file, through a buffer,
/// keeping count of the stream position; every write failure throws AppError naming the target.
class BiffStream final
{
public:
    /// Most bytes of data in one record; longer data goes on in CONTINUE records.
    static constexpr int MaxRecordData = 8224;

    /// file must be open for writing; targetPath names the workbook in messages.
    BiffStream(QFileDevice &file, QString targetPath);

    /// One record: type, length and data (at most MaxRecordData bytes).
    void record(quint16 type, const QByteArray &data) { record(type, data.constData(), data.size()); }
    void record(quint16 type, const char *data, qsizetype size);
    /// Bytes as they are, without a record header.
    void raw(const QByteArray &bytes) { raw(bytes.constData(), bytes.size()); }
    void raw(const char *bytes, qsizetype size);
    /// Overwrites bytes written earlier at stream position pos.
    void patch(qint64 pos, const QByteArray &bytes);
    /// Writes out the buffer and the file's own.
    void flush();
    /// From now on, has the system start writing each part of the file to the disk once it is
    /// written, for a file that is synced when finished.
    void startWritebackAsWritten()
    {
        m_writeback = true;
        m_writebackFrom = m_written;
    }

    qint64 pos() const { return m_written + m_used; }

    static void put8(QByteArray &data, quint8 value) { data.append(char(value)); }
    static void put16(QByteArray &data, quint16 value) { append(data, qToLittleEndian(value)); }
    static void put32(QByteArray &data, quint32 value) { append(data, qToLittleEndian(value)); }
    static void putDouble(QByteArray &data, double value) { append(data, qToLittleEndian(value)); }
    /// The same into a fixed buffer; each returns the position after the value.
    static char *put16(char *at, quint16 value) { return store(at, qToLittleEndian(value)); }
    static char *put32(char *at, quint32 value) { return store(at, qToLittleEndian(value)); }
    static char *putDouble(char *at, double value) { return store(at, qToLittleEndian(value)); }

private:
    template <typename T> static void append(QByteArray &data, T value)
    {
        data.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    template <typename T> static char *store(char *at, T value)
    {
        std::memcpy(at, &value, sizeof value);
        return at + sizeof value;
    }
    void writeBuffer();
    // What was written from the last writeback on goes to the disk.
    void writeback();

    QFileDevice &m_file;
    QString m_targetPath;
    QByteArray m_buffer; // of a fixed size, m_used of it taken
    qsizetype m_used = 0;
    qint64 m_written = 0;
    bool m_writeback = false;
    qint64 m_writebackFrom = 0;
};

} // namespace Export
