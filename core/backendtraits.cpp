// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backendtraits.h"

using namespace Qt::StringLiterals;

// Holds one fixed record per back end and finds it by enum value or by name. Each record is a
// function-local static, built on the first call that asks for it and returned by reference, so a
// caller may keep the reference while the program runs. backendFromName walks allBackends and
// compares the name in each record, so a back end is found by name only when it is in that list as
// well as in the switch.
const BackendTraits &backendTraits(Backend backend)
{
    switch (backend) {
    case Backend::Hosxp: {
        static const BackendTraits Traits {.backend = Backend::Hosxp,
            .name = u"hosxp"_s,
            .displayName = u"HOSxP"_s,
            .sqlFolder = u":/sql/hosxp/"_s,
            .signIn = SignIn::signInHosxp,
            .signInSaysWhy = false,
            .villagePicker = false,
            .schoolKeyColumn = u"village_school_id"_s,
            .schoolNameColumn = u"school_name"_s,
            .classKeyColumn = u"village_school_class_id"_s,
            .classNameColumn = u"village_school_class_name"_s,
            .numericSchoolKeys = true,
            .visitKeyColumn = u"vn"_s};
        return Traits;
    }
    case Backend::Jhcis: {
        static const BackendTraits Traits {.backend = Backend::Jhcis,
            .name = u"jhcis"_s,
            .displayName = u"JHCIS"_s,
            .sqlFolder = u":/sql/jhcis/"_s,
            .signIn = SignIn::signInJhcis,
            .signInSaysWhy = true,
            .villagePicker = true,
            .schoolKeyColumn = u"schoolno"_s,
            .schoolNameColumn = u"schoolname"_s,
            .classKeyColumn = u"classcode"_s,
            .classNameColumn = u"classname"_s,
            .numericSchoolKeys = false,
            .visitKeyColumn = u"visitno"_s};
        return Traits;
    }
    }
    Q_UNREACHABLE();
}

const QList<Backend> &allBackends()
{
    static const QList<Backend> All {Backend::Hosxp, Backend::Jhcis};
    return All;
}

std::optional<Backend> backendFromName(const QString &name)
{
    for (const Backend backend : allBackends()) {
        // The comparison is exact, case included: "jhcis" is found, "JHCIS" gives nullopt.
        if (backendTraits(backend).name == name)
            return backend;
    }
    return std::nullopt;
}
