// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/console/resultfile.h"

#include "core/console/resultfileformat.h"
#include "core/error.h"
#include "core/files/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace Console {

namespace ResultFiles {

// Saving picks a writer by format, lets it stream into an atomic file and commits only afterwards,
// so an exception on the way skips the commit. Opening disregards the file name: the file is
// offered to each reader in turn until one returns a result or throws. The XML writer and
// fieldOf() convert between enum value and name by position in these tables, so their order must
// follow the enums.
const std::array<QString, 12> TypeNames = {u"integer"_s, u"unsigned"_s, u"decimal"_s, u"float"_s, u"date"_s,
    u"datetime"_s, u"time"_s, u"year"_s, u"text"_s, u"binary"_s, u"bit"_s, u"null"_s};
const std::array<QString, 3> EncodingNames = {u"tis620"_s, u"utf8"_s, u"latin1"_s};

void refuse(const QString &path, const QString &why)
{
    throw AppError(QCoreApplication::translate("ResultFile", "Cannot open \"%1\" as a query result: %2")
                       .arg(QDir::toNativeSeparators(path), why));
}

QString describe(char32_t c)
{
    // Pads to at least four hex digits: a tab shows as U+0009, while 0x1F600 keeps its five.
    return u"\"%1\" (U+%2)"_s.arg(QString::fromUcs4(&c, 1), QString::number(c, 16).toUpper().rightJustified(4, u'0'));
}

} // namespace ResultFiles

ResultFileWriter::~ResultFileWriter() = default;

std::unique_ptr<ResultFileWriter> ResultFileWriter::create(ResultFileFormat format)
{
    switch (format) {
    case ResultFileFormat::Binary:
        return makeBinaryResultWriter();
    case ResultFileFormat::Xml:
        return makeXmlResultWriter();
    }
    Q_UNREACHABLE();
    return nullptr;
}

ResultFileReader::~ResultFileReader() = default;

const std::array<std::unique_ptr<ResultFileReader>, 3> &ResultFileReader::all()
{
    // Built on the first call and shared from then on. The general XML reader has to stay last,
    // because it throws on a foreign file instead of returning nullopt, so a reader placed after
    // it would never be asked.
    static const std::array<std::unique_ptr<ResultFileReader>, 3> readers
        = {makeBinaryResultReader(), makeOwnXmlResultReader(), makeXmlResultReader()};
    return readers;
}

ResultFileFormat resultFileFormatFor(const QString &path)
{
    return path.endsWith(u".xml"_s, Qt::CaseInsensitive) ? ResultFileFormat::Xml : ResultFileFormat::Binary;
}

void saveResultFile(const Db::ResultSet &result, const QString &path, ResultFileFormat format)
{
    Files::AtomicFile file(path);
    ResultFileWriter::create(format)->write(result, file);
    file.commit();
}

OpenedResultFile openResultFile(const QString &path, qint64 maxBytes)
{
    using ResultFiles::refuse;
    QFile file(path);
    // False for a directory as well, which therefore gets this message and not an error from
    // open().
    if (!QFileInfo(path).isFile())
        refuse(path, QCoreApplication::translate("ResultFile", "there is no such file"));
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, file.errorString());
    if (file.size() == 0)
        refuse(path, QCoreApplication::translate("ResultFile", "the file is empty"));
    for (const std::unique_ptr<ResultFileReader> &reader : ResultFileReader::all()) {
        // A reader that declined may already have consumed bytes, and the next one expects the
        // file at its start.
        if (!file.seek(0))
            refuse(path, file.errorString());
        if (std::optional<OpenedResultFile> opened = reader->read(file, path, maxBytes))
            return std::move(*opened);
    }
    // The general XML reader takes every file the others leave, if only to refuse it.
    refuse(path, QCoreApplication::translate("ResultFile", "it is not a result file of this program"));
}

Db::ResultSet openResultFile(const QString &path)
{
    // With the largest qint64 as ceiling no real file is cut short, so ceilingReached carries
    // nothing and is dropped.
    return openResultFile(path, std::numeric_limits<qint64>::max()).rows;
}

} // namespace Console
