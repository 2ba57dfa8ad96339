// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/xlsworkbookwriter.h"

#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/compoundfile.h"
#include "core/export/workbookcell.h"
#include "core/files/atomicfile.h"

#include "core/text/tis620.h"

#include <QCoreApplication>
#include <QDir>
#include <QHashFunctions>

#include <array>
#include <cstring>

using namespace Qt::StringLiterals;

namespace Export {

namespace {

namespace Record {
constexpr quint16 Eof = 0x000A;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Font = 0x0031;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 ExtSst = 0x00FF;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Number = 0x0203;
constexpr quint16 Window2 = 0x023E;
constexpr quint16 Style = 0x0293;
constexpr quint16 Bof = 0x0809;
constexpr quint16 Format = 0x041E;
} // namespace Record

// Cell formats (XF indexes): 0-14 are the style formats every workbook has, 15 the default cell
// format, then ours.
constexpr quint16 xfGeneral = 15;
constexpr quint16 xfDate = 16;
constexpr quint16 xfDateTime = 17;
constexpr quint16 xfTime = 18;
constexpr quint16 xfHeader = 19;

// Number formats of our own; the built-in ones (below 164) are known to every reader by index.
constexpr quint16 formatDate = 164;
constexpr quint16 formatDateTime = 165;
constexpr quint16 formatTime = 166;

// Font index 4 does not exist in this format, so the bold font written fifth is index 5.
constexpr quint16 fontRegular = 0;
constexpr quint16 fontBold = 5;

// Repeated texts are shared through an index of the texts seen first; once the index reaches
// about this many bytes, new texts are still written, each as an entry of its own, so memory stays
// bounded however many distinct texts a result has.
constexpr qint64 maxIndexBytes = 24 * 1024 * 1024;
constexpr qint64 indexEntryBytes = 64; // hash node and string header, roughly

// The stream offset of a sheet's BOF sits at the start of its BOUNDSHEET record's data.
constexpr int boundSheetRecordSize = 4 + 4 + 1 + 1;

// What one TIS-620 byte is as a character: within Latin-1 (ASCII and the no-break space, which
// keep their byte), beyond it (written as UTF-16), or undefined (U+FFFD, left to the text road).
enum class ByteClass : unsigned char { Latin1, Wide, Undefined };

const std::array<ByteClass, 256> ClassOf = [] {
    std::array<ByteClass, 256> table {};
    for (int b = 0; b < 256; ++b) {
        const char16_t c = Text::tis620Char(static_cast<unsigned char>(b));
        table[b] = c == 0xFFFD ? ByteClass::Undefined : c <= 0xFF ? ByteClass::Latin1 : ByteClass::Wide;
    }
    return table;
}();

bool fitsLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// An XLUnicodeString's characters: Latin-1 bytes when every character fits, else UTF-16LE; the
// option byte says which.
QByteArray unicodeChars(const QString &text, quint8 *options)
{
    if (fitsLatin1(text)) {
        *options = 0;
        return text.toLatin1();
    }
    *options = 1;
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text)
        BiffStream::put16(bytes, c.unicode());
    return bytes;
}

// A string with a one-byte character count (font and sheet names).
QByteArray shortString(const QString &text)
{
    quint8 options = 0;
    const QByteArray chars = unicodeChars(text, &options);
    QByteArray data;
    BiffStream::put8(data, quint8(text.size()));
    BiffStream::put8(data, options);
    return data + chars;
}

QByteArray bof(quint16 kind)
{
    QByteArray data;
    BiffStream::put16(data, 0x0600); // BIFF8
    BiffStream::put16(data, kind);
    BiffStream::put16(data, 0x0DBB); // build
    BiffStream::put16(data, 0x07CC); // year
    BiffStream::put32(data, 0); // file history
    BiffStream::put32(data, 0x0006); // lowest version that can read it
    return data;
}

QByteArray font(quint16 weight)
{
    QByteArray data;
    BiffStream::put16(data, 200); // 10 points, in twentieths
    BiffStream::put16(data, 0);
    BiffStream::put16(data, 0x7FFF); // window text colour
    BiffStream::put16(data, weight);
    BiffStream::put16(data, 0); // no super- or subscript
    BiffStream::put8(data, 0); // no underline
    BiffStream::put8(data, 0); // family
    BiffStream::put8(data, 0); // character set
    BiffStream::put8(data, 0);
    return data + shortString(u"Tahoma"_s);
}

QByteArray format(quint16 index, const QString &code)
{
    quint8 options = 0;
    const QByteArray chars = unicodeChars(code, &options);
    QByteArray data;
    BiffStream::put16(data, index);
    BiffStream::put16(data, quint16(code.size()));
    BiffStream::put8(data, options);
    return data + chars;
}

// A style format (parent none) or a cell format (parent the Normal style); used marks the
// attributes a cell format sets itself rather than taking from its style.
QByteArray xf(quint16 fontIndex, quint16 formatIndex, bool style, quint8 used)
{
    QByteArray data;
    BiffStream::put16(data, fontIndex);
    BiffStream::put16(data, formatIndex);
    BiffStream::put16(data, style ? 0xFFF5 : 0x0001); // locked; a style has parent 0xFFF
    BiffStream::put8(data, 0x20); // aligned to the bottom
    BiffStream::put8(data, 0); // no rotation
    BiffStream::put8(data, 0); // no indent
    BiffStream::put8(data, used);
    BiffStream::put32(data, 0); // no borders
    BiffStream::put32(data, 0);
    BiffStream::put16(data, 0x20C0); // pattern colours: system foreground and background
    return data;
}

char *cellHead(char *at, int row, int column, quint16 xfIndex)
{
    return BiffStream::put16(BiffStream::put16(BiffStream::put16(at, quint16(row)), quint16(column)), xfIndex);
}

} // namespace

