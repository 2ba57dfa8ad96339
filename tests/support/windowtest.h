// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"

/// The base of a window suite: each test function gets a database module of its own (startModule())
/// and keeps the windows it opens in m_windows; endModule() deletes those still open before the
/// module they read.
class WindowTest : public ModuleTest
{
protected:
    QStringList endModule() override
    {
        m_windows.clear();
        return ModuleTest::endModule();
    }

    OpenedWindows m_windows;
};
