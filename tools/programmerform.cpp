// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/programmerform.h"

#include "tools/toolwindow.h"

#include "core/config/programdefaults.h"
#include "core/config/programfiles.h"
#include "core/error.h"
#include "core/files/textfile.h"
#include "core/messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a new label at each call, because a widget can sit in one layout only and both the team
// and the tester page show the picture. The caller's layout takes ownership.
QLabel *pictureLabel()
{
    auto *picture = new QLabel;
    picture->setPixmap(ToolWindow::programPicture(96));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return picture;
}

// The text can be selected with the mouse so that it can be copied. An empty name, as boldLabel()
// passes, leaves the label without an object name.
QLabel *textLabel(const QString &text, const QString &name = {})
{
    auto *label = new QLabel {text};
    label->setWordWrap(true);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *boldLabel(const QString &text)
{
    QLabel *label = textLabel(text);
    // font() gives a reference to a constant, so a copy is changed and set back.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// The pages and controls are created without a parent; the layouts and the tab widget they are
// added to take ownership, so nothing here is deleted by hand.
TProgrammerForm::TProgrammerForm(QWidget *parent)
    : QWidget {parent}
    , pg {new QTabWidget}
    , tsChangeLog {new QWidget}
    , Memo1 {new QPlainTextEdit}
{
    setObjectName(u"ProgrammerForm"_s);
    setWindowTitle(u"ProgrammerForm"_s);
    ToolWindow::makeToolWindow(this);
    // Read once for the whole window: the texts of both the team and the tester page come from
    // this copy and do not follow later changes.
    const ProgramDefaults defaults = ProgramDefaults::load();

    auto *header = new QLabel {u"About "_s};
    header->setObjectName(u"header"_s);
    header->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont large = header->font();
    // Scaled from the font in use, so the heading follows the user's font size: 10 points become
    // 16.
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    header->setFont(large);
    // A label paints no background of its own by default; without this the highlight role below
    // would not show.
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Highlight);
    header->setForegroundRole(QPalette::HighlightedText);
    header->setContentsMargins(8, 6, 12, 6);

    // Developer team.
    auto *team = new QWidget;
    team->setObjectName(u"tsTeam"_s);
    auto *teamGroup = new QGroupBox {u"ทีมพัฒนาโปรแกรม"_s};
    auto *teamText = new QVBoxLayout;
    teamText->addWidget(boldLabel(u"แจกฟรี ! ห้ามจำหน่าย"_s));
    teamText->addWidget(textLabel(defaults.aboutTeam, u"lblTeam"_s));
    teamText->addWidget(boldLabel(u"ขอขอบคุณ"_s));
    teamText->addWidget(textLabel(defaults.aboutThanks, u"lblThanks"_s));
    teamText->addWidget(textLabel(defaults.aboutDedication, u"lblDedication"_s));
    teamText->addStretch(1);
    auto *teamRow = new QHBoxLayout {teamGroup};
    teamRow->addWidget(pictureLabel());
    // The stretch gives the spare width to the text, and the picture keeps its own.
    teamRow->addLayout(teamText, 1);
    (new QVBoxLayout {team})->addWidget(teamGroup);

    // Change log.
    tsChangeLog->setObjectName(u"tsChangeLog"_s);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout {tsChangeLog})->addWidget(Memo1);

    // Testers.
    auto *testers = new QWidget;
    testers->setObjectName(u"tsTester"_s);
    auto *testerGroup = new QGroupBox {u"Tester"_s};
    auto *testerRow = new QHBoxLayout {testerGroup};
    testerRow->addWidget(pictureLabel());
    testerRow->addWidget(textLabel(defaults.aboutTesters, u"lblTesters"_s), 1);
    (new QVBoxLayout {testers})->addWidget(testerGroup);

    pg->setObjectName(u"pg"_s);
    pg->addTab(team, u"ผู้พัฒนาโปรแกรม"_s);
    pg->addTab(tsChangeLog, u"ChangeLog (มีอะไรใหม่)"_s);
    pg->addTab(testers, u"tester"_s);
    // The window opens on the team page, so the log file is not read until its tab is chosen.
    // Comparing the page rather than a fixed index keeps this right if tabs are added or
    // reordered.
    connect(pg, &QTabWidget::currentChanged, this, [this](int index) {
        if (pg->widget(index) == tsChangeLog)
            loadChangeLog();
    });

    auto *close = new QPushButton {u"ปิด"_s};
    close->setObjectName(u"btnClose"_s);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout {this};
    layout->addWidget(header);
    layout->addWidget(pg, 1);
    layout->addLayout(bottom);
    resize(560, 420);
}

QString TProgrammerForm::changeLogPath()
{
    return ProgramFiles::path(u"log.txt"_s);
}

// Centres on the first show only, so a window the user has moved stays where it was put when it is
// hidden and shown again.
void TProgrammerForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        ToolWindow::centreOnMainWindow(this);
    }
}

void TProgrammerForm::loadChangeLog()
{
    try {
        // The file is read before the text is set, so when reading throws, the page is not
        // touched. Success replaces the whole text, including anything typed into it.
        Memo1->setPlainText(Files::readTextFile(changeLogPath()));
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}
