// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/console/resultfile.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class QFile;

namespace Files {
class AtomicFile;
}

namespace Console {

/// Writes a result in one of the result file formats (docs/result-files.md).
class ResultFileWriter
{
public:
    /// The writer of format.
    static std::unique_ptr<ResultFileWriter> create(ResultFileFormat format);

    virtual ~ResultFileWriter();

    /// Writes result whole to file, which its caller then commits. Throws AppError.
    virtual void write(const Db::ResultSet &result, Files::AtomicFile &file) const = 0;

protected:
    ResultFileWriter() = default;
    ResultFileWriter(const ResultFileWriter &) = delete;
    ResultFileWriter &operator=(const ResultFileWriter &) = delete;
};

/// Reads result files of one format, or one layout of a format.
class ResultFileReader
{
public:
    /// The readers in the order a file is offered to them, the quickest first: the binary
    /// reader, the reader of the XML layout this program writes, the general XML reader.
    static const std::array<std::unique_ptr<ResultFileReader>, 3> &all();

    virtual ~ResultFileReader();

    /// Reads file, open and at its start, with the ceiling of openResultFile(). nullopt when the file
    /// is not of this reader's kind, for the next reader to take from the start; AppError naming
    /// path when it is, but cannot be read.
    virtual std::optional<OpenedResultFile> read(QFile &file, const QString &path, qint64 maxBytes) const = 0;

protected:
    ResultFileReader() = default;
    ResultFileReader(const ResultFileReader &) = delete;
    ResultFileReader &operator=(const ResultFileReader &) = delete;
};

std::unique_ptr<ResultFileWriter> makeBinaryResultWriter();
std::unique_ptr<ResultFileWriter> makeXmlResultWriter();
std::unique_ptr<ResultFileReader> makeBinaryResultReader();
std::unique_ptr<ResultFileReader> makeOwnXmlResultReader();
std::unique_ptr<ResultFileReader> makeXmlResultReader();

namespace ResultFiles {

/// Version 1 of both formats.
constexpr quint16 Version = 1;
/// Most columns a file may describe.
constexpr quint32 MaxColumns = 4096;
/// The names both formats give Db::FieldType and Db::TextEncoding, in their order.
extern const std::array<QString, 12> TypeNames;
extern const std::array<QString, 3> EncodingNames;

/// Refuses path as a query result, saying why. Throws AppError.
[[noreturn]] void refuse(const QString &path, const QString &why);

/// A character as a message shows it: the character and its code point.
QString describe(char32_t c);

/// The cells read so far, counted as a console statement counts its result: each cell's bytes plus
/// its 64-bit end offset.
class HeldCells
{
public:
    explicit HeldCells(qint64 maxBytes)
        : m_max {maxBytes}
    {
    }

    /// Whether a cell of bytes still fits under the ceiling beside those counted.
    bool fits(qint64 bytes) const { return bytes <= m_max - m_held - CellOverhead; }
    void add(qint64 bytes) { m_held += bytes + CellOverhead; }

private:
    static constexpr qint64 CellOverhead = 8;
    qint64 m_max;
    qint64 m_held = 0;
};

} // namespace ResultFiles

} // namespace Console
