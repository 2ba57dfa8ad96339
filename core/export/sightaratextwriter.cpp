// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/sightaratextwriter.h"

#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/atomicfile.h"
#include "core/platform/platform.h"
#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Export {

namespace {

// A missing date is written as day zero of the calendar.
constexpr char NullDate[] = "1899-12-30";

void appendDate(QByteArray &line, int year, int month, int day)
{
    if (year < 0 || year > 9999) {
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        line.append(text, length);
        return;
    }
    const char text[10]
        = {char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10), char('0' + year % 10), '-',
            char('0' + month / 10), char('0' + month % 10), '-', char('0' + day / 10), char('0' + day % 10)};
    line.append(text, 10);
}

// A null database value reaches this as an invalid date too, so both are written as NullDate and
// the field is never left empty.
void appendDate(QByteArray &line, const QDate &date)
{
    if (!date.isValid())
        line += NullDate;
    else
        appendDate(line, date.year(), date.month(), date.day());
}

// Reads exactly two characters, so the caller must have checked the length. "07" gives 7 and "7/"
// gives -1, which no pair of digits can produce.
int twoDigits(const char *p)
{
    return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9' ? (p[0] - '0') * 10 + (p[1] - '0') : -1;
}

// The common form "dd/mm/yyyy" read straight from the bytes; an invalid date for anything else.
QDate dayMonthYearBytes(QByteArrayView raw)
{
    // The length is tested first, because the fixed offsets used from here on reach up to byte 9.
    if (raw.size() != 10 || raw[2] != '/' || raw[5] != '/')
        return {};
    const char *p = raw.data();
    // The year is read in two halves: "05/11/1987" gives day 5, month 11, century 19 and years 87,
    // joined below as 19 * 100 + 87.
    const int day = twoDigits(p), month = twoDigits(p + 3), century = twoDigits(p + 6), years = twoDigits(p + 8);
    if (day < 0 || month < 0 || century < 0 || years < 0)
        return {};
    // QDate itself rejects impossible days, so "31/02/2000" comes back invalid. The year is used
    // as written, with no change of calendar.
    return QDate(century * 100 + years, month, day);
}

// What the writer does with each byte of a text value: most are copied; those TIS-620 and code
// page 874 leave undefined become "?"; "|", CR and LF separate values and records, and the format
// has no escape for them, so a value holding one cannot be written.
enum class ByteAction : unsigned char { Copy, Replace, Refuse };

// Filled once, before any export runs. Entries start as Copy, the enumerator with value zero, so
// the loop sets only the exceptions. Index it with an unsigned char: a plain char may be negative
// for bytes above 0x7F.
const std::array<ByteAction, 256> ActionOf = [] {
    std::array<ByteAction, 256> table {};
    for (int b = 0; b < 256; ++b) {
        if (b == '|' || b == '\r' || b == '\n')
            table[b] = ByteAction::Refuse;
        else if (Text::tis620Char(static_cast<unsigned char>(b)) == 0xFFFD)
            table[b] = ByteAction::Replace;
    }
    return table;
}();

QString separatorName(char byte)
{
    switch (byte) {
    case '|':
        return QCoreApplication::translate("TextExport", "a \"|\"");
    case '\r':
        return QCoreApplication::translate("TextExport", "a carriage return");
    default:
        return QCoreApplication::translate("TextExport", "a line feed");
    }
}

// Day/month/year text, whatever the machine's regional settings say.
QDate dayMonthYear(const QString &text)
{
    // Unlike the byte form, this accepts parts of any width, such as "5/1/1990".
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    // toInt() returns 0 on failure, so the flags are what tells unreadable text from a real zero.
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    const int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return {};
    return QDate(year, month, day);
}

struct ResolvedField
{
    int column;
    DataSets::FieldKind kind;
    bool dateColumn; // the column holds dates (not date-times or text)
};

// "yyyy-mm-dd" of a valid date of the years 1 to 9999, as appendDate() writes it.
bool isDateText(QByteArrayView raw)
{
    if (raw.size() != 10 || raw[4] != '-' || raw[7] != '-')
        return false;
    const char *p = raw.data();
    const int century = twoDigits(p), years = twoDigits(p + 2), month = twoDigits(p + 5), day = twoDigits(p + 8);
    return century >= 0 && years >= 0 && month >= 0 && day >= 0 && QDate::isValid(century * 100 + years, month, day);
}

