// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasetwindows.h"

using DataSets::DataSetId;

Tfrm_person::Tfrm_person(QWidget *parent)
    : DataSetWindow {DataSets::definition(DataSetId::Person, Backend::Hosxp), parent}
{
    setObjectName(QStringLiteral("frm_person"));
}

TFrm_PersonJ::TFrm_PersonJ(QWidget *parent)
    : DataSetWindow {DataSets::definition(DataSetId::Person, Backend::Jhcis), parent}
{
    setObjectName(QStringLiteral("Frm_PersonJ"));
}