XlsWorkbookWriter::XlsWorkbookWriter(const QString &path)
    : m_path {path}
    , m_sheetFile {Files::AtomicFile::scratchFile(path)}
    , m_stringFile {Files::AtomicFile::scratchFile(path)}
    , m_sheetStream {*m_sheetFile, path}
    , m_stringStream {*m_stringFile, path}
{
}

XlsWorkbookWriter::~XlsWorkbookWriter() = default;

void XlsWorkbookWriter::setHeader(const QStringList &captions)
{
    if (captions.size() > MaxColumns)
        throw AppError(QCoreApplication::translate(
            "Workbook", "An Excel 97-2003 worksheet holds at most %1 columns; this result has %2.")
                           .arg(MaxColumns)
                           .arg(captions.size()));
    m_captions = captions;
}

quint32 XlsWorkbookWriter::sharedString(const QString &text)
{
    // A text that TIS-620 carries has its place among the bytes.
    const QByteArray bytes = Text::toCp874(text);
    if (Text::fromTis620(bytes) == text)
        return sharedBytes(bytes, fitsLatin1(text));

    ++m_stringRefs;
    if (const auto found = m_stringIndex.constFind(text); found != m_stringIndex.cend())
        return found.value();
    const quint32 index = m_stringCount++;
    if (m_indexBytes < maxIndexBytes) {
        m_stringIndex.insert(text, index);
        m_indexBytes += indexEntryBytes + text.size() * qint64(sizeof(QChar));
    }
    // the entry as the table holds it: character count, option byte, characters
    quint8 options = 0;
    const QByteArray chars = unicodeChars(text, &options);
    QByteArray entry;
    BiffStream::put16(entry, quint16(text.size()));
    BiffStream::put8(entry, options);
    m_stringStream.raw(entry + chars);
    return index;
}

quint32 XlsWorkbookWriter::hashOf(QByteArrayView bytes)
{
    const quint64 wide = qHashBits(bytes.data(), std::size_t(bytes.size()), 0);
    return quint32(wide) ^ quint32(wide >> 32);
}

