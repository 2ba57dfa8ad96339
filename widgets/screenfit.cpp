// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screenfit.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace ScreenFit {

namespace {

// A title bar at 100 % and at 150 % in logical pixels, and the border around the rest.
constexpr int TitleBarAllowance = 32;
constexpr int BorderAllowance = 4;

QMargins maxOf(const QMargins &a, const QMargins &b)
{
    return {qMax(a.left(), b.left()), qMax(a.top(), b.top()), qMax(a.right(), b.right()), qMax(a.bottom(), b.bottom())};
}

} // namespace

void fitAndCentre(QWidget *window, const QSize &wanted, const QPoint &centre)
{
    const QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QMargins reported = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins {};
    const QMargins frame
        = maxOf(reported, QMargins {BorderAllowance, TitleBarAllowance, BorderAllowance, BorderAllowance});
    const QRect area = screen->availableGeometry().marginsRemoved(frame);

    const QSize size
        = wanted.boundedTo(area.size()).expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
    window->resize(size);

    QRect contents {QPoint {}, size};
    contents.moveCenter(centre);
    // Back onto the screen; the top-left corner wins where the window is larger than the room.
    contents.moveRight(qMin(contents.right(), area.right()));
    contents.moveBottom(qMin(contents.bottom(), area.bottom()));
    contents.moveLeft(qMax(contents.left(), area.left()));
    contents.moveTop(qMax(contents.top(), area.top()));
    // A window's position is its frame's.
    window->move(contents.topLeft() - QPoint {reported.left(), reported.top()});
}

void scrollWhole(QWidget *window, QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("windowScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout {window};
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

} // namespace ScreenFit
