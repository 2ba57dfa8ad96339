// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/biffstream.h"
#include "core/export/workbookwriter.h"

#include <QHash>
#include <QList>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace Export {

/// The Excel 97-2003 (.xls) workbook: BIFF8 records in an OLE2 compound file.
///
/// Rows go straight to a temporary file of worksheet records (one worksheet after the other),
/// and texts to a temporary file of shared strings; commit() writes the workbook globals (formats,
/// sheet list, shared-string table) to a third, then assembles the compound file from them beside
/// the target and renames it into place. Memory stays small whatever the number of rows; only an
/// index of the texts seen first (up to a fixed size) is kept to share repeated texts.
class XlsWorkbookWriter final : public WorkbookWriter
{
public:
    /// Most rows of one worksheet, the header row included.
    static constexpr int MaxSheetRows = 65536;
    /// Most columns of one worksheet.
    static constexpr int MaxColumns = 256;

    explicit XlsWorkbookWriter(const QString &path);
    ~XlsWorkbookWriter() override;

    void setHeader(const QStringList &captions) override;
    void addRow(const QVariantList &cells) override;
    void addResultRow(qint64 rowNumber, const Db::RowSource &rows, const QList<int> &columns) override;
    void commit() override;

private:
    struct Sheet
    {
        qint64 start = 0; // position of its BOF in the worksheet file
        qint64 dimensions = 0; // position of its DIMENSIONS record's data
        int rows = 0;
        int columns = 0;
    };

    // A text seen before, by its TIS-620 bytes: where its bytes are in m_keyBytes, its index.
    struct ByteKey
    {
        quint32 hash = 0;
        quint32 at = 0;
        quint32 size = 0;
        quint32 index = NoIndex;
    };
    static constexpr quint32 NoIndex = 0xFFFFFFFF;

    void startRow();
    void startSheet();
    void finishSheet();
    void writeCell(int column, const QVariant &value);
    void writeText(int column, quint32 string);
    quint32 sharedString(const QString &text);
    // A text that TIS-620 carries, as its bytes; latin1 says whether every character is within Latin-1.
    // Gives the text's key in the index when it is there now (found, or added), else null.
    quint32 sharedBytes(QByteArrayView bytes, bool latin1, const ByteKey **key = nullptr);
    quint32 sharedBytes(QByteArrayView bytes, quint32 hash, bool latin1, const ByteKey **key);
    static quint32 hashOf(QByteArrayView bytes);
    void growKeys();
    void writeGlobals(BiffStream &globals);
    void writeSharedStrings(BiffStream &globals);

    QString m_path;
    std::unique_ptr<QTemporaryFile> m_sheetFile;
    std::unique_ptr<QTemporaryFile> m_stringFile;
    BiffStream m_sheetStream;
    BiffStream m_stringStream;
    QList<Sheet> m_sheets;
    bool m_inSheet = false;
    bool m_committed = false;
    QStringList m_captions;
    QList<quint32> m_captionStrings;
    // Texts that TIS-620 carries are found by their bytes (an open-addressing table over one buffer),
    // any other by the text; each text has one place, so repeats are found as a text index would.
    std::vector<ByteKey> m_keys;
    // One byte a slot of m_keys: 0 while empty, else TagUsed and seven more bits of the key's hash.
    // A lookup walks these (sixteen times smaller than the keys, so mostly in the cache) and reads
    // a key only where its tag matches: most texts of a listing are seen once and miss the table.
    std::vector<quint8> m_tags;
    static constexpr quint8 TagUsed = 0x80;
    static quint8 tagOf(quint32 hash) { return quint8(TagUsed | (hash >> 25)); }
    // Each column's last text found in the index (its key): the rows of a listing repeat many of them.
    // A short text's bytes are kept beside it, a longer one's read from its key's place in m_keyBytes.
    struct LastText
    {
        quint32 at = 0;
        quint32 size = 0;
        quint32 index = NoIndex;
        char bytes[20] = {};
    };
    std::vector<LastText> m_lastText;
    // Each column's recent short texts found in the index, one place per hash value, with their bytes
    // beside them: a text a column repeats (a name, a date) is found there without reaching the
    // index, whose keys and bytes are spread over megabytes and so out of the cache.
    struct CachedText
    {
        quint32 hash = 0;
        quint32 index = NoIndex;
        quint32 at = 0; // where the key's bytes are in m_keyBytes
        quint8 size = 0;
        char bytes[19] = {};
    };
    static constexpr std::size_t CachedTextsPerColumn = 1024;
    std::vector<std::vector<CachedText>> m_cachedTexts;
    // A result row's cells between looking at them and writing them (addResultRow).
    struct PendingCell
    {
        enum Kind : quint8 { Value, Known, Text } kind = Value;
        bool latin1 = false;
        quint32 hash = 0;
        quint32 index = NoIndex; // Known: the text's index
        QByteArrayView bytes; // Text: its bytes, and its place among the column's recent texts
        CachedText *cached = nullptr;
    };
    std::vector<PendingCell> m_rowCells;
    static void remember(LastText &last, quint32 at, QByteArrayView bytes, quint32 index);
    // A result row's TIS-620 text cell: known at once, or to be looked up in the index.
    void lookAtText(int cell, QByteArrayView bytes);
    // A cell to be looked up: its index, found or added, kept as its column's last and recent text.
    void writePendingText(int cell, const PendingCell &pending);
    std::size_t m_keyCount = 0;
    QByteArray m_keyBytes;
    QByteArray m_wideChars; // an entry's characters as UTF-16, while it is written
    QHash<QString, quint32> m_stringIndex;
    qint64 m_indexBytes = 0;
    quint32 m_stringCount = 0;
    quint32 m_stringRefs = 0;
};

} // namespace Export
