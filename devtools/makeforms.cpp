// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two paper forms the HELP tab offers, at build time, into the folder given:
//   Eye_Examination_for_school.xlsx  the class-teacher worksheet's columns and captions
//   Eye_Examination_for_pcu.xlsx     the health unit's examination list's columns and captions
// The columns come from the data sets' own definitions, so a form cannot drift from its window.
// Every document property and time is fixed: building again writes the same workbook.
#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"
#include "core/examination/vagrade.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <xlsxwriter.h>

#include <cstdio>
#include <ctime>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/// Blank rows the teacher or examiner fills in.
constexpr int PupilRows = 40;
/// Row (from 0) of the column captions; the heading cells lie above it.
constexpr lxw_row_t CaptionRow = 5;

/// Every VA text the examination list shows, in both spellings of counting fingers (HOSxP writes
/// "FC n", JHCIS "CF n"), best to worst.
const QStringList &vaTexts()
{
    // Built once on first use and shared by both sheets: the form's drop-down and the legend's
    // rows follow this order, so adding or moving a text here changes both.
    static const QStringList texts {u"20/20"_s, u"20/30"_s, u"20/40"_s, u"20/50"_s, u"20/70"_s, u"20/100"_s,
        u"20/200"_s, u"15/200"_s, u"13/200"_s, u"10/200"_s, u"5/200"_s, u"FC 3"_s, u"FC 2"_s, u"FC 1"_s, u"CF 3"_s,
        u"CF 2"_s, u"CF 1"_s, u"HM"_s, u"PJ"_s, u"PL"_s, u"no PL"_s};
    return texts;
}

/// What a VA text means, in Thai, for the explanation sheet.
QString vaMeaning(const QString &text)
{
    // Both prefixes are three characters long with the space, so mid(3) leaves the distance: "FC
    // 2" and "CF 2" both put "2" into the sentence.
    if (text.startsWith(u"FC "_s) || text.startsWith(u"CF "_s))
        return u"นับนิ้วได้ที่ระยะ %1 ฟุต (FC = Finger Count, CF = Count Fingers; ความหมายเดียวกัน)"_s.arg(text.mid(3));
    if (text == u"HM"_s)
        return u"เห็นเพียงมือโบกไหวๆ (Hand Motion)"_s;
    if (text == u"PJ"_s)
        return u"บอกทิศทางของแสงได้ (Projection of light)"_s;
    if (text == u"PL"_s)
        return u"รับรู้แสงได้ แต่บอกทิศทางไม่ได้ (Perception of Light)"_s;
    if (text == u"no PL"_s)
        return u"มองไม่เห็นแสง (no Perception of Light)"_s;
    // What remains is taken as a Snellen fraction, and the sentence names its two halves in
    // reverse order: "20/70" gives parts "20" and "70", so %1 becomes 70 (the distance at which
    // normal sight reads the row) and %2 becomes 20 (where the person stands). A text without a
    // slash would leave %1 empty, so a new kind of text in vaTexts() needs its own case above.
    const QStringList parts = text.split(u'/');
    return u"อ่านแถวตัวอักษรที่คนสายตาปกติอ่านได้จากระยะ %1 ฟุต เมื่อยืนห่าง %2 ฟุต"_s.arg(parts.value(1), parts.value(0));
}

/// How the examination list colours a row with this VA text.
QString vaGradeText(const QString &text)
{
    // The grade comes from the same core code that grades VA texts, not from a table kept here; a
    // text without a grade is described as having no colour.
    const std::optional<Examination::VaGrade> grade = Examination::gradeOf(text);
    if (!grade)
        return u"ไม่มีสี"_s;
    switch (*grade) {
    case Examination::VaGrade::Reduced:
        return u"สีส้มอ่อน: สายตาลดลง"_s;
    case Examination::VaGrade::CountFingers:
        return u"สีเหลืองทอง: นับนิ้วหรือแย่กว่า"_s;
    case Examination::VaGrade::NoLight:
        return u"สีแดง: มองไม่เห็นแสง"_s;
    }
    // Reached only by a value outside the three grades. The switch has no default, so a compiler
    // can warn when a grade is added without a sentence here.
    return {};
}

