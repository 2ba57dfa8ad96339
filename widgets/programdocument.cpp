// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/programdocument.h"

#include "core/config/programfiles.h"
#include "core/config/usersettings.h"
#include "core/files/atomicfile.h"
#include "core/messages.h"
#include "widgets/waithelper.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Saves a copy of a document the desktop could not open where the user chooses, then shows its
// folder.
void offerCopy(const QString &path, const UrlOpener &openUrl, const FileChooser &chooseFile)
{
    const QString suggested = QDir {UserSettings::saveDialogFolder()}.filePath(QFileInfo {path}.fileName());
    const QString chosen = chooseFile({.kind = FileRequest::Kind::Save, .caption = u"บันทึกสำเนา"_s, .start = suggested});
    if (chosen.isEmpty())
        return;
    if (!Wait::attemptHere([&] { Files::copyFile(path, chosen); }))
        return;
    const QString folder = QFileInfo {chosen}.absolutePath();
    UserSettings::setLastSaveFolder(folder);
    if (!openUrl || !openUrl(QUrl::fromLocalFile(folder)))
        Messages::inform(u"บันทึกสำเนาไว้ที่ %1 แล้ว"_s.arg(QDir::toNativeSeparators(chosen)));
}

} // namespace

bool openProgramDocument(const QString &relative, const UrlOpener &openUrl, const FileChooser &chooseFile)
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
        QString message = u"เปิด%1 %2 ไม่ได้\nเครื่องนี้อาจยังไม่มีโปรแกรมสำหรับเปิดไฟล์ชนิดนี้"_s.arg(what, shown);
        if (chooseFile)
            message += u"\nเลือกที่เก็บสำเนาของไฟล์ในหน้าต่างถัดไป เพื่อนำไปเปิดที่เครื่องอื่น"_s;
        Messages::show(message);
        if (chooseFile)
            offerCopy(path, openUrl, chooseFile);
        return false;
    }
    return true;
}
