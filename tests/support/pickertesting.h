// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datasets/schoolpickers.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QString>
#include <QTest>

/// Helpers shared by the tests of the windows with school pickers.

/// How many of the calls a spy on SchoolPickers' list loads saw were for picker.
inline int loads(const QSignalSpy &spy, DataSets::SchoolPicker picker)
{
    int count = 0;
    for (const QList<QVariant> &call : spy)
        count += call.at(0).value<DataSets::SchoolPicker>() == picker ? 1 : 0;
    return count;
}

/// Opens and closes a picker's list as a click on it does.
inline void openList(QComboBox *box)
{
    box->showPopup();
    box->hidePopup();
}

/// Chooses the entry showing text; fails the test when there is none.
inline void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}
