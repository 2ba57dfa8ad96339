// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/backendtraits.h"

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// Each field's header is the query's own column name, so renaming a column in the SQL means
// changing the name here too. Only the kind of birthdate depends on the back end; the other twelve
// fields are exported as text.
QList<Field> personFields(Backend backend)
{
    // HOSxP hands the birth date over as day/month/year text, JHCIS as a date.
    const FieldKind birth = forBackend(backend, FieldKind::DayMonthYearText, FieldKind::Date);
    QList<Field> fields;
    for (const QString &name :
        {u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"sex"_s, u"birthdate"_s, u"village_moo"_s, u"address"_s,
            u"address_id"_s, u"pttype_hospmain"_s, u"pttype_hospsub"_s, u"nationality"_s, u"his"_s})
        fields.append({.header = name, .column = name, .kind = name == u"birthdate"_s ? birth : FieldKind::Text});
    return fields;
}

} // namespace

DataSetDefinition person(Backend backend)
{
    DataSetDefinition d {.id = DataSetId::Person,
        .backend = backend,
        .title = u":: ข้อมูลประชากร ในเขตรับผิดชอบ"_s,
        .checkCaption = u"ตรวจสอบข้อมูล ประชากร"_s,
        .dateRange = false,
        .queries = {{QueryRole::List, sqlResource(backend, u"person"_s)}},
        .rowNumberCaption = u"No"_s};
    // The flag beside each name says whether the column is centred. The order is that of the grid,
    // and the positions are used below: cid must stay at index 0 and birthdate at index 5, so a
    // column inserted before either would move its display setting to the wrong one.
    const QList<std::pair<QString, bool>> columns
        = {{u"cid"_s, true}, {u"pname"_s, true}, {u"fname"_s, false}, {u"lname"_s, false}, {u"sex"_s, true},
            {u"birthdate"_s, false}, {u"village_moo"_s, true}, {u"address"_s, true}, {u"address_id"_s, true},
            {u"pttype_hospmain"_s, true}, {u"pttype_hospsub"_s, true}, {u"nationality"_s, true}, {u"his"_s, true}};
    for (const auto &[name, centred] : columns)
        d.columns.append({.column = name, .centred = centred});
    d.columns[0].display = Display::Masked;
    d.columns[0].mask = u"0 0000 00000 00 0"_s;
    // Index 5 is birthdate. HOSxP's value is already day/month/year text and is shown as it comes,
    // while JHCIS's is a date that needs date display.
    d.columns[5].display = forBackend(backend, Display::Plain, Display::Date);

    // Built once, so the .txt and .csv exports carry the same fields in the same order.
    const QList<Field> fields = personFields(backend);
    d.textExports = {{.caption = u"Person"_s, .prefix = u"export_person_"_s, .extension = u".txt"_s, .fields = fields},
        {.caption = u"Person"_s, .prefix = u"export_person_"_s, .extension = u".csv"_s, .fields = fields}};
    d.workbook = {.prefix = u"person_"_s, .format = Export::WorkbookFormat::Xls};
    return d;
}

} // namespace DataSets
