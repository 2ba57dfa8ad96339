// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/biffstream.h"
#include "core/export/workbookwriter.h"

#include <QHash>
#include <QList>
#include <QTemporaryFile>

#include <memory>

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
    void commit() override;

private:
    struct Sheet
    {
        qint64 start = 0; // position of its BOF in the worksheet file
        qint64 dimensions = 0; // position of its DIMENSIONS record's data
        int rows = 0;
        int columns = 0;
    };

    void startSheet();
    void finishSheet();
    void writeCell(int column, const QVariant &value);
    quint32 sharedString(const QString &text);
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
    QHash<QString, quint32> m_stringIndex;
    qint64 m_indexBytes = 0;
    quint32 m_stringCount = 0;
    quint32 m_stringRefs = 0;
};

} // namespace Export