quint32 XlsWorkbookWriter::sharedBytes(QByteArrayView bytes, bool latin1, const ByteKey **found)
{
    return sharedBytes(bytes, hashOf(bytes), latin1, found);
}

quint32 XlsWorkbookWriter::sharedBytes(QByteArrayView bytes, quint32 hash, bool latin1, const ByteKey **found)
{
    if (found)
        *found = nullptr;
    ++m_stringRefs;
    if (m_keys.empty())
        growKeys();
    std::size_t mask = m_keys.size() - 1;
    std::size_t slot = hash & mask;
    const quint8 tag = tagOf(hash);
    for (; m_tags[slot] != 0; slot = (slot + 1) & mask) {
        if (m_tags[slot] != tag)
            continue;
        const ByteKey &key = m_keys[slot];
        if (key.hash == hash && key.size == quint32(bytes.size())
            && std::memcmp(m_keyBytes.constData() + key.at, bytes.data(), std::size_t(bytes.size())) == 0) {
            if (found)
                *found = &key;
            return key.index;
        }
    }
    const quint32 index = m_stringCount++;
    // Counted as a text index would hold it, one character a byte.
    if (m_indexBytes < maxIndexBytes) {
        m_keys[slot] = {.hash = hash, .at = quint32(m_keyBytes.size()), .size = quint32(bytes.size()), .index = index};
        m_tags[slot] = tag;
        m_keyBytes.append(bytes);
        m_indexBytes += indexEntryBytes + bytes.size() * qint64(sizeof(QChar));
        if (found)
            *found = &m_keys[slot];
        if (++m_keyCount * 2 > m_keys.size()) {
            growKeys();
            // the key has moved with the table
            if (found)
                *found = nullptr;
        }
    }
    // the entry as the table holds it: character count, option byte, characters
    char head[3];
    BiffStream::put16(head, quint16(bytes.size()));
    head[2] = latin1 ? 0 : 1;
    m_stringStream.raw(head, 3);
    if (latin1) {
        m_stringStream.raw(bytes.data(), bytes.size());
    } else {
        // one buffer for every such entry: a listing adds hundreds of thousands of them
        if (m_wideChars.size() < bytes.size() * 2)
            m_wideChars.resize(bytes.size() * 2);
        char *at = m_wideChars.data();
        for (const char b : bytes)
            at = BiffStream::put16(at, Text::tis620Char(static_cast<unsigned char>(b)));
        m_stringStream.raw(m_wideChars.constData(), bytes.size() * 2);
    }
    return index;
}

void XlsWorkbookWriter::growKeys()
{
    std::vector<ByteKey> keys(std::max<std::size_t>(m_keys.size() * 2, 1024));
    std::vector<quint8> tags(keys.size(), 0);
    const std::size_t mask = keys.size() - 1;
    for (const ByteKey &key : m_keys) {
        if (key.index == NoIndex)
            continue;
        std::size_t slot = key.hash & mask;
        while (tags[slot] != 0)
            slot = (slot + 1) & mask;
        keys[slot] = key;
        tags[slot] = tagOf(key.hash);
    }
    m_keys.swap(keys);
    m_tags.swap(tags);
}

void XlsWorkbookWriter::startSheet()
{
    Sheet sheet;
    sheet.start = m_sheetStream.pos();
    m_sheetStream.record(Record::Bof, bof(0x0010));
    sheet.dimensions = m_sheetStream.pos() + 4;
    m_sheetStream.record(Record::Dimensions, QByteArray(14, '\0'));
    m_sheets.append(sheet);
    m_inSheet = true;

    if (m_captionStrings.isEmpty()) {
        for (const QString &caption : std::as_const(m_captions))
            m_captionStrings.append(sharedString(WorkbookCell::fromVariant(caption).text));
    }
    for (int column = 0; column < m_captionStrings.size(); ++column) {
        char data[10];
        BiffStream::put32(cellHead(data, 0, column, xfHeader), m_captionStrings.at(column));
        m_sheetStream.record(Record::LabelSst, data, sizeof data);
    }
    m_sheets.last().rows = 1;
    m_sheets.last().columns = int(m_captionStrings.size());
}

