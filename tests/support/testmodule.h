// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "tests/support/testserver.h"

#include <QStringList>
#include <QTemporaryDir>

/// The database module of one test function: its settings file in a temporary folder, and every
/// message the code shows collected in messages (the handler is put back when it goes). The module
/// is handed to what a test runs, as the program hands its own.
class TestModule final
{
public:
    TestModule();
    ~TestModule();
    TestModule(const TestModule &) = delete;
    TestModule &operator=(const TestModule &) = delete;

    /// Writes settings for these connection values and runs CheckConnection.
    void connect(const Db::ConnectionParams &params);

    QTemporaryDir dir;
    THOSxPDM module;
    QStringList messages;
    /// The kind of each message, in the same order.
    QList<Messages::Kind> kinds;

private:
    Messages::Handler m_previous;
};
