// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datasets/datasetwindow.h"

/// The population of the unit's area of responsibility, HOSxP.
class Tfrm_person final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit Tfrm_person(QWidget *parent = nullptr);
};

/// The population of the unit's area of responsibility, JHCIS.
class TFrm_PersonJ final : public DataSetWindow
{
    Q_OBJECT

public:
    explicit TFrm_PersonJ(QWidget *parent = nullptr);
};
