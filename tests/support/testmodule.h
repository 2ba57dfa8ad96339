// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "tests/support/testserver.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

/// The database module of one test function: its settings file in a temporary folder, and every
/// message the code shows collected in messages (the handler is put back when it goes). The module
/// is handed to what a test runs, as the program hands its own. The user's own configuration
/// folder (the per-user INI file) is a folder of its own under dir while it lives, so a test starts
/// as a new user and writes nothing into the account that runs it.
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
    std::optional<QByteArray> m_previousConfig;
    std::optional<QByteArray> m_previousAppData;
};

/// The base of a suite whose test functions each run on a database module of their own: its init()
/// calls startModule() and its cleanup() endModule().
class ModuleTest : public QObject
{
protected:
    /// A new module for the test function, in m_env.
    void startModule();
    /// The same, connected to these connection values (connectModule()).
    void startModule(const Db::ConnectionParams &params);
    /// Connects the test function's module to these values (CheckConnection); that must show nothing.
    void connectModule(const Db::ConnectionParams &params);
    /// Connects it to the database of a golden case (tests/db/cases/<caseName>).
    void useCase(const QString &caseName);
    /// Ends the test function's module; what it showed meanwhile.
    virtual QStringList endModule();

    std::unique_ptr<TestModule> m_env;
};
