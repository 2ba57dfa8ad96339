// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmodule.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Gives each test function its own database module and configuration folder. The constructor saves
// two environment variables and points them into the temporary folder, and the destructor puts
// them back. ModuleTest holds the module in m_env, so startModule() has to come before connecting,
// which dereferences it.
TestModule::TestModule()
{
    for (auto [name, previous] :
        {std::pair {"XDG_CONFIG_HOME", &m_previousConfig}, std::pair {"APPDATA", &m_previousAppData}}) {
        if (qEnvironmentVariableIsSet(name))
            *previous = qgetenv(name);
    }
    module.app_ini_file = dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    const QString config = dir.filePath(u"config"_s);
    QDir {}.mkpath(config);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    qputenv("APPDATA", QFile::encodeName(QDir::toNativeSeparators(config)));
}

TestModule::~TestModule()
{
    for (auto [name, previous] :
        {std::pair {"XDG_CONFIG_HOME", &m_previousConfig}, std::pair {"APPDATA", &m_previousAppData}}) {
        // A variable that was unset before is removed again, not left as an empty value.
        if (*previous)
            qputenv(name, **previous);
        else
            qunsetenv(name);
    }
}

void TestModule::connect(const Db::ConnectionParams &params)
{
    TestServer::writeSettings(module.app_ini_file, params);
    module.CheckConnection();
}

void ModuleTest::startModule()
{
    // The new module is built before an old one in m_env is destroyed, and that destructor would
    // reset the environment; endModule() comes first.
    m_env = std::make_unique<TestModule>();
    QVERIFY(m_env->dir.isValid());
}

void ModuleTest::startModule(const Db::ConnectionParams &params)
{
    startModule();
    connectModule(params);
}

void ModuleTest::connectModule(const Db::ConnectionParams &params)
{
    m_env->connect(params);
    QCOMPARE(m_env->messages, QStringList());
}

void ModuleTest::useCase(const QString &caseName)
{
    connectModule(TestServer::caseParams(caseName));
}

QStringList ModuleTest::endModule()
{
    // Copied before the reset, which destroys the recorder holding them.
    const QStringList messages = m_env ? m_env->messages : QStringList();
    m_env.reset();
    return messages;
}
