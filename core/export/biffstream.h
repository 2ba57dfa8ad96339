// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <QtEndian>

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
    void record(quint16 type, const QByteArray &data);
    /// Bytes as they are, without a record header.
    void raw(const QByteArray &bytes);
    /// Overwrites bytes written earlier at stream position pos.
    void patch(qint64 pos, const QByteArray &bytes);
    /// Writes out the buffer and the file's own.
    void flush();

    qint64 pos() const { return m_written + m_buffer.size(); }

    static void put8(QByteArray &data, quint8 value) { data.append(char(value)); }
    static void put16(QByteArray &data, quint16 value) { append(data, qToLittleEndian(value)); }
    static void put32(QByteArray &data, quint32 value) { append(data, qToLittleEndian(value)); }
    static void putDouble(QByteArray &data, double value) { append(data, qToLittleEndian(value)); }

private:
    template <typename T> static void append(QByteArray &data, T value)
    {
        data.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void writeBuffer();

    QFileDevice &m_file;
    QString m_targetPath;
    QByteArray m_buffer;
    qint64 m_written = 0;
};

} // namespace Export
