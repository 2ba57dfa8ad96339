// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/requestteamviewerfrm.h"

#include "tools/toolwindow.h"

#include "core/config/programdefaults.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

/// A picture that fills what room it is given: a soft gradient with the program's picture in the
/// middle.
class SupportPicture final : public QWidget
{
public:
    // Expanding both ways lets the picture take the room the layout has left over, which the
    // heading and button do not need.
    SupportPicture() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter {this};
        QLinearGradient sky {rect().topLeft(), rect().bottomLeft()};
        sky.setColorAt(0, QColor(0x1f, 0x5f, 0xa8));
        sky.setColorAt(1, QColor(0xd6, 0xe8, 0xf7));
        painter.fillRect(rect(), sky);
        // Two thirds of the shorter side, and at least 16: a 420 by 240 area gives 160. The
        // minimum keeps a tiny or collapsed widget from asking for a picture of no size.
        const int side = qMax(16, qMin(width(), height()) * 2 / 3);
        const QPixmap picture = ToolWindow::programPicture(side);
        painter.drawPixmap((width() - picture.width()) / 2, (height() - picture.height()) / 2, picture);
    }
};

} // namespace

// openUrl starts as the desktop's opener but is a public member, so a caller can put another in
// its place; the address likewise starts from the defaults and can be replaced by
// setDownloadAddress().
TRequestTeamViewerFrm::TRequestTeamViewerFrm(QWidget *parent)
    : QWidget {parent}
    , openUrl {openWithDesktop}
    , m_download {ProgramDefaults::load().remoteSupportDownload}
{
    setObjectName(u"RequestTeamViewerFrm"_s);
    setWindowTitle(u"RequestTeamViewerFrm"_s);
    ToolWindow::makeToolWindow(this);

    auto *header = new QLabel {u"Team Viewer Support"_s};
    header->setObjectName(u"header"_s);
    QFont large = header->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    header->setFont(large);
    header->setContentsMargins(8, 6, 8, 6);

    auto *picture = new SupportPicture;
    picture->setObjectName(u"picture"_s);

    auto *start = new QPushButton {u"Start Team Viewer"_s};
    start->setObjectName(u"btnStart"_s);
    connect(start, &QPushButton::clicked, this, &TRequestTeamViewerFrm::btnStartClick);

    auto *layout = new QVBoxLayout {this};
    layout->addWidget(header);
    layout->addWidget(picture, 1);
    layout->addWidget(start);
    resize(420, 360);
}

void TRequestTeamViewerFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_centred) {
        // Set once and never cleared, so later shows keep the position the user gave the window.
        m_centred = true;
        ToolWindow::centreOnMainWindow(this);
    }
}

void TRequestTeamViewerFrm::btnStartClick()
{
    // Address and opener are read at the click, so a replacement made after construction takes
    // effect.
    ToolWindow::openWebAddress(m_download, u"โปรแกรมช่วยเหลือระยะไกล"_s, openUrl);
}
