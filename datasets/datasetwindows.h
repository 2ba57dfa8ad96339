// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datasets/datasetwindow.h"

/// The population of the unit's area of responsibility, HOSxP.
class Tfrm_person final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit Tfrm_person(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The population of the unit's area of responsibility, JHCIS.
class TFrm_PersonJ final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_PersonJ(THOSxPDM &module, QWidget *parent = nullptr);
};

/// Visual acuity measured with a Snellen chart at the unit, HOSxP.
class Tfrm_screen_va final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit Tfrm_screen_va(THOSxPDM &module, QWidget *parent = nullptr);
};

/// Visual acuity measured with a Snellen chart at the unit, JHCIS.
class TFrm_Screen_VaJ final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_Screen_VaJ(THOSxPDM &module, QWidget *parent = nullptr);
};

/// Eye screening by village health volunteers, fingers counted at 3 metres, HOSxP.
class Tfrm_screen_eye final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit Tfrm_screen_eye(THOSxPDM &module, QWidget *parent = nullptr);
};

/// Eye screening by village health volunteers, fingers counted at 3 metres, JHCIS.
class TFrm_Screen_EyeJ final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_Screen_EyeJ(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The class list on which a class teacher examines the pupils' eyes, HOSxP.
class TFrm_Eye_Examination_for_school final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_Eye_Examination_for_school(THOSxPDM &module, QWidget *parent = nullptr);
};

/// The class list on which a class teacher examines the pupils' eyes, JHCIS.
class TFrm_Jhcis_Eye_Examination_for_school final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_Jhcis_Eye_Examination_for_school(THOSxPDM &module, QWidget *parent = nullptr);
};
