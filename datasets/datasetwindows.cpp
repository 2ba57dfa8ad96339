// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/datasetwindows.h"

using namespace Qt::StringLiterals;
using DataSets::DataSetId;

// Ties each window class to one table row, so its data set, back end and object name are written
// down once. A constructor finds its row by the class's meta-object, hands the row's definition to
// the base class and then takes the row's object name. A new class therefore needs both a row in
// the table and a macro line.
const TwinWindow &twinWindowOf(const QList<TwinWindow> &table, const QMetaObject &window)
{
    for (const TwinWindow &row : table) {
        // Compares addresses, not class names; the returned reference points into table, which
        // must outlive it.
        if (row.window == &window)
            return row;
    }
    // A class without a row breaks the precondition; nothing is reported to the caller.
    Q_UNREACHABLE();
}

const QList<TwinWindow> &dataSetTwinWindows()
{
    // Built on the first call and kept until exit, so references to its rows stay valid.
    static const QList<TwinWindow> All {
        twinWindow<Tfrm_person>(DataSetId::Person, Backend::Hosxp, u"frm_person"_s),
        twinWindow<TFrm_PersonJ>(DataSetId::Person, Backend::Jhcis, u"Frm_PersonJ"_s),
        twinWindow<Tfrm_screen_va>(DataSetId::ScreenVa, Backend::Hosxp, u"frm_screen_va"_s),
        twinWindow<TFrm_Screen_VaJ>(DataSetId::ScreenVa, Backend::Jhcis, u"Frm_Screen_VaJ"_s),
        twinWindow<Tfrm_screen_eye>(DataSetId::ScreenEye, Backend::Hosxp, u"frm_screen_eye"_s),
        twinWindow<TFrm_Screen_EyeJ>(DataSetId::ScreenEye, Backend::Jhcis, u"Frm_Screen_EyeJ"_s),
        twinWindow<TFrm_Eye_Examination_for_school>(
            DataSetId::School, Backend::Hosxp, u"Frm_Eye_Examination_for_school"_s),
        twinWindow<TFrm_Jhcis_Eye_Examination_for_school>(
            DataSetId::School, Backend::Jhcis, u"Frm_Jhcis_Eye_Examination_for_school"_s),
    };
    return All;
}

namespace {

// Each constructor takes what its class's row says.
template <class Window> const TwinWindow &rowOf()
{
    // Relies on Q_OBJECT in Window; without it the name would resolve to the base class's
    // meta-object.
    return twinWindowOf(dataSetTwinWindows(), Window::staticMetaObject);
}

} // namespace

// For Tfrm_person this passes the Person definition for Hosxp and sets the name "frm_person".
#define OCUMARA_TWIN_WINDOW(Window)                                                                                    \
    Window::Window(THOSxPDM &module, QWidget *parent)                                                                  \
        : DataSetWindow {module, rowOf<Window>().definition(), parent}                                                 \
    {                                                                                                                  \
        setObjectName(rowOf<Window>().objectName);                                                                     \
    }

OCUMARA_TWIN_WINDOW(Tfrm_person)
OCUMARA_TWIN_WINDOW(TFrm_PersonJ)
OCUMARA_TWIN_WINDOW(Tfrm_screen_va)
OCUMARA_TWIN_WINDOW(TFrm_Screen_VaJ)
OCUMARA_TWIN_WINDOW(Tfrm_screen_eye)
OCUMARA_TWIN_WINDOW(TFrm_Screen_EyeJ)
OCUMARA_TWIN_WINDOW(TFrm_Eye_Examination_for_school)
OCUMARA_TWIN_WINDOW(TFrm_Jhcis_Eye_Examination_for_school)
