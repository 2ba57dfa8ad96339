// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/config/usersettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

/// A user configuration folder of the test's own, so that the per-user INI file (the date era,
/// the remembered folders) is a new user's and not the account's that runs the tests; the
/// variables are put back when it goes.
class TemporaryUserConfig final
{
public:
    TemporaryUserConfig()
        : m_xdg {qgetenv("XDG_CONFIG_HOME")}
        , m_appData {qgetenv("APPDATA")}
        , m_hadXdg {qEnvironmentVariableIsSet("XDG_CONFIG_HOME")}
        , m_hadAppData {qEnvironmentVariableIsSet("APPDATA")}
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        qputenv("APPDATA", QFile::encodeName(QDir::toNativeSeparators(m_dir.path())));
    }
    ~TemporaryUserConfig()
    {
        restore("XDG_CONFIG_HOME", m_hadXdg, m_xdg);
        restore("APPDATA", m_hadAppData, m_appData);
    }
    TemporaryUserConfig(const TemporaryUserConfig &) = delete;
    TemporaryUserConfig &operator=(const TemporaryUserConfig &) = delete;

    bool isValid() const { return m_dir.isValid(); }

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir m_dir;
    QByteArray m_xdg;
    QByteArray m_appData;
    bool m_hadXdg;
    bool m_hadAppData;
};
