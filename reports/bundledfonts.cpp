// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/bundledfonts.h"

#include "core/config/programfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace Reports {

int loadBundledFonts()
{
    const QDir fonts(ProgramFiles::path(u"fonts"_s));
    int loaded = 0;
    // A missing folder gives an empty list, so the count stays 0.
    for (const QString &name : fonts.entryList({u"*.ttf"_s, u"*.otf"_s}, QDir::Files, QDir::Name)) {
        // Font ids start at 0 and a failed load gives -1, so the first font counts too.
        if (QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0)
            ++loaded;
    }
    return loaded;
}

void useBundledThaiDictionary()
{
    const QString folder = ProgramFiles::path(u"libthai"_s);
    // A variable that is set but empty counts as unset and is replaced.
    if (qEnvironmentVariableIsEmpty("LIBTHAI_DICTDIR") && QFileInfo::exists(folder + u"/thbrk.tri"_s))
        qputenv("LIBTHAI_DICTDIR", QDir::toNativeSeparators(folder).toLocal8Bit());
}

} // namespace Reports
