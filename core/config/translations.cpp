// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/translations.h"

#include "core/config/programfiles.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <atomic>

using namespace Qt::StringLiterals;

namespace Translations {

namespace {
std::atomic<bool> programThai {false};
}

bool thaiInstalled()
{
    return programThai;
}

bool installThai()
{
    bool all = true;
    // Installed later is asked first: the program's own words win over Qt's where both have one.
    for (const QString &name : {u"qt_th"_s, u"ocumara_th"_s}) {
        auto *translator = new QTranslator {QCoreApplication::instance()};
        if (translator->load(name, ProgramFiles::path(u"translations"_s))
            && QCoreApplication::installTranslator(translator)) {
            if (name == u"ocumara_th"_s)
                programThai = true;
            continue;
        }
        delete translator;
        all = false;
    }
    return all;
}

bool userLocaleIsThai()
{
    return QLocale::system().language() == QLocale::Thai;
}

} // namespace Translations