void XlsWorkbookWriter::finishSheet()
{
    const Sheet &sheet = m_sheets.last();
    QByteArray window;
    // grid lines, headings, zeros, automatic grid colour, outline symbols; the first sheet selected
    BiffStream::put16(window, m_sheets.size() == 1 ? 0x06B6 : 0x00B6);
    BiffStream::put16(window, 0); // top row
    BiffStream::put16(window, 0); // left column
    BiffStream::put32(window, 0x40); // grid colour
    BiffStream::put16(window, 0); // zoom of page-break preview: default
    BiffStream::put16(window, 0); // zoom of normal view: default
    BiffStream::put32(window, 0);
    m_sheetStream.record(Record::Window2, window);
    m_sheetStream.record(Record::Eof, {});

    QByteArray dimensions;
    BiffStream::put32(dimensions, 0); // first row
    BiffStream::put32(dimensions, quint32(sheet.rows)); // last row + 1
    BiffStream::put16(dimensions, 0); // first column
    BiffStream::put16(dimensions, quint16(sheet.columns)); // last column + 1
    BiffStream::put16(dimensions, 0);
    m_sheetStream.patch(sheet.dimensions, dimensions);
    m_inSheet = false;
}

void XlsWorkbookWriter::startRow()
{
    if (m_inSheet && m_sheets.last().rows >= MaxSheetRows)
        finishSheet();
    if (!m_inSheet)
        startSheet();
}

void XlsWorkbookWriter::addRow(const QVariantList &cells)
{
    if (m_committed)
        return;
    startRow();
    const int columns = int(std::min<qsizetype>(cells.size(), MaxColumns));
    for (int column = 0; column < columns; ++column)
        writeCell(column, cells.at(column));
    Sheet &sheet = m_sheets.last();
    ++sheet.rows;
    sheet.columns = std::max(sheet.columns, columns);
}

void XlsWorkbookWriter::addResultRow(qint64 rowNumber, const Db::RowSource &rows, const QList<int> &columns)
{
    if (m_committed)
        return;
    startRow();
    const int count = int(std::min<qsizetype>(columns.size() + 1, MaxColumns));
    const bool tis620 = rows.encoding() == Db::TextEncoding::Tis620;
    if (m_lastText.size() < std::size_t(count)) {
        m_lastText.resize(std::size_t(count));
        m_cachedTexts.resize(std::size_t(count));
        m_rowCells.resize(std::size_t(count));
    }

    // First every cell is looked at: a text its column had just before, or has among its recent
    // texts, is known at once; for any other the place of its key in the index is fetched ahead, so
    // that the row's lookups wait for memory together rather than one after the other. The index
    // itself is only asked, and so added to, in the cells' order below, as one cell after the other.
    for (int cell = 1; cell < count; ++cell) {
        PendingCell &pending = m_rowCells[std::size_t(cell)];
        pending.kind = PendingCell::Value;
        const int column = columns.at(cell - 1);
        if (column < 0 || !tis620 || rows.columns().at(column).type != Db::FieldType::Text || rows.isNull(column))
            continue;
        lookAtText(cell, rows.raw(column));
    }

    writeCell(0, rowNumber);
    for (int cell = 1; cell < count; ++cell) {
        const PendingCell &pending = m_rowCells[std::size_t(cell)];
        switch (pending.kind) {
        case PendingCell::Value: {
            const int column = columns.at(cell - 1);
            writeCell(cell, column < 0 ? QVariant() : rows.value(column));
            break;
        }
        case PendingCell::Known:
            // what the index would give
            ++m_stringRefs;
            writeText(cell, pending.index);
            break;
        case PendingCell::Text:
            writePendingText(cell, pending);
            break;
        }
    }
    Sheet &sheet = m_sheets.last();
    ++sheet.rows;
    sheet.columns = std::max(sheet.columns, count);
}

