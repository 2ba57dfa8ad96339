// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/atomicfile.h"
#include "core/export/workbookwriter.h"

#include <QByteArray>
#include <QTemporaryFile>

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace Export {

/// The Excel 2007 and later (.xlsx) workbook, written by libxlsxwriter one row at a time
/// (its constant-memory mode), so a large result never sits whole in memory.
class XlsxWorkbookWriter final : public WorkbookWriter
{
public:
    /// Most rows of one worksheet, the header row included.
    static constexpr int MaxSheetRows = 1048576;

    explicit XlsxWorkbookWriter(const QString &path);
    ~XlsxWorkbookWriter() override;

    void setHeader(const QStringList &captions) override;
    void startSheet(const QString &name, const QStringList &captions) override;
    void addRow(const QVariantList &cells) override;
    void commit() override;

private:
    void startNextSheet(const QByteArray &name = {});
    void writeCell(int column, const QVariant &value);

    QString m_path;
    AtomicFile m_file;
    QByteArray m_tmpdir;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_headerFormat = nullptr;
    lxw_format *m_dateFormat = nullptr;
    lxw_format *m_dateTimeFormat = nullptr;
    lxw_format *m_timeFormat = nullptr;
    QStringList m_captions;
    int m_sheetCount = 0;
    int m_row = 0;
};

} // namespace Export
