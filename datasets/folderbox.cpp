// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/folderbox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Pairs a free-text folder field with a button that merely signals choiceRequested; the owner
// picks the folder and passes it to setFolder. The path is not checked here, so folder() can
// return an empty or nonexistent one.
FolderBox::FolderBox(QWidget *parent)
    : QWidget {parent}
    , m_edit {new QLineEdit}
    , m_button {new QToolButton}
{
    setObjectName(u"exportFolderRow"_s);
    m_edit->setObjectName(u"exportFolder"_s);
    m_edit->setMinimumWidth(160);
    m_edit->setAccessibleName(u"โฟลเดอร์ที่ส่งออก"_s);
    m_button->setObjectName(u"chooseFolderButton"_s);
    m_button->setText(u"..."_s);
    m_button->setAccessibleName(u"เลือกโฟลเดอร์ที่ส่งออก"_s);
    m_button->setToolTip(u"เลือกโฟลเดอร์ที่ส่งออก"_s);
    connect(m_button, &QToolButton::clicked, this, &FolderBox::choiceRequested);

    auto *layout = new QHBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setTabOrder(m_edit, m_button);
}

QString FolderBox::folder() const
{
    return m_edit->text();
}

void FolderBox::setFolder(const QString &folder)
{
    // On Windows "C:/export/a" is shown as "C:\export\a", and folder() then returns it in that
    // form.
    m_edit->setText(QDir::toNativeSeparators(folder));
}