void XlsWorkbookWriter::lookAtText(int cell, QByteArrayView bytes)
{
    PendingCell &pending = m_rowCells[std::size_t(cell)];
    // TIS-620 text is shared by its bytes, one character a byte, without decoding it.
    if (bytes.size() > MaxCellText)
        bytes = bytes.first(MaxCellText);
    bool latin1 = true;
    bool undefined = false;
    for (const char b : bytes) {
        const ByteClass kind = ClassOf[static_cast<unsigned char>(b)];
        latin1 = latin1 && kind == ByteClass::Latin1;
        undefined = undefined || kind == ByteClass::Undefined;
    }
    if (undefined)
        return;
    LastText &last = m_lastText[std::size_t(cell)];
    if (last.index != NoIndex && last.size == bytes.size()
        && std::memcmp(last.size <= sizeof last.bytes ? last.bytes : m_keyBytes.constData() + last.at, bytes.data(),
               std::size_t(bytes.size()))
            == 0) {
        pending.kind = PendingCell::Known;
        pending.index = last.index;
        return;
    }
    const quint32 hash = hashOf(bytes);
    pending.cached = nullptr;
    if (bytes.size() <= qsizetype(sizeof CachedText::bytes)) {
        std::vector<CachedText> &texts = m_cachedTexts[std::size_t(cell)];
        if (texts.empty())
            texts.resize(CachedTextsPerColumn);
        CachedText &cached = texts[hash & (CachedTextsPerColumn - 1)];
        if (cached.index != NoIndex && cached.hash == hash && cached.size == bytes.size()
            && std::memcmp(cached.bytes, bytes.data(), std::size_t(bytes.size())) == 0) {
            pending.kind = PendingCell::Known;
            pending.index = cached.index;
            remember(last, cached.at, bytes, cached.index);
            return;
        }
        pending.cached = &cached;
    }
    if (!m_keys.empty()) {
        const std::size_t slot = hash & (m_keys.size() - 1);
        __builtin_prefetch(&m_tags[slot]);
        __builtin_prefetch(&m_keys[slot]);
    }
    pending.kind = PendingCell::Text;
    pending.bytes = bytes;
    pending.hash = hash;
    pending.latin1 = latin1;
}

void XlsWorkbookWriter::writePendingText(int cell, const PendingCell &pending)
{
    const ByteKey *key = nullptr;
    const quint32 string = sharedBytes(pending.bytes, pending.hash, pending.latin1, &key);
    // the key's bytes stay where they are in m_keyBytes, which only grows, and its index for ever
    LastText &last = m_lastText[std::size_t(cell)];
    if (key) {
        remember(last, key->at, pending.bytes, key->index);
        if (pending.cached) {
            *pending.cached
                = {.hash = pending.hash, .index = key->index, .at = key->at, .size = quint8(pending.bytes.size())};
            std::memcpy(pending.cached->bytes, pending.bytes.data(), std::size_t(pending.bytes.size()));
        }
    } else {
        last = {};
    }
    writeText(cell, string);
}

void XlsWorkbookWriter::remember(LastText &last, quint32 at, QByteArrayView bytes, quint32 index)
{
    last.at = at;
    last.size = quint32(bytes.size());
    last.index = index;
    if (bytes.size() <= qsizetype(sizeof last.bytes))
        std::memcpy(last.bytes, bytes.data(), std::size_t(bytes.size()));
}

void XlsWorkbookWriter::writeText(int column, quint32 string)
{
    char data[10];
    BiffStream::put32(cellHead(data, m_sheets.last().rows, column, xfGeneral), string);
    m_sheetStream.record(Record::LabelSst, data, sizeof data);
}

