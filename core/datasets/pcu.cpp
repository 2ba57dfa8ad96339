// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/backendtraits.h"

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// The examination file's fields, in the programme's order.
QList<Field> examinationFields()
{
    QList<Field> fields;
    for (const QString &name : {u"level_edu"_s, u"room"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"birthday"_s,
             u"sex"_s, u"address"_s, u"moo"_s, u"aid"_s, u"unit"_s, u"va_r"_s, u"ph_r"_s, u"va_l"_s, u"ph_l"_s,
             u"hospcode"_s, u"screen_date"_s}) {
        const bool date = name == u"birthday"_s || name == u"screen_date"_s;
        const bool code = name == u"va_r"_s || name == u"ph_r"_s || name == u"va_l"_s || name == u"ph_l"_s;
        fields.append({.header = name,
            .column = name,
            .kind = date ? FieldKind::Date : FieldKind::Text,
            .reading = code ? readingColumn(name) : QString()});
    }
    return fields;
}

QList<PickerRule> examinationPickerRules(Backend backend)
{
    using enum PickerEvent;
    switch (backend) {
    case Backend::Hosxp:
        // Opening the school list reloads the classes too, before the list drops down.
        return {{.event = Shown, .load = SchoolPicker::School}, {.event = Shown, .load = SchoolPicker::SchoolClass},
            {.event = Changed,
                .on = SchoolPicker::School,
                .load = SchoolPicker::SchoolClass,
                .parent = SchoolPicker::School},
            {.event = Opened,
                .on = SchoolPicker::School,
                .load = SchoolPicker::SchoolClass,
                .parent = SchoolPicker::School}};
    case Backend::Jhcis:
        break;
    }
    // Every village's schools and every class from the start; a changed village narrows the
    // schools; a school changed or opened loads every class again.
    return {{.event = Shown, .load = SchoolPicker::Village}, {.event = Shown, .load = SchoolPicker::SchoolClass},
        {.event = Shown, .load = SchoolPicker::School},
        {.event = Changed, .on = SchoolPicker::Village, .load = SchoolPicker::School, .parent = SchoolPicker::Village},
        {.event = Changed, .on = SchoolPicker::School, .load = SchoolPicker::SchoolClass},
        {.event = Opened, .on = SchoolPicker::School, .load = SchoolPicker::SchoolClass}};
}

} // namespace

DataSetDefinition pcu(Backend backend)
{
    DataSetDefinition d {.id = DataSetId::Pcu,
        .backend = backend,
        .title = forBackend(backend, u" :: วัดสายตานักเรียน สำหรับรพสต./รพช."_s, u":: สำหรับรพสต./รพช."_s),
        .checkCaption = u"แสดงข้อมูล"_s,
        .dateRange = true,
        .pickers = {.village = backendTraits(backend).villagePicker,
            .school = true,
            .schoolClass = true,
            .rules = examinationPickerRules(backend)},
        .queries = {{QueryRole::List, sqlResource(backend, u"pcu_list"_s)},
            {QueryRole::Export, sqlResource(backend, u"pcu_export"_s)}},
        .rowNumberCaption = u"ลำดับ"_s};
    addPickerQueries(d);
    // The reports' rows. HOSxP prints the letter and the referral from one query of the visit, found
    // by its key as text; JHCIS has a query for each, taking the visit number and the date range.
    // The abnormal-eyesight list takes the filters the list query takes.
    switch (backend) {
    case Backend::Hosxp:
        d.queries.insert(QueryRole::ParentLetter, sqlResource(backend, u"report_visit"_s));
        d.queries.insert(QueryRole::Referral, sqlResource(backend, u"report_visit"_s));
        break;
    case Backend::Jhcis:
        d.queries.insert(QueryRole::ParentLetter, sqlResource(backend, u"report_letter"_s));
        d.queries.insert(QueryRole::Referral, sqlResource(backend, u"report_referral"_s));
        break;
    }
    d.queries.insert(QueryRole::AbnormalList, sqlResource(backend, u"report_abnormal"_s));
    const QList<QueryInput> visit = forBackend(backend, QList<QueryInput> {QueryInput::VisitText},
        QList<QueryInput> {QueryInput::VisitNumber, QueryInput::DateRange});
    d.queryInputs.insert(QueryRole::ParentLetter, visit);
    d.queryInputs.insert(QueryRole::Referral, visit);
    d.columns = {{.column = u"cid"_s,
                     .caption = u"เลขบัตรตัวประชาชน"_s,
                     .display = Display::Masked,
                     .centred = true,
                     .mask = u"0-0000-00000-00-0"_s},
        {.column = u"fname"_s, .caption = u"ชื่อ"_s}, {.column = u"lname"_s, .caption = u"สกุล"_s},
        {.column = u"sex"_s, .caption = u"เพศ"_s, .centred = true},
        // HOSxP sends the birth date as a date, JHCIS as Thai text.
        {.column = u"birthday"_s,
            .caption = u"วันเดือนปีเกิด"_s,
            .display = forBackend(backend, Display::Date, Display::Plain),
            .centred = true},
        {.column = u"level_edu"_s, .caption = u"ระดับชั้น"_s, .centred = true},
        {.column = u"room"_s, .caption = u"ห้อง"_s, .centred = true},
        {.column = u"va_r"_s, .caption = u"ตาเปล่า (ขวา)"_s, .centred = true},
        {.column = forBackend(backend, u"va_rph"_s, u"with_glass_r"_s), .caption = u"PH (ขวา)"_s, .centred = true},
        {.column = u"va_l"_s, .caption = u"ตาเปล่า (ซ้าย)"_s, .centred = true},
        {.column = forBackend(backend, u"va_lph"_s, u"with_glass_l"_s), .caption = u"PH (ซ้าย)"_s, .centred = true}};
    d.textExports = {{.caption = u"Export นักเรียน รพสต./รพ."_s,
        .prefix = u"Eye_Examination_for_pcu_"_s,
        .extension = u".txt"_s,
        .fields = examinationFields(),
        .source = QueryRole::Export}};
    // The bottom button's name; the grid's context menu proposes its own (ExaminationWindow).
    d.workbook = {.prefix = forBackend(backend, u"Eye_Examination_For_Pcu_"_s, u"Eye_Examination_for_pcu_"_s),
        .format = Export::WorkbookFormat::Xlsx};
    d.gridFrameCaption = u"รายละเอียด"_s;
    d.countInRed = true;
    d.queryTextFile = forBackend(backend, u"help/qry_hosxp.txt"_s, u"help/qry_jhcis.txt"_s);
    return d;
}

} // namespace DataSets
