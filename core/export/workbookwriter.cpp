// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/workbookwriter.h"

#include "core/export/xlsworkbookwriter.h"
#include "core/export/xlsxworkbookwriter.h"

namespace Export {

// Picks the concrete writer for the requested format and returns it as the base type, whose
// virtual destructor lets callers destroy it through that pointer.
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
