// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/pickerlists.h"

#include "core/backendtraits.h"
#include "core/datasets/datasetquery.h"
#include "core/error.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DataSets {

// The village columns have fixed names, while the school and class columns are named by the back
// end's traits. A picker value outside the enumeration gets two empty names.
PickerColumns pickerColumns(SchoolPicker picker, Backend backend)
{
    const BackendTraits &traits = backendTraits(backend);
    switch (picker) {
    case SchoolPicker::Village:
        return {u"villcode"_s, u"villname"_s};
    case SchoolPicker::School:
        return {traits.schoolKeyColumn, traits.schoolNameColumn};
    case SchoolPicker::SchoolClass:
        return {traits.classKeyColumn, traits.classNameColumn};
    }
    return {};
}

QString pickerKeyProblem(SchoolPicker picker, Backend backend, const QString &key)
{
    // village_school_id and village_school_class_id are int; HOSxP has no village picker.
    if (!backendTraits(backend).numericSchoolKeys || picker == SchoolPicker::Village)
        return {};
    // The empty test is needed because all_of is true for an empty range. Comparing with '0' to
    // '9' turns down a sign, a space, a point and Thai digits, so "+1" fails here although toInt
    // would read it.
    bool fits = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // toInt sets fits to false when the number overflows an int: "2147483647" passes, "2147483648"
    // does not. The number itself is not used.
    if (fits)
        key.toInt(&fits); // at most 2147483647
    return fits ? QString() : u"is not a whole number (digits only, as the key column holds)"_s;
}

// The village list has nothing above it, so narrowed makes no difference there.
QueryRole pickerQuery(SchoolPicker picker, bool narrowed)
{
    switch (picker) {
    case SchoolPicker::Village:
        break;
    case SchoolPicker::School:
        return narrowed ? QueryRole::SchoolsOfVillage : QueryRole::Schools;
    case SchoolPicker::SchoolClass:
        return narrowed ? QueryRole::ClassesOfSchool : QueryRole::Classes;
    }
    return QueryRole::Villages;
}

Db::ResultSet loadPickerList(
    THOSxPDM &module, const DataSetDefinition &definition, SchoolPicker picker, const std::optional<QString> &parentKey)
{
    // What counts is whether a key was given, not what it holds: an empty but present key still
    // asks for the narrowed query.
    QueryRole role = pickerQuery(picker, parentKey.has_value());
    // A definition without the narrowed query falls back to the whole list. Only when that is
    // missing as well does the picker count as absent, and the check below throws.
    if (!definition.queries.contains(role))
        role = pickerQuery(picker, false);
    if (!definition.queries.contains(role))
        throw AppError(QCoreApplication::translate("PickerLists", "%1 has no such picker")
                           .arg(backendTraits(definition.backend).displayName));
    // The key of the picker above goes where the picker above puts its own.
    Filters filters;
    // At most one filter is set: a village key when loading schools, a school key when loading
    // classes. The role chosen above decides which query receives it.
    if (parentKey) {
        if (picker == SchoolPicker::School)
            filters.village = *parentKey;
        else
            filters.school = *parentKey;
    }
    return runQuery(definition, role, filters, queryConnection(module, role));
}

} // namespace DataSets
