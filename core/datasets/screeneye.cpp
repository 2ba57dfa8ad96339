// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/backendtraits.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// This order is used twice, for the grid's columns and for the text file's fields. A name added
// here appears in both, and the query must return a column of that name.
const QStringList ScreenEyeColumns
    = {u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"birthday"_s, u"sex"_s, u"address"_s, u"moo"_s, u"aid"_s,
        u"screen_date"_s, u"screen_status"_s, u"screen_right"_s, u"screen_left"_s, u"hospcode"_s};

// An N shows a cross with no description, unlike the eye columns, where both values have one.
QList<PictureItem> statusPictures()
{
    return {{.value = u"N"_s, .description = QString(), .picture = Picture::Cross},
        {.value = u"Y"_s, .description = u"ตรวจ"_s, .picture = Picture::Tick}};
}

// The two eye columns share this list. HOSxP has two entries, N and Y; JHCIS has three, with two
// different values leading to the same cross and description.
QList<PictureItem> eyePictures(Backend backend)
{
    QList<PictureItem> pictures {{.value = u"N"_s, .description = u"ไม่เห็น"_s, .picture = Picture::Cross},
        {.value = u"Y"_s, .description = u"เห็น"_s, .picture = Picture::Tick}};
    // The JHCIS query writes an eye that failed the test as "ผิดปกติ" (abnormal); the grid shows it
    // as HOSxP's "N" is shown. The text file keeps the word.
    switch (backend) {
    case Backend::Hosxp:
        break;
    case Backend::Jhcis:
        // Placed first, so for JHCIS the order is this word, then N, then Y. N stays in the list
        // and is still matched.
        pictures.prepend({.value = u"ผิดปกติ"_s, .description = u"ไม่เห็น"_s, .picture = Picture::Cross});
        break;
    }
    return pictures;
}

} // namespace

DataSetDefinition screenEye(Backend backend)
{
    DataSetDefinition d {.id = DataSetId::ScreenEye,
        .backend = backend,
        .title = u":: Data Dictionary ตารางการคัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s,
        .checkCaption = u"ตรวจสอบข้อมูล"_s,
        .dateRange = true,
        .queries = {{QueryRole::List, sqlResource(backend, u"screen_eye"_s)}},
        .rowNumberCaption = u"No"_s};
    QList<Field> fields;
    // One pass builds the column and the field for each name, which keeps grid and file in the
    // same order.
    for (const QString &name : ScreenEyeColumns) {
        // A name that none of the branches below picks out keeps the default display and
        // alignment.
        Column column {.column = name};
        if (name == u"birthday"_s || name == u"screen_date"_s) {
            column.display = Display::Date;
            column.centred = true;
        } else if (name == u"screen_status"_s) {
            column.display = Display::PictureList;
            column.pictures = statusPictures();
        } else if (name == u"screen_right"_s || name == u"screen_left"_s) {
            column.display = Display::PictureList;
            column.pictures = eyePictures(backend);
        }
        d.columns.append(column);
        // The same two names are tested for the grid above. A new date column has to be added in
        // both places, or it would be a date in one and text in the other.
        const bool date = name == u"birthday"_s || name == u"screen_date"_s;
        // The status and eye fields are plain text here, so the pictures and their descriptions
        // belong to the grid alone.
        fields.append({.header = name, .column = name, .kind = date ? FieldKind::Date : FieldKind::Text});
    }
    d.textExports = {
        {.caption = u"ส่งออกข้อมูล Sightara"_s, .prefix = u"export_eye_osm_"_s, .extension = u".txt"_s, .fields = fields}};
    d.workbook = {.prefix = u"eye_osm_"_s, .format = Export::WorkbookFormat::Xls};
    // The JHCIS window keeps its bottom bar in a frame.
    d.bottomFrameCaption = forBackend(backend, QString(), u"จัดการข้อมูล"_s);
    return d;
}

} // namespace DataSets