// "dd/mm/yyyy" of a valid date of the years 1 to 9999.
bool isDayMonthYearText(QByteArrayView raw)
{
    if (raw.size() != 10 || raw[2] != '/' || raw[5] != '/')
        return false;
    const char *p = raw.data();
    const int day = twoDigits(p), month = twoDigits(p + 3), century = twoDigits(p + 6), years = twoDigits(p + 8);
    return day >= 0 && month >= 0 && century >= 0 && years >= 0 && QDate::isValid(century * 100 + years, month, day);
}

} // namespace

// An empty code passes, which an export without rows relies on. Two dots in a row are refused
// anywhere in the code, while a single dot is allowed.
bool unitCodeFitsFileName(const QString &unitCode)
{
    static const QString Forbidden = u"<>:\"/\\|?*"_s;
    return !unitCode.contains(u".."_s) && std::none_of(unitCode.cbegin(), unitCode.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || Forbidden.contains(c);
    });
}

char recordSeparatorIn(const Db::RowSource &rows, int column)
{
    return scanValueBytes(rows, column).separator;
}

ValueBytes scanValueBytes(const Db::RowSource &rows, int column)
{
    ValueBytes found;
    if (rows.encoding() == Db::TextEncoding::Tis620) {
        // TIS-620 bytes are what the file carries.
        for (const char c : rows.raw(column)) {
            switch (ActionOf[static_cast<unsigned char>(c)]) {
            case ByteAction::Copy:
                break;
            case ByteAction::Replace:
                found.undefined = true;
                break;
            case ByteAction::Refuse:
                if (!found.separator)
                    found.separator = c;
            }
        }
        return found;
    }
    // Other encodings become code page 874, which keeps "|", CR and LF as they are and writes "?"
    // for what it lacks: more "?" than the text holds means a character was lost.
    const QString text = rows.text(column);
    const QByteArray converted = Text::toCp874(text);
    for (const char c : converted) {
        if (ActionOf[static_cast<unsigned char>(c)] == ByteAction::Refuse) {
            found.separator = c;
            break;
        }
    }
    found.undefined = converted.count('?') != text.count(u'?');
    return found;
}

QDate dayMonthYearDate(const Db::RowSource &rows, int column)
{
    // The byte form is tried first because it needs no decoding or splitting. Whatever it rejects
    // gets a second reading as text, so an impossible date is still invalid after both.
    const QDate date = dayMonthYearBytes(rows.raw(column));
    return date.isValid() ? date : dayMonthYear(rows.text(column));
}

void checkUnitCode(const QString &unitCode)
{
    if (!unitCodeFitsFileName(unitCode))
        throw AppError(QCoreApplication::translate(
            "TextExport", "The unit code '%1' cannot be part of a file name; no file was written.")
                           .arg(unitCode));
}

void checkExportFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        throw AppError(QCoreApplication::translate(
            "TextExport", "No export folder is given: choose the folder to write to. No file was written."));
}

QString exportFilePath(const QString &folder, const QString &fileName)
{
    checkExportFolder(folder);
    return folder + u'/' + fileName;
}

QString textExportPath(const QString &folder, const DataSets::TextExport &format, const QString &unitCode)
{
    checkUnitCode(unitCode);
    return exportFilePath(folder, format.fileName(unitCode));
}

TextExportResult writeSightaraText(Db::RowSource &rows, const QString &folder, const DataSets::TextExport &format,
    const QString &unitCodeColumn, const std::function<void(qint64)> &progress)
{
    checkExportFolder(folder);
    return writeSightaraTextTo(
        rows, [&](const QString &unitCode) { return textExportPath(folder, format, unitCode); }, format, unitCodeColumn,
        progress);
}

