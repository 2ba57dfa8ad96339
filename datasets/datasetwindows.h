// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/datasets/datasetdefinition.h"
#include "datasets/datasetwindow.h"
#include "widgets/showformonce.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class QMdiArea;

/// A twin window class (one per data set and back end, named as the system names it): which
/// catalogue entry and back end it shows, its object name, and how it is brought up.
struct TwinWindow
{
    const QMetaObject *window = nullptr;
    DataSets::DataSetId id = DataSets::DataSetId::Person;
    Backend backend = Backend::Hosxp;
    QString objectName;
    /// Brings up the open window of the class, or opens one on module in area (ShowFormOnce).
    void (*open)(QMdiArea *area, THOSxPDM &module) = nullptr;

    /// The definition the window shows.
    DataSets::DataSetDefinition definition() const { return DataSets::definition(id, backend); }
};

/// The row of a twin window class.
template <class Window> TwinWindow twinWindow(DataSets::DataSetId id, Backend backend, const QString &objectName)
{
    return {.window = &Window::staticMetaObject,
        .id = id,
        .backend = backend,
        .objectName = objectName,
        .open = [](QMdiArea *area, THOSxPDM &module) { ShowFormOnce<Window>(area, {}, true, module); }};
}

/// The row of table for the class whose meta-object is window; the table must hold it.
const TwinWindow &twinWindowOf(const QList<TwinWindow> &table, const QMetaObject &window);

/// The twin windows of the data sets shown by a plain DataSetWindow.
const QList<TwinWindow> &dataSetTwinWindows();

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
