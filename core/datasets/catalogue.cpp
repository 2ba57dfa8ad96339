// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/datasets/catalogue.h"

#include "core/error.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace DataSets {

// One file per data set.
DataSetDefinition person(Backend backend);
DataSetDefinition screenEye(Backend backend);
DataSetDefinition screenVa(Backend backend);
DataSetDefinition school(Backend backend);
DataSetDefinition pcu(Backend backend);

const CatalogueBackend &CatalogueEntry::on(Backend backend) const
{
    switch (backend) {
    case Backend::Hosxp:
        return hosxp;
    case Backend::Jhcis:
        return jhcis;
    }
    Q_UNREACHABLE();
}

const QList<CatalogueEntry> &catalogue()
{
    // The menus' two sections: the elderly's cataract programme, and the pupils' eyesight.
    static const QString Cataract = u"ตาต้อกระจกผู้สูงอายุ"_s;
    static const QString Pupils = u"วัดสายตานักเรียน"_s;
    // Whether a data set lists a person once.
    constexpr bool OncePerPerson = true;
    constexpr bool AnyRows = false;
    // Whether the month's delivery sends it; the class teacher's worksheet stays at the school.
    constexpr bool Delivered = true;
    constexpr bool KeptAtSchool = false;
    // Id, command-line name, Ctrl+digit, whether it lists a person once, whether the month's
    // delivery sends it and its name there; then HOSxP's definition, heading and caption, and JHCIS's.
    static const QList<CatalogueEntry> All {
        {DataSetId::Person, u"person"_s, Qt::Key_1, OncePerPerson, Delivered, u"ประชากร"_s,
            {person, Cataract, u"H ข้อมูลประชากร ในเขตรับผิดชอบ"_s}, {person, Cataract, u"J ข้อมูลประชากร ในเขตรับผิดชอบ"_s}},
        {DataSetId::ScreenEye, u"screen-eye"_s, Qt::Key_2, AnyRows, Delivered, u"คัดกรองสายตาโดย อสม."_s,
            {screenEye, Cataract, u"H Export คัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s},
            {screenEye, Cataract, u"J Export คัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s}},
        {DataSetId::ScreenVa, u"screen-va"_s, Qt::Key_3, AnyRows, Delivered, u"วัดสายตา (VA) ด้วย Snellen"_s,
            {screenVa, Cataract, u"H Export วัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s},
            {screenVa, Cataract, u"J Export วัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s}},
        {DataSetId::School, u"school"_s, Qt::Key_4, OncePerPerson, KeptAtSchool, u"ครูประจำชั้น"_s,
            {school, Pupils, u"วัดสายตานักเรียน สำหรับครูประจำชั้น"_s}, {school, Pupils, u"วัดสายตานักเรียน สำหรับครูประจำชั้น"_s}},
        {DataSetId::Pcu, u"pcu"_s, Qt::Key_5, AnyRows, Delivered, u"วัดสายตานักเรียน"_s,
            {pcu, Pupils, u"วัดสายตานักเรียน สำหรับรพสต./รพช."_s}, {pcu, Pupils, u"วัดสายตานักเรียน สำหรับรพสต./รพช."_s}},
    };
    return All;
}

const CatalogueEntry &catalogueEntry(DataSetId id)
{
    for (const CatalogueEntry &entry : catalogue()) {
        if (entry.id == id)
            return entry;
    }
    // Every data set has its entry; a test holds the catalogue to it.
    throw AppError(QCoreApplication::translate("DataSetQuery", "The data set %1 is not available").arg(int(id)));
}

} // namespace DataSets