void XlsWorkbookWriter::writeCell(int column, const QVariant &value)
{
    const int row = m_sheets.last().rows;
    const WorkbookCell cell = WorkbookCell::fromVariant(value);
    switch (cell.kind) {
    case CellKind::Empty: {
        char data[6];
        cellHead(data, row, column, xfGeneral);
        m_sheetStream.record(Record::Blank, data, sizeof data);
        return;
    }
    case CellKind::Text:
        writeText(column, sharedString(cell.text));
        return;
    case CellKind::Number:
    case CellKind::Date:
    case CellKind::DateTime:
    case CellKind::Time:
        break;
    }
    const quint16 xfIndex = cell.kind == CellKind::Date ? xfDate
        : cell.kind == CellKind::DateTime               ? xfDateTime
        : cell.kind == CellKind::Time                   ? xfTime
                                                        : xfGeneral;
    char data[14];
    BiffStream::putDouble(cellHead(data, row, column, xfIndex), cell.number);
    m_sheetStream.record(Record::Number, data, sizeof data);
}

void XlsWorkbookWriter::writeGlobals(BiffStream &globals)
{
    globals.record(Record::Bof, bof(0x0005));
    {
        QByteArray data;
        BiffStream::put16(data, 1200); // texts are UTF-16
        globals.record(Record::CodePage, data);
    }
    {
        QByteArray data;
        BiffStream::put16(data, 0); // window position and size, in twips
        BiffStream::put16(data, 0);
        BiffStream::put16(data, 0x25BC);
        BiffStream::put16(data, 0x1572);
        BiffStream::put16(data, 0x0038); // scroll bars and sheet tabs shown
        BiffStream::put16(data, 0); // active sheet
        BiffStream::put16(data, 0); // first tab shown
        BiffStream::put16(data, 1); // sheets selected
        BiffStream::put16(data, 0x0258); // width of the tab bar, in thousandths
        globals.record(Record::Window1, data);
    }
    {
        QByteArray data;
        BiffStream::put16(data, 0); // dates count from 1900
        globals.record(Record::DateMode, data);
    }
    for (int i = 0; i < 4; ++i)
        globals.record(Record::Font, font(400));
    globals.record(Record::Font, font(700));

    globals.record(Record::Format, format(formatDate, u"dd/mm/yyyy"_s));
    globals.record(Record::Format, format(formatDateTime, u"dd/mm/yyyy hh:mm:ss"_s));
    globals.record(Record::Format, format(formatTime, u"hh:mm:ss"_s));

    globals.record(Record::Xf, xf(fontRegular, 0, true, 0x00));
    for (int i = 1; i < 15; ++i)
        globals.record(Record::Xf, xf(i <= 2 ? 1 : i <= 4 ? 2 : fontRegular, 0, true, 0xF4));
    globals.record(Record::Xf, xf(fontRegular, 0, false, 0x00));
    globals.record(Record::Xf, xf(fontRegular, formatDate, false, 0x04));
    globals.record(Record::Xf, xf(fontRegular, formatDateTime, false, 0x04));
    globals.record(Record::Xf, xf(fontRegular, formatTime, false, 0x04));
    globals.record(Record::Xf, xf(fontBold, 0, false, 0x08));
    {
        QByteArray data;
        BiffStream::put16(data, 0x8000); // built-in style on XF 0
        BiffStream::put8(data, 0); // Normal
        BiffStream::put8(data, 0xFF);
        globals.record(Record::Style, data);
    }

    const qint64 firstBoundSheet = globals.pos();
    for (int i = 0; i < m_sheets.size(); ++i) {
        QByteArray data;
        BiffStream::put32(data, 0); // the sheet's position, patched below
        BiffStream::put8(data, 0); // visible
        BiffStream::put8(data, 0); // worksheet
        globals.record(Record::BoundSheet, data + shortString(u"Sheet%1"_s.arg(i + 1)));
    }

    writeSharedStrings(globals);
    globals.record(Record::Eof, {});

    // the worksheets follow the globals in the stream
    qint64 boundSheet = firstBoundSheet;
    for (int i = 0; i < m_sheets.size(); ++i) {
        QByteArray position;
        BiffStream::put32(position, quint32(globals.pos() + m_sheets.at(i).start));
        globals.patch(boundSheet + 4, position);
        boundSheet += boundSheetRecordSize + shortString(u"Sheet%1"_s.arg(i + 1)).size();
    }
}

