// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/workbookwriter.h"

#include "export/xlsworkbookwriter.h"
#include "export/xlsxworkbookwriter.h"

namespace Export {

WorkbookWriter::~WorkbookWriter() = default;

std::unique_ptr<WorkbookWriter> WorkbookWriter::create(WorkbookFormat format, const QString &path)
{
    switch (format) {
    case WorkbookFormat::Xls:
        return std::make_unique<XlsWorkbookWriter>(path);
    case WorkbookFormat::Xlsx:
        break;
    }
    return std::make_unique<XlsxWorkbookWriter>(path);
}

} // namespace Export