/// Keeps the UTF-8 bytes of the texts handed to libxlsxwriter alive until the workbook is closed.
class TextPool
{
public:
    // The returned pointer stays good while more texts are added: when the vector grows it moves
    // the QByteArray objects, but their bytes stay where they are on the heap. It ends with the
    // pool, so the pool must outlive each use of it.
    const char *operator()(const QString &text)
    {
        m_texts.push_back(text.toUtf8());
        return m_texts.back().constData();
    }
    // libxlsxwriter's property and validation structs are filled here with plain char pointers,
    // hence the cast. The bytes are for reading only: writing through the pointer would change the
    // pool's own text.
    char *mutableText(const QString &text) { return const_cast<char *>((*this)(text)); }

private:
    std::vector<QByteArray> m_texts;
};

// One workbook to write. writeForm() takes the sheet's columns from the definition, so only the
// file name and the two captions are set by hand.
struct PaperForm
{
    QString fileName;
    QString title; ///< the HELP command's caption
    QString heading; ///< the caption over the form
    // Only its row number caption and its columns are used, in their own order.
    DataSets::DataSetDefinition definition;
};

// Decides which columns get the VA drop-down. An empty result column name counts as VA, so a
// column added to either data set without one would get the list as well, whatever its caption
// says.
bool isVaColumn(const DataSets::Column &column)
{
    // The worksheet's VA columns are left empty for the teacher (no result column); the
    // examination list's read the back end's four VA results.
    return column.column.isEmpty() || column.column.startsWith(u"va_"_s) || column.column.startsWith(u"with_glass_"_s);
}