void XlsWorkbookWriter::writeSharedStrings(BiffStream &globals)
{
    m_stringStream.flush();
    if (!m_stringFile->seek(0))
        throw AppError(Files::AtomicFile::writeFailedMessage(m_path, Files::AtomicFile::failureReason(*m_stringFile)));

    // the index of the table: every bucketSize-th entry's position, for at most 128 buckets
    const quint32 bucketSize = std::max<quint32>(8, (m_stringCount + 127) / 128);
    QByteArray extSst;
    BiffStream::put16(extSst, quint16(bucketSize));

    QByteArray data;
    data.reserve(BiffStream::MaxRecordData);
    BiffStream::put32(data, m_stringRefs);
    BiffStream::put32(data, m_stringCount);
    quint16 type = Record::Sst;
    auto flushRecord = [&] {
        globals.record(type, data);
        type = Record::Continue;
        data.clear();
    };

    // The entries are read back in large pieces: a workbook may hold millions of them.
    QByteArray window;
    qsizetype windowAt = 0;
    const auto take = [&](qsizetype size) {
        if (window.size() - windowAt < size) {
            window.remove(0, windowAt);
            windowAt = 0;
            const qsizetype have = window.size();
            window.resize(std::max<qsizetype>(have + size, 1024 * 1024));
            const qint64 got = m_stringFile->read(window.data() + have, window.size() - have);
            window.resize(have + std::max<qint64>(got, 0));
            if (window.size() < size)
                throw AppError(
                    Files::AtomicFile::writeFailedMessage(m_path, Files::AtomicFile::failureReason(*m_stringFile)));
        }
        const QByteArrayView bytes(window.constData() + windowAt, size);
        windowAt += size;
        return bytes;
    };

    for (quint32 i = 0; i < m_stringCount; ++i) {
        char head[3];
        std::memcpy(head, take(3).data(), 3);
        const quint16 length = qFromLittleEndian<quint16>(head);
        const quint8 options = quint8(head[2]);
        const int charSize = (options & 1) ? 2 : 1;
        const QByteArrayView chars = take(qsizetype(length) * charSize);

        // an entry's count and option byte stay in one record, with at least its first character
        if (data.size() + 3 + std::min<qsizetype>(chars.size(), charSize) > BiffStream::MaxRecordData)
            flushRecord();
        if (i % bucketSize == 0) {
            BiffStream::put32(extSst, quint32(globals.pos() + 4 + data.size())); // stream position
            BiffStream::put16(extSst, quint16(4 + data.size())); // offset in its record
            BiffStream::put16(extSst, 0);
        }
        data.append(head, 3);
        qsizetype done = 0;
        for (;;) {
            const qsizetype room = (BiffStream::MaxRecordData - data.size()) / charSize * charSize;
            const qsizetype part = std::min(room, chars.size() - done);
            data.append(chars.data() + done, part);
            done += part;
            if (done == chars.size())
                break;
            // the characters go on in the next record, which repeats the option byte
            flushRecord();
            BiffStream::put8(data, options & 1);
        }
    }
    flushRecord();
    globals.record(Record::ExtSst, extSst);
}

void XlsWorkbookWriter::commit()
{
    if (m_committed)
        throw AppError(Files::AtomicFile::writeFailedMessage(
            m_path, QCoreApplication::translate("Workbook", "The workbook was already finished.")));
    m_committed = true;
    if (!m_inSheet)
        startSheet();
    finishSheet();
    m_sheetStream.flush();

    const std::unique_ptr<QTemporaryFile> globalsFile = Files::AtomicFile::scratchFile(m_path);
    BiffStream globals(*globalsFile, m_path);
    writeGlobals(globals);
    globals.flush();

    Files::AtomicFile out(m_path);
    CompoundFile::write(out.file(), u"Workbook"_s, {globalsFile.get(), m_sheetFile.get()}, m_path);
    out.commit();
}

} // namespace Export
