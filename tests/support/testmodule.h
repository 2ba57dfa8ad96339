// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/hosxpdm.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/testserver.h"

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

/// The database module of one test function: its settings file in a temporary folder, and every
/// message the code shows recorded (MessageRecorder: messages, kinds, take()). The module
/// is handed to what a test runs, as the program hands its own. The user's own configuration
/// folder (the per-user INI file) is a folder of its own under dir while it lives, so a test starts
/// as a new user and writes nothing into the account that runs it.
class TestModule final : public MessageRecorder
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

private:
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
    /// Ends the test function's module; what it showed meanwhile that the test did not take.
    virtual QStringList endModule();
    /// For cleanup(): ends the module (endModule()) and fails the test when a message it showed is
    /// left over, one that the test did not take as expected.
    void finishModule() { verifyNoMessageLeft(endModule()); }
    /// The messages the module's code has shown since it started or since the last take, which the
    /// test expects.
    QStringList takeMessages() { return m_env->take(); }

    std::unique_ptr<TestModule> m_env;
};