TextExportResult writeSightaraTextTo(Db::RowSource &rows, const std::function<QString(const QString &)> &pathOf,
    const DataSets::TextExport &format, const QString &unitCodeColumn, const std::function<void(qint64)> &progress)
{
    QList<ResolvedField> fields;
    QByteArray header;
    for (const DataSets::Field &field : format.fields) {
        const int column = rows.requireColumn(field.column);
        fields.append({column, field.kind, rows.columns().at(column).type == Db::FieldType::Date});
        if (!header.isEmpty())
            header += '|';
        header += Text::toCp874(field.header);
    }
    header += "\r\n";
    const int unitCode = rows.requireColumn(unitCodeColumn);
    const int cid = rows.columnIndex(u"cid"_s);
    const auto refuse = [&](qsizetype field, char byte, qint64 row) {
        throw AppError(QCoreApplication::translate("TextExport",
            "The value of %1 holds %2, which would split the record in the text file (row %3, cid %4); "
            "no file was written.")
                           .arg(format.fields[field].header, separatorName(byte), QString::number(row),
                               cid >= 0 ? rows.text(cid) : QString()));
    };

    const bool first = rows.next();
    TextExportResult result;
    const QString code = first ? rows.text(unitCode) : QString();
    checkUnitCode(code);
    result.path = pathOf(code);

    AtomicFile target(result.path);
    QFile &file = target.file();

    // Lines are written straight into one buffer, which goes to the file each time it holds FlushAt.
    constexpr qsizetype FlushAt = 256 * 1024;
    QByteArray buffer(FlushAt + 64 * 1024, Qt::Uninitialized);
    qsizetype used = 0;
    qint64 written = 0;
    const auto flush = [&] {
        if (file.write(buffer.constData(), used) != used || !file.flush())
            throw AppError(QCoreApplication::translate("TextExport", "Cannot write file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(result.path), AtomicFile::failureReason(file)));
        // The file is flushed to disk before it replaces the old one; starting that as it grows
        // keeps the wait at the end short.
        Platform::startWriteback(file.handle(), written, used);
        written += used;
        used = 0;
    };
    // Room for size more bytes at the end of the buffer.
    const auto room = [&](qsizetype size) {
        if (used + size <= buffer.size())
            return;
        if (used > 0)
            flush();
        if (size > buffer.size())
            buffer.resize(size);
    };
    const auto put = [&](const char *bytes, qsizetype size) {
        // An empty text (an empty header) may come without any bytes at all.
        if (size <= 0)
            return;
        room(size);
        std::memcpy(buffer.data() + used, bytes, std::size_t(size));
        used += size;
    };
    const auto putDate = [&](const QDate &date) {
        QByteArray text;
        appendDate(text, date);
        put(text.constData(), text.size());
    };
    put(header.constData(), header.size());
    const bool tis620 = rows.encoding() == Db::TextEncoding::Tis620;
    for (bool more = first; more; more = rows.next()) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i) {
                room(1);
                buffer.data()[used++] = '|';
            }
            const ResolvedField &field = fields[i];
            switch (field.kind) {
            case DataSets::FieldKind::Text: {
                // TIS-620 bytes are code page 874 already; a byte that neither defines becomes "?".
                QByteArray converted;
                const QByteArrayView value = tis620
                    ? rows.raw(field.column)
                    : QByteArrayView(converted = Text::toCp874(rows.text(field.column)));
                room(value.size());
                const qsizetype at = used;
                put(value.data(), value.size());
                for (char *c = buffer.data() + at, *end = buffer.data() + used; c != end; ++c) {
                    switch (ActionOf[static_cast<unsigned char>(*c)]) {
                    case ByteAction::Copy:
                        break;
                    case ByteAction::Replace:
                        *c = '?';
                        break;
                    case ByteAction::Refuse:
                        refuse(i, *c, result.rows + 1);
                    }
                }
                break;
            }
            case DataSets::FieldKind::Date: {
                // A valid date as the server sends it is already written "yyyy-mm-dd".
                if (field.dateColumn && !rows.isNull(field.column)) {
                    const QByteArrayView raw = rows.raw(field.column);
                    if (isDateText(raw)) {
                        put(raw.data(), 10);
                        break;
                    }
                }
                const QVariant value = rows.value(field.column);
                if (!value.isNull() && value.typeId() != QMetaType::QDate && value.typeId() != QMetaType::QDateTime)
                    throw AppError(u"'%1' is not a valid date and time"_s.arg(rows.text(field.column)));
                putDate(value.toDate());
                break;
            }
            case DataSets::FieldKind::DayMonthYearText: {
                // The common form "dd/mm/yyyy" of a valid date turns straight into "yyyy-mm-dd".
                const QByteArrayView raw = rows.raw(field.column);
                if (isDayMonthYearText(raw)) {
                    const char *p = raw.data();
                    const char text[10] = {p[6], p[7], p[8], p[9], '-', p[3], p[4], '-', p[0], p[1]};
                    put(text, 10);
                    break;
                }
                const QDate date = dayMonthYearDate(rows, field.column);
                if (!date.isValid()) {
                    throw AppError(
                        QCoreApplication::translate("TextExport", "'%1' is not a valid date and time (row %2, cid %3)")
                            .arg(rows.text(field.column), QString::number(result.rows + 1),
                                cid >= 0 ? rows.text(cid) : QString()));
                }
                putDate(date);
                break;
            }
            }
        }
        put("\r\n", 2);
        ++result.rows;
        if (used >= FlushAt)
            flush();
        if (progress)
            progress(result.rows);
    }
    flush();
    target.commit();
    return result;
}

} // namespace Export
