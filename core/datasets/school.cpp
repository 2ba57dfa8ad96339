// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/datasetdefinition.h"

#include "core/backendtraits.h"

using namespace Qt::StringLiterals;

namespace DataSets {

namespace {

// Tells the school and class pickers when to load and from which key. A rule with a parent loads
// the list narrowed by that picker's key; a rule without one loads the whole list.
QList<PickerRule> worksheetPickerRules(Backend backend)
{
    using enum PickerEvent;
    switch (backend) {
    case Backend::Hosxp:
        // Both lists are filled when the window is shown, the classes unnarrowed because no school
        // is chosen yet. Opening or changing the school then reloads the classes for that school.
        return {{.event = Shown, .load = SchoolPicker::School}, {.event = Shown, .load = SchoolPicker::SchoolClass},
            {.event = Opened,
                .on = SchoolPicker::School,
                .load = SchoolPicker::SchoolClass,
                .parent = SchoolPicker::School},
            {.event = Changed,
                .on = SchoolPicker::School,
                .load = SchoolPicker::SchoolClass,
                .parent = SchoolPicker::School}};
    // Leaves the switch for the return below it, so the function also ends in a return for a value
    // that matches no case.
    case Backend::Jhcis:
        break;
    }
    // Only the villages load at the start. The schools wait until the village picker is opened or
    // changed, and the classes until a school is changed; that last rule has no parent, so it
    // loads every class and not just the school's.
    return {{.event = Shown, .load = SchoolPicker::Village},
        {.event = Opened, .on = SchoolPicker::Village, .load = SchoolPicker::School, .parent = SchoolPicker::Village},
        {.event = Changed, .on = SchoolPicker::Village, .load = SchoolPicker::School, .parent = SchoolPicker::Village},
        {.event = Changed, .on = SchoolPicker::School, .load = SchoolPicker::SchoolClass}};
}

} // namespace

DataSetDefinition school(Backend backend)
{
    DataSetDefinition d {.id = DataSetId::School,
        .backend = backend,
        .title = u" :: วัดสายตานักเรียน สำหรับครูประจำชั้น ป.1"_s,
        .checkCaption = u"แสดงข้อมูล"_s,
        .dateRange = false,
        .pickers = {.village = backendTraits(backend).villagePicker,
            .school = true,
            .schoolClass = true,
            .rules = worksheetPickerRules(backend)},
        .queries = {{QueryRole::List, sqlResource(backend, u"school"_s)}},
        .rowNumberCaption = u"ลำดับ"_s};
    // loadPickerList() throws for a picker whose query is not in d.queries, so the pickers
    // switched on above depend on this call.
    addPickerQueries(d);
    // The birth date column has a different name in each back end's query, but the caption is the
    // same. The last four columns name no query column, which is what leaves their cells blank.
    d.columns = {{.column = u"cid"_s,
                     .caption = u"เลขบัตรตัวประชาชน"_s,
                     .display = Display::Masked,
                     .mask = u"0-0000-00000-00-0"_s},
        {.column = u"fname"_s, .caption = u"ชื่อ"_s}, {.column = u"lname"_s, .caption = u"สกุล"_s},
        {.column = u"sex"_s, .caption = u"เพศ"_s, .centred = true},
        {.column = forBackend(backend, u"birth"_s, u"birthday"_s), .caption = u"วันเดือนปีเกิด"_s, .centred = true},
        {.column = u"level_edu"_s, .caption = u"ระดับชั้น"_s, .centred = true},
        {.column = u"room"_s, .caption = u"ห้อง"_s, .centred = true},
        // Left empty for the class teacher to fill in on paper.
        {.caption = u"ขวา VA (ตาเปล่า)"_s}, {.caption = u"ขวา VA (ใส่แว่นเดิม)"_s}, {.caption = u"ซ้าย VA (ตาเปล่า)"_s},
        {.caption = u"ซ้าย VA (ใส่แว่นเดิม)"_s}};
    // The two prefixes differ only in the capital F of "For", which matters where file names are
    // case-sensitive. No text export is defined for this data set, so the workbook is its one
    // export format here.
    d.workbook = {.prefix = forBackend(backend, u"Eye_Examination_For_School_"_s, u"Eye_Examination_for_school_"_s),
        .format = Export::WorkbookFormat::Xlsx};
    d.gridFrameCaption = u"รายละเอียด"_s;
    d.countInRed = true;
    d.queryTextFile = forBackend(backend, u"help/qry_hosxp_goal.txt"_s, u"help/qry_jhcis_goal.txt"_s);
    return d;
}

} // namespace DataSets
