// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/datasetwindows.h"

using DataSets::DataSetId;

Tfrm_person::Tfrm_person(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::Person, Backend::Hosxp), parent}
{
    setObjectName(QStringLiteral("frm_person"));
}

TFrm_PersonJ::TFrm_PersonJ(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::Person, Backend::Jhcis), parent}
{
    setObjectName(QStringLiteral("Frm_PersonJ"));
}

Tfrm_screen_va::Tfrm_screen_va(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::ScreenVa, Backend::Hosxp), parent}
{
    setObjectName(QStringLiteral("frm_screen_va"));
}

TFrm_Screen_VaJ::TFrm_Screen_VaJ(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::ScreenVa, Backend::Jhcis), parent}
{
    setObjectName(QStringLiteral("Frm_Screen_VaJ"));
}

Tfrm_screen_eye::Tfrm_screen_eye(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::ScreenEye, Backend::Hosxp), parent}
{
    setObjectName(QStringLiteral("frm_screen_eye"));
}

TFrm_Screen_EyeJ::TFrm_Screen_EyeJ(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::ScreenEye, Backend::Jhcis), parent}
{
    setObjectName(QStringLiteral("Frm_Screen_EyeJ"));
}

TFrm_Eye_Examination_for_school::TFrm_Eye_Examination_for_school(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::School, Backend::Hosxp), parent}
{
    setObjectName(QStringLiteral("Frm_Eye_Examination_for_school"));
}

TFrm_Jhcis_Eye_Examination_for_school::TFrm_Jhcis_Eye_Examination_for_school(THOSxPDM &module, QWidget *parent)
    : DataSetWindow {module, DataSets::definition(DataSetId::School, Backend::Jhcis), parent}
{
    setObjectName(QStringLiteral("Frm_Jhcis_Eye_Examination_for_school"));
}
