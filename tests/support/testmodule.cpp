// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/testmodule.h"

using namespace Qt::StringLiterals;

TestModule::TestModule()
{
    module.app_ini_file = dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    m_previous = Messages::setHandler([this](const QString &text, Messages::Kind kind) {
        messages << text;
        kinds << kind;
    });
}

TestModule::~TestModule()
{
    Messages::setHandler(m_previous);
}

void TestModule::connect(const Db::ConnectionParams &params)
{
    TestServer::writeSettings(module.app_ini_file, params);
    module.CheckConnection();
}
