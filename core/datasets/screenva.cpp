// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// Gives the order of both the grid's columns and the text file's fields, so a change here alters
// the exported layout too.
const QStringList VaColumns = {u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"birthday"_s, u"sex"_s, u"address"_s,
    u"moo"_s, u"aid"_s, u"unit"_s, u"va_r"_s, u"va_l"_s, u"va_date"_s, u"hospcode"_s};

// Decides the kind of the exported field only; the grid makes its own choice of display below.
bool isDate(const QString &column)
{
    return column == u"birthday"_s || column == u"va_date"_s;
}

} // namespace

DataSetDefinition screenVa(Backend backend)
{
    DataSetDefinition d {.id = DataSetId::ScreenVa,
        .backend = backend,
        .title = u":: Data Dictionary บันทึกผลวัดสายตา(VA) ด้วย Snellen โดยรพสต./รพ."_s,
        .checkCaption = u"ตรวจสอบข้อมูล"_s,
        .dateRange = true,
        .queries = {{QueryRole::List, sqlResource(backend, u"screen_va"_s)}},
        .rowNumberCaption = u"No"_s};
    QList<Field> fields;
    for (const QString &name : VaColumns) {
        // Every column is centred except the first and last names.
        const bool centred = name != u"fname"_s && name != u"lname"_s;
        // Only birthday is displayed as a date. va_date is shown plain in the grid, although
        // isDate() makes it a date in the text file.
        d.columns.append(
            {.column = name, .display = name == u"birthday"_s ? Display::Date : Display::Plain, .centred = centred});
        // Only va_r and va_l have a reading column; the other fields get an empty name for it.
        const bool code = name == u"va_r"_s || name == u"va_l"_s;
        fields.append({.header = name,
            .column = name,
            .kind = isDate(name) ? FieldKind::Date : FieldKind::Text,
            .reading = code ? readingColumn(name) : QString()});
    }
    d.textExports = {{.caption = u"ส่งออกข้อมูล (VA) รพสต./รพ."_s,
        .prefix = u"export_eye_va_"_s,
        .extension = u".txt"_s,
        .fields = fields}};
    d.workbook = {.prefix = u"eye_va_"_s, .format = Export::WorkbookFormat::Xls};
    return d;
}

} // namespace DataSets
