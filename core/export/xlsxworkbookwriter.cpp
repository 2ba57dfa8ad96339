// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/xlsxworkbookwriter.h"

#include "core/error.h"
#include "core/export/atomicfile.h"
#include "core/export/workbookcell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace Export {

XlsxWorkbookWriter::XlsxWorkbookWriter(const QString &path)
    : m_path {path}
    , m_file {path}
{
    // libxlsxwriter writes the finished workbook itself under the temporary file's name; its own
    // row files go to the same folder, where the workbook will need the room anyway
    m_file.file().close();
    m_tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_file.temporaryPath()).constData(), &options);
    if (!m_workbook)
        throw AppError(
            QCoreApplication::translate("Workbook", "Cannot create file \"%1\".").arg(QDir::toNativeSeparators(path)));

    m_headerFormat = workbook_add_format(m_workbook);
    format_set_bold(m_headerFormat);
    m_dateFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_dateFormat, "dd/mm/yyyy");
    m_dateTimeFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_dateTimeFormat, "dd/mm/yyyy hh:mm:ss");
    m_timeFormat = workbook_add_format(m_workbook);
    format_set_num_format(m_timeFormat, "hh:mm:ss");
}

XlsxWorkbookWriter::~XlsxWorkbookWriter()
{
    // not committed: drop the workbook and its row files without writing it out. The library
    // closes a sheet's row file only when it writes the workbook out; freed unwritten it would
    // keep the file open (on Windows the file itself stays until the program ends).
    if (m_workbook) {
        lxw_worksheet *sheet = nullptr;
        LXW_FOREACH_WORKSHEET(sheet, m_workbook)
        {
            if (sheet->optimize_tmpfile) {
                std::fclose(sheet->optimize_tmpfile);
                sheet->optimize_tmpfile = nullptr;
                sheet->file = nullptr;
            }
        }
        lxw_workbook_free(m_workbook);
    }
}

// The captions are only stored; startSheet() writes them at the top of each sheet, so they must be
// set before the first row to appear on the first sheet.
void XlsxWorkbookWriter::setHeader(const QStringList &captions)
{
    m_captions = captions;
}

void XlsxWorkbookWriter::startSheet(const QString &name, const QStringList &captions)
{
    if (!m_workbook)
        return;
    QString safe = name.left(31);
    for (QChar &c : safe) {
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    }
    m_captions = captions;
    startNextSheet(safe.isEmpty() ? QByteArray() : safe.toUtf8());
}

void XlsxWorkbookWriter::startNextSheet(const QByteArray &name)
{
    ++m_sheetCount;
    const QByteArray sheetName = name.isEmpty() ? "Sheet" + QByteArray::number(m_sheetCount) : name;
    m_sheet = workbook_add_worksheet(m_workbook, sheetName.constData());
    if (!m_sheet)
        throw AppError(AtomicFile::writeFailedMessage(
            m_path, QCoreApplication::translate("Workbook", "The worksheet could not be added.")));
    m_row = 0;
    for (int column = 0; column < m_captions.size(); ++column) {
        const QByteArray text = WorkbookCell::fromVariant(m_captions.at(column)).text.toUtf8();
        worksheet_write_string(m_sheet, 0, lxw_col_t(column), text.constData(), m_headerFormat);
    }
    m_row = 1;
}

void XlsxWorkbookWriter::addRow(const QVariantList &cells)
{
    if (!m_workbook)
        return;
    if (!m_sheet || m_row >= MaxSheetRows)
        startNextSheet();
    for (int column = 0; column < cells.size(); ++column)
        writeCell(column, cells.at(column));
    ++m_row;
    // The library writes each finished row to the sheet's row file and looks at no failure until
    // the workbook is closed; a refused write (a full disk) ends the export here, not after the
    // rest of the result has been read.
    if (std::FILE *rows = m_sheet->optimize_tmpfile; rows && std::ferror(rows)) {
        const Platform::WriteRefusal refusal = Platform::writeRefusal(fileno(rows));
        throw AppError(AtomicFile::writeFailedMessage(m_path,
            refusal.reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO))
                                     : AtomicFile::explainedRefusal(refusal.reason, refusal.problem)));
    }
}

// Dates and times are written as plain numbers; only the cell format makes them display as such.
void XlsxWorkbookWriter::writeCell(int column, const QVariant &value)
{
    const WorkbookCell cell = WorkbookCell::fromVariant(value);
    lxw_error error = LXW_NO_ERROR;
    switch (cell.kind) {
    case CellKind::Empty:
        // No cell is written, but addRow() still advances, so later values keep their place.
        return;
    case CellKind::Number:
        error = worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(column), cell.number, nullptr);
        break;
    case CellKind::Date:
        error = worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(column), cell.number, m_dateFormat);
        break;
    case CellKind::DateTime:
        error = worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(column), cell.number, m_dateTimeFormat);
        break;
    case CellKind::Time:
        error = worksheet_write_number(m_sheet, lxw_row_t(m_row), lxw_col_t(column), cell.number, m_timeFormat);
        break;
    case CellKind::Text: {
        const QByteArray text = cell.text.toUtf8();
        error = worksheet_write_string(m_sheet, lxw_row_t(m_row), lxw_col_t(column), text.constData(), nullptr);
        break;
    }
    }
    if (error != LXW_NO_ERROR)
        throw AppError(AtomicFile::writeFailedMessage(m_path, QString::fromUtf8(lxw_strerror(error))));
}

void XlsxWorkbookWriter::commit()
{
    if (!m_workbook)
        throw AppError(AtomicFile::writeFailedMessage(
            m_path, QCoreApplication::translate("Workbook", "The workbook was already finished.")));
    if (!m_sheet)
        startNextSheet();
    lxw_workbook *workbook = std::exchange(m_workbook, nullptr);
    errno = 0;
    const lxw_error error = workbook_close(workbook);
    const int systemError = errno;
    if (error != LXW_NO_ERROR) {
        // The library names its own step ("Zip generic error"); a refusal by the system (a full
        // disk) is what the user can act on.
        const bool system = systemError != 0
            && (error == LXW_ERROR_ZIP_FILE_OPERATION || error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE
                || error == LXW_ERROR_CREATING_TMPFILE || error == LXW_ERROR_CREATING_XLSX_FILE);
        throw AppError(AtomicFile::writeFailedMessage(m_path,
            system ? AtomicFile::explainedRefusal(
                QString::fromLocal8Bit(std::strerror(systemError)), Platform::writeProblemOfErrno(systemError))
                   : QString::fromUtf8(lxw_strerror(error))));
    }
    m_file.commit();
}

} // namespace Export