// Turns a column index from 0 into its spreadsheet letters. There is no zero digit in this
// numbering, hence the n - 1 in both steps: 25 starts as n = 26 and gives "Z" alone, while 26
// starts as n = 27, gives "A", goes on with n = 1 and ends as "AA".
QString columnLetter(int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

// Builds both sheets in memory and returns true only when closing the workbook has written the
// file. A failure is reported on standard error and gives false.
bool writeForm(const PaperForm &form, const QString &folder)
{
    // Declared before the workbook and destroyed on return, after workbook_close(), so the texts
    // outlast the workbook.
    TextPool text;
    const QString path = QDir {folder}.filePath(form.fileName);
    lxw_workbook_options options {};
    // Must stay off: the cells below are written column by column, each down all its rows, while
    // constant memory mode drops a row once a later one is begun.
    options.constant_memory = LXW_FALSE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!workbook) {
        std::fprintf(stderr, "cannot create %s\n", QFile::encodeName(path).constData());
        return false;
    }

    // Fixed properties and time: the same sources give the same workbook.
    lxw_doc_properties properties {};
    properties.title = text.mutableText(form.title);
    properties.subject = text.mutableText(form.heading);
    properties.author = text.mutableText(u"Ocumara"_s);
    properties.company = text.mutableText(u"Ocumara (THAILAND SIGHTARA)"_s);
    properties.comments = text.mutableText(u"แบบฟอร์มสำหรับพิมพ์และกรอกผลตรวจตา"_s);
    // Left at zero, libxlsxwriter would put in the current time and each build would differ.
    properties.created = 1577836800; // 2020-01-01 00:00 UTC
    workbook_set_properties(workbook, &properties);

    const char *font = "Tahoma";
    lxw_format *titleFormat = workbook_add_format(workbook);
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    format_set_font_name(titleFormat, font);
    lxw_format *label = workbook_add_format(workbook);
    format_set_bold(label);
    format_set_font_name(label, font);
    format_set_align(label, LXW_ALIGN_RIGHT);
    lxw_format *blank = workbook_add_format(workbook);
    format_set_bottom(blank, LXW_BORDER_THIN);
    format_set_font_name(blank, font);
    lxw_format *caption = workbook_add_format(workbook);
    format_set_bold(caption);
    format_set_font_name(caption, font);
    format_set_text_wrap(caption);
    format_set_align(caption, LXW_ALIGN_CENTER);
    format_set_align(caption, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(caption, LXW_BORDER_THIN);
    format_set_bg_color(caption, 0xDDE8F3);
    lxw_format *number = workbook_add_format(workbook);
    format_set_font_name(number, font);
    format_set_align(number, LXW_ALIGN_CENTER);
    format_set_border(number, LXW_BORDER_THIN);
    lxw_format *cell = workbook_add_format(workbook);
    format_set_font_name(cell, font);
    format_set_border(cell, LXW_BORDER_THIN);
    lxw_format *textCell = workbook_add_format(workbook);
    format_set_font_name(textCell, font);
    format_set_border(textCell, LXW_BORDER_THIN);
    // The text format keeps a typed ID number as typed: a leading zero stays, and the digits are
    // not turned into a rounded or exponent form.
    format_set_num_format(textCell, "@");
    lxw_format *vaCell = workbook_add_format(workbook);
    format_set_font_name(vaCell, font);
    format_set_border(vaCell, LXW_BORDER_THIN);
    format_set_align(vaCell, LXW_ALIGN_CENTER);
    // Text again, so that an entry such as 5/200 stays the text of the list and is not taken for a
    // date or a fraction.
    format_set_num_format(vaCell, "@");
    lxw_format *note = workbook_add_format(workbook);
    format_set_font_name(note, font);
    format_set_italic(note);

    lxw_worksheet *sheet = workbook_add_worksheet(workbook, text(u"แบบฟอร์ม"_s));
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, 9); // A4
    worksheet_set_margins(sheet, 0.4, 0.4, 0.6, 0.6);
    // One page wide; the 0 leaves the number of pages down open, so many columns shrink the print
    // but rows run on to further pages.
    worksheet_fit_to_pages(sheet, 1, 0);
    // Prints the captions again at the top of each page.
    worksheet_repeat_rows(sheet, CaptionRow, CaptionRow);
    worksheet_set_footer(sheet, text(u"&Lหน้า &P / &N"_s));

    // The columns: the row number, then the data set's grid columns in order.
    struct FormColumn
    {
        QString caption;
        enum { RowNumber, Cid, Va, Other } kind;
    };
    // The row number takes index 0, so column i of the definition lands in sheet column i + 1.
    QList<FormColumn> columns {{form.definition.rowNumberCaption, FormColumn::RowNumber}};
    for (const DataSets::Column &column : form.definition.columns) {
        const auto kind = column.column == u"cid"_s ? FormColumn::Cid
            : isVaColumn(column)                    ? FormColumn::Va
                                                    : FormColumn::Other;
        columns.append({column.header(), kind});
    }
    const lxw_col_t lastColumn = lxw_col_t(columns.size() - 1);
    // Both ends are inclusive and count from 0: rows 6 to 45, which the spreadsheet shows as 7 to
    // 46, make 40 pupil rows.
    const lxw_row_t firstPupil = CaptionRow + 1;
    const lxw_row_t lastPupil = CaptionRow + PupilRows;

    // Heading: the form's caption, then the cells the examiner fills in once per class.
    worksheet_merge_range(sheet, 0, 0, 0, lastColumn, text(form.heading), titleFormat);
    const QList<QPair<QString, QString>> headings {
        {u"หน่วยบริการ"_s, u"โรงเรียน"_s}, {u"ชั้น"_s, u"ห้อง"_s}, {u"วันที่ตรวจ"_s, u"ผู้ตรวจ"_s}};
    // Splits each heading row in two. With 10 columns, middle is 5: label in 0, line over 1 to 3,
    // label in 4, line over 5 to 9. The left line needs at least 8 columns in all; with 6 or 7 it
    // would be a single cell, which libxlsxwriter refuses to merge.
    const lxw_col_t middle = lxw_col_t(columns.size() / 2);
    for (int i = 0; i < headings.size(); ++i) {
        // The three pairs fill rows 1 to 3 and row 4 stays empty above the captions. A fifth pair
        // would land on the caption row.
        const lxw_row_t row = lxw_row_t(1 + i);
        worksheet_write_string(sheet, row, 0, text(headings[i].first), label);
        // The merged cells hold no text; the format's thin bottom border makes them a line to
        // write on.
        worksheet_merge_range(sheet, row, 1, row, middle - 2, "", blank);
        worksheet_write_string(sheet, row, middle - 1, text(headings[i].second), label);
        worksheet_merge_range(sheet, row, middle, row, lastColumn, "", blank);
    }

    worksheet_set_row(sheet, CaptionRow, 36, nullptr);
    for (int c = 0; c < columns.size(); ++c) {
        const FormColumn &column = columns[c];
        const double width = column.kind == FormColumn::RowNumber ? 6
            : column.kind == FormColumn::Cid                      ? 17
            : column.kind == FormColumn::Va                       ? 12
                                                                  : 14;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        worksheet_write_string(sheet, CaptionRow, lxw_col_t(c), text(column.caption), caption);
        for (lxw_row_t row = firstPupil; row <= lastPupil; ++row) {
            switch (column.kind) {
            case FormColumn::RowNumber:
                // Numbers the pupils from 1: row 6 gives 1 and row 45 gives 40.
                worksheet_write_number(sheet, row, lxw_col_t(c), double(row - CaptionRow), number);
                break;
            case FormColumn::Cid:
                // A blank is stored only because it carries a format, which draws its border and
                // sets its number format.
                worksheet_write_blank(sheet, row, lxw_col_t(c), textCell);
                break;
            case FormColumn::Va:
                worksheet_write_blank(sheet, row, lxw_col_t(c), vaCell);
                break;
            case FormColumn::Other:
                worksheet_write_blank(sheet, row, lxw_col_t(c), cell);
                break;
            }
        }

        if (column.kind == FormColumn::Cid) {
            // 13 digits, kept as text: the formula holds in Excel and in LibreOffice Calc.
            const QString first = columnLetter(c) + QString::number(firstPupil + 1);
            lxw_data_validation validation {};
            validation.validate = LXW_VALIDATION_TYPE_CUSTOM_FORMULA;
            // The length test alone would pass any 13 characters, and the number test would still
            // pass "12345678901.0". Writing the number back with 13 digits gives "0012345678901",
            // which differs, so that entry is refused, while "0123456789012" comes back the same.
            // Letters make the formula an error, which counts as not valid.
            validation.value_formula = text.mutableText(
                u"=AND(LEN(%1)=13,ISNUMBER(--%1),EXACT(%1,TEXT(--%1,\"0000000000000\")))"_s.arg(first));
            // Stop refuses a wrong entry; the milder types would let the user keep it.
            validation.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
            validation.error_title = text.mutableText(u"เลขบัตรประชาชน"_s);
            validation.error_message = text.mutableText(u"เลขบัตรประชาชนต้องเป็นตัวเลข 13 หลัก ไม่มีขีดหรือช่องว่าง"_s);
            validation.input_title = text.mutableText(u"เลขบัตรประชาชน"_s);
            validation.input_message = text.mutableText(u"ตัวเลข 13 หลัก"_s);
            validation.ignore_blank = LXW_VALIDATION_ON;
            validation.show_input = LXW_VALIDATION_ON;
            validation.show_error = LXW_VALIDATION_ON;
            worksheet_data_validation_range(sheet, firstPupil, lxw_col_t(c), lastPupil, lxw_col_t(c), &validation);
        } else if (column.kind == FormColumn::Va) {
            // Holds only pointers into the text pool, and must itself live until the validation
            // call below.
            std::vector<char *> list;
            for (const QString &va : vaTexts())
                list.push_back(text.mutableText(va));
            // The library finds the end of the list by this null pointer.
            list.push_back(nullptr);
            lxw_data_validation validation {};
            validation.validate = LXW_VALIDATION_TYPE_LIST;
            // The entries are stored as one string joined by commas, which Excel limits to 255
            // characters. The present 21 texts take 115, commas included; a text with a comma of
            // its own would be split in two.
            validation.value_list = list.data();
            validation.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
            validation.error_title = text.mutableText(u"ค่า VA"_s);
            // Names the second sheet, as does the note under the table: change the sheet's name
            // below and both texts must follow.
            validation.error_message = text.mutableText(u"เลือกค่า VA จากรายการ (ดูความหมายในแผ่นงาน \"ค่า VA\")"_s);
            validation.ignore_blank = LXW_VALIDATION_ON;
            validation.show_error = LXW_VALIDATION_ON;
            worksheet_data_validation_range(sheet, firstPupil, lxw_col_t(c), lastPupil, lxw_col_t(c), &validation);
        }
    }
    worksheet_write_string(
        sheet, lastPupil + 2, 0, text(u"ช่อง VA: เลือกจากรายการ ความหมายของแต่ละค่าอยู่ในแผ่นงาน \"ค่า VA\""_s), note);
    // Ends at the last pupil row, so the note two rows below it is seen on the screen but not
    // printed.
    worksheet_print_area(sheet, 0, 0, lastPupil, lastColumn);
    // Keeps the heading and the captions in view while the pupil rows scroll; no column is frozen.
    worksheet_freeze_panes(sheet, firstPupil, 0);

    // The second sheet: what each VA text means and how the examination list colours it.
    lxw_worksheet *legend = workbook_add_worksheet(workbook, text(u"ค่า VA"_s));
    worksheet_set_landscape(legend);
    worksheet_set_paper(legend, 9);
    worksheet_fit_to_pages(legend, 1, 0);
    worksheet_repeat_rows(legend, 2, 2);
    worksheet_set_column(legend, 0, 0, 12, nullptr);
    worksheet_set_column(legend, 1, 1, 80, nullptr);
    worksheet_set_column(legend, 2, 2, 30, nullptr);
    worksheet_write_string(legend, 0, 0, text(u"ความหมายของค่า VA (ระดับการมองเห็น) ที่เลือกได้ในแบบฟอร์ม"_s), titleFormat);
    worksheet_write_string(legend, 1, 0,
        text(u"ค่า VA เขียนแบบ Snellen ที่ระยะ 20 ฟุต; การนับนิ้วเขียนได้ทั้ง FC n (แบบ HOSxP) และ CF n (แบบ JHCIS)"_s), note);
    worksheet_write_string(legend, 2, 0, text(u"ค่า VA"_s), caption);
    worksheet_write_string(legend, 2, 1, text(u"ความหมาย"_s), caption);
    worksheet_write_string(legend, 2, 2, text(u"สีของแถวในรายการตรวจของโปรแกรม"_s), caption);
    // Starts right under the caption row, which is row 2 and is the one repeated on each printed
    // page.
    lxw_row_t row = 3;
    for (const QString &va : vaTexts()) {
        worksheet_write_string(legend, row, 0, text(va), vaCell);
        worksheet_write_string(legend, row, 1, text(vaMeaning(va)), cell);
        worksheet_write_string(legend, row, 2, text(vaGradeText(va)), cell);
        ++row;
    }

    worksheet_activate(sheet);
    // Writes the file and frees the workbook, also when it fails, so neither the workbook nor its
    // sheets and formats may be used after this.
    const lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) {
        std::fprintf(stderr, "cannot write %s: %s\n", QFile::encodeName(path).constData(), lxw_strerror(error));
        return false;
    }
    return true;
}

} // namespace

