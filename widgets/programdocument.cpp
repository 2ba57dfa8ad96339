// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/programdocument.h"

#include "core/config/programfiles.h"
#include "core/messages.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

bool openProgramDocument(const QString &relative, const UrlOpener &openUrl)
{
    // Resolved against the program's files, not the working folder: started from a desktop menu,
    // the program runs in the user's home folder.
    const QString path = ProgramFiles::path(relative);
    const QString shown = QDir::toNativeSeparators(path);
    const QString what = relative.endsWith(u".xlsx"_s, Qt::CaseInsensitive) ? u"ไฟล์แบบฟอร์ม"_s : u"ไฟล์คู่มือ"_s;
    const QFileInfo file {path};
    if (!file.exists() || !file.isFile()) {
        Messages::show(u"ไม่พบ%1 %2\nไฟล์นี้ควรติดตั้งมากับโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s.arg(what, shown));
        return false;
    }
    if (file.size() == 0) {
        Messages::show(u"%1 %2 ว่างเปล่า (ขนาด 0 ไบต์)\nกรุณาติดตั้งโปรแกรมใหม่"_s.arg(what, shown));
        return false;
    }
    if (!openUrl || !openUrl(QUrl::fromLocalFile(path))) {
        Messages::show(u"เปิด%1 %2 ไม่ได้\nเครื่องนี้อาจยังไม่มีโปรแกรมสำหรับเปิดไฟล์ชนิดนี้"_s.arg(what, shown));
        return false;
    }
    return true;
}
