// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/toolwindow.h"

#include "widgets/keyboard.h"
#include "widgets/screenfit.h"
#include "widgets/showformonce.h"

#include "core/messages.h"

#include <QMdiArea>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ToolWindow {

// Gives small windows a common look and place, opens web addresses and scales the program's icon.
// The functions hold no state. A window is made a tool window while it is being built and centred
// once it has its size, since centring starts from the current size.
void makeToolWindow(QWidget *window)
{
    window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Keyboard::closeWithEscape(window);
}

void centreOnMainWindow(QWidget *window)
{
    const QMdiArea *area = mainMdiArea();
    if (!area)
        return;
    // No larger than the screen leaves it, and all of it on the screen.
    ScreenFit::fitAndCentre(window, window->size(), area->window()->frameGeometry().center());
}

bool openWebAddress(const QUrl &address, const QString &what, const UrlOpener &openUrl)
{
    // The scheme is tested as well as the host, so a file or mail address never reaches openUrl.
    const bool web = address.isValid() && (address.scheme() == u"http"_s || address.scheme() == u"https"_s)
        && !address.host().isEmpty();
    if (!web) {
        Messages::show(address.isEmpty()
                ? u"ยังไม่ได้ตั้งที่อยู่ของ%1 ในไฟล์ค่าตั้งต้นของโปรแกรม"_s.arg(what)
                : u"ที่อยู่ของ%1 \"%2\" ไม่ใช่ที่อยู่เว็บ (http หรือ https)"_s.arg(what, address.toString()));
        return false;
    }
    // An opener that is not set counts as a failed one, and the user sees the same message.
    if (!openUrl || !openUrl(address)) {
        Messages::show(u"เปิดที่อยู่ของ%1 \"%2\" ในเว็บเบราว์เซอร์ไม่ได้"_s.arg(what, address.toString()));
        return false;
    }
    return true;
}

QPixmap programPicture(int side)
{
    // The side is a bounding box: a 200 x 100 picture asked for at 96 comes out 96 x 48.
    return QPixmap {u":/icons/ocumara.png"_s}.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace ToolWindow
