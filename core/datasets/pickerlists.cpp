// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/pickerlists.h"

#include "core/datasets/sqltemplate.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DataSets {

PickerColumns pickerColumns(SchoolPicker picker, Backend backend)
{
    const bool hosxp = backend == Backend::Hosxp;
    switch (picker) {
    case SchoolPicker::Village:
        return {u"villcode"_s, u"villname"_s};
    case SchoolPicker::School:
        return hosxp ? PickerColumns {u"village_school_id"_s, u"school_name"_s}
                     : PickerColumns {u"schoolno"_s, u"schoolname"_s};
    case SchoolPicker::SchoolClass:
        return hosxp ? PickerColumns {u"village_school_class_id"_s, u"village_school_class_name"_s}
                     : PickerColumns {u"classcode"_s, u"classname"_s};
    }
    return {};
}

QString pickerKeyProblem(SchoolPicker picker, Backend backend, const QString &key)
{
    // village_school_id and village_school_class_id are int; HOSxP has no village picker.
    if (backend != Backend::Hosxp || picker == SchoolPicker::Village)
        return {};
    bool fits = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (fits)
        key.toInt(&fits); // at most 2147483647
    return fits ? QString() : u"is not a whole number (digits only, as the key column holds)"_s;
}

QString pickerListSql(SchoolPicker picker, Backend backend, const std::optional<QString> &parentKey,
    const std::function<QString(const QString &)> &escape)
{
    const bool hosxp = backend == Backend::Hosxp;
    switch (picker) {
    case SchoolPicker::Village:
        if (hosxp)
            break;
        return u"select * from village INNER JOIN villageschool on villageschool.villcode=village.villcode "
               "GROUP BY village.villcode"_s;
    case SchoolPicker::School:
        if (hosxp)
            return u"select * from village_school"_s;
        if (!parentKey)
            return u"SELECT * from villageschool"_s;
        return fillSql(u"SELECT * from villageschool where villcode=:village"_s,
            {{u"village"_s, *parentKey}}, escape);
    case SchoolPicker::SchoolClass:
        if (!hosxp)
            return u"SELECT * from cschoolclass"_s;
        if (!parentKey)
            return u"select * from village_school_class"_s;
        return fillSql(u"select * from village_school_class vsc  INNER JOIN village_student vs "
                       "on vs.village_school_class_id=vsc.village_school_class_id  where vs.village_school_id=:school "
                       "GROUP BY vs.village_school_class_id"_s,
            {{u"school"_s, *parentKey}}, escape);
    }
    throw AppError(u"HOSxP has no village picker"_s);
}

Db::ResultSet loadPickerList(
    THOSxPDM &module, SchoolPicker picker, Backend backend, const std::optional<QString> &parentKey)
{
    Db::Connection &connection = GetMainConnection(module);
    const QString sql = pickerListSql(
        picker, backend, parentKey, [&connection](const QString &text) { return connection.escape(text); });
    std::optional<Db::ResultSet> rows = OpenQueryData(module, sql);
    return rows ? std::move(*rows) : Db::ResultSet();
}

} // namespace DataSets
