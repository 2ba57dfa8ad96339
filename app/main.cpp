// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "app/waitstatusform.h"
#include "messages.h"
#include "signin/loginform.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app {argc, argv};
    QApplication::setApplicationName(u"Ocumara"_s);
    QApplication::setApplicationDisplayName(u"Ocumara"_s);

    Messages::setHandler([](const QString &text) {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    });

    TMainForm mainForm;
    mainForm.signInHandler = [](TMainForm &form) {
        SignInOptions options {.authorCredit = form.defaults().authorCredit,
                               .socialMediaPage = QUrl(form.defaults().facebookPage),
                               .messengerContact = QUrl(form.defaults().lineContact),
                               .programFolder = QCoreApplication::applicationDirPath(),
                               .openUrl = form.urlOpener};
        TLoginForm login({form.username_status, form.TevrinLabelStatus, form.dxBarManagerBar4, form.dxBarManagerBar5},
                         std::move(options), &form);
        return login.exec() == QDialog::Accepted;
    };
    TWaitStatusForm waitStatus;
    mainForm.showMaximized();
    return QApplication::exec();
}
