// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/filechooser.h"

#include <QFileDialog>

using namespace Qt::StringLiterals;

QString fileDialog(QWidget *parent, const FileRequest &request)
{
    switch (request.kind) {
    case FileRequest::Kind::Folder:
        return QFileDialog::getExistingDirectory(parent, request.caption, request.start);
    case FileRequest::Kind::Open:
        return QFileDialog::getOpenFileName(parent, request.caption, request.start, request.filter);
    case FileRequest::Kind::Save:
        break;
    }
    // As QFileDialog::getSaveFileName sets it up (a proposed file opens in its folder, named; files
    // on this computer only), with the default suffix and the replace option it cannot take.
    QFileDialog dialog {parent, request.caption, request.start, request.filter};
    dialog.setSupportedSchemes({u"file"_s});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, request.replaceWithoutAsking);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