// Exits with 2 for a wrong call, 1 when a form could not be written and 0 when both were.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The folder must exist already, as nothing here creates it.
    const QString folder = QFile::decodeName(argv[1]);
    // The values follow PaperForm's field order: file name, title, heading, definition. The first
    // three are all strings, so a swap would compile unnoticed.
    const QList<PaperForm> forms {
        {u"Eye_Examination_for_school.xlsx"_s, u"Download แบบฟอร์มตรวจตาสำหรับครูประจำชั้น"_s,
            u"แบบฟอร์มตรวจตาสำหรับครูประจำชั้น (วัดสายตานักเรียน)"_s,
            DataSets::definition(DataSets::DataSetId::School, Backend::Hosxp)},
        {u"Eye_Examination_for_pcu.xlsx"_s, u"Download แบบฟอร์มตรวจตาสำหรับรพสต./รพช."_s,
            u"แบบฟอร์มตรวจตาสำหรับรพสต./รพช. (วัดสายตานักเรียน)"_s,
            DataSets::definition(DataSets::DataSetId::Pcu, Backend::Hosxp)},
    };
    // The first failure ends the run, so a later form is not tried and the build step sees the
    // error.
    for (const PaperForm &form : forms) {
        if (!writeForm(form, folder))
            return 1;
    }
    return 0;
}
