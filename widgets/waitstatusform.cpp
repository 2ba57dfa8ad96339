// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/waitstatusform.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// Draws a small animated wait window and reports a press of its cancel button as a signal. The
// constructor renders the frames once and builds from them the window mask, so that painting later
// only copies a ready pixmap. Showing the window starts a timer that steps through the frames, and
// hiding it stops the timer and drops any notice. The first window constructed is the one that
// instance() returns.
TWaitStatusForm *s_instance = nullptr;

// Both the number of dots in the ring and the number of frames, so the dark dot is back at its
// start when the frames wrap; one turn takes 12 * 80 = 960 ms.
constexpr int FrameCount = 12;
constexpr int FrameInterval = 80; // ms
constexpr QSize WindowSize {150, 184};

// Pixels this close to white belong to the background and are cut away by the mask.
bool isBackground(QRgb pixel)
{
    return qRed(pixel) >= 250 && qGreen(pixel) >= 250 && qBlue(pixel) >= 250;
}

// Mixes linearly per channel: t = 0 gives from, t = 1 gives to.
QColor blend(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
        from.greenF() + (to.greenF() - from.greenF()) * t, from.blueF() + (to.blueF() - from.blueF()) * t);
}

// An eye inside a ring of dots; the darkest dot moves one place each frame.
QImage drawFrame(int frame, QSize size)
{
    // RGB32 stores each pixel as a QRgb, which the constructor relies on when it casts scan lines.
    QImage image {size, QImage::Format_RGB32};
    image.fill(Qt::white);
    QPainter p {&image};
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre {size.width() / 2.0, size.height() / 2.0};
    // For the 100 pixel high picture this is 42; with the dot radius of 5.5 the ring reaches 47.5
    // from the centre, inside the 50 available.
    const double ringRadius = size.height() / 2.0 - 8;
    const QColor head {0x1f, 0x4e, 0x9a};
    const QColor tail {0xb8, 0xcc, 0xea};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < FrameCount; ++i) {
        // The quarter turn subtracted puts dot 0 at the top; y grows downwards, so higher dots
        // follow clockwise.
        const double angle = 2 * std::numbers::pi * i / FrameCount - std::numbers::pi / 2;
        // Adding FrameCount keeps the remainder from going negative: frame 2, dot 5 gives (2 - 5 +
        // 12) % 12 = 9, so that dot is coloured 9/11 of the way to tail.
        const int behind = (frame - i + FrameCount) % FrameCount;
        p.setBrush(blend(head, tail, double(behind) / (FrameCount - 1)));
        const QPointF at = centre + QPointF {std::cos(angle) * ringRadius, std::sin(angle) * ringRadius};
        p.drawEllipse(at, 5.5, 5.5);
    }

    QPainterPath eye;
    const double halfWidth = 27;
    const double lid = 17;
    eye.moveTo(centre.x() - halfWidth, centre.y());
    // A quadratic curve rises only half as high as its control point, hence lid * 2 for a lid 17
    // high.
    eye.quadTo(centre.x(), centre.y() - lid * 2, centre.x() + halfWidth, centre.y());
    eye.quadTo(centre.x(), centre.y() + lid * 2, centre.x() - halfWidth, centre.y());
    p.setBrush(QColor {0xdd, 0xe8, 0xf5});
    p.setPen(QPen {QColor {0x1f, 0x3a, 0x60}, 2.5});
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor {0x2e, 0x7d, 0x5b});
    p.drawEllipse(centre, 10, 10);
    p.setBrush(QColor {0x10, 0x10, 0x10});
    p.drawEllipse(centre, 4.5, 4.5);
    return image;
}

} // namespace

TWaitStatusForm::TWaitStatusForm(QWidget *parent)
    : QWidget {parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint}
    , m_animation {new QTimer {this}}
    , m_cancel {new QPushButton {u"ยกเลิก"_s, this}}
    , m_notice {new QLabel {this}}
{
    setObjectName(u"WaitStatusForm"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(WindowSize);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Only the picture's own pixels show; a mask works on any desktop, with or without a
    // compositor. The union over all frames keeps every frame whole.
    QImage shape {WindowSize, QImage::Format_MonoLSB};
    shape.setColorCount(2);
    // Index 1 must be the black entry: set bits in a QBitmap are the ones that QRegion takes in.
    shape.setColor(0, qRgb(255, 255, 255));
    shape.setColor(1, qRgb(0, 0, 0));
    shape.fill(0);
    for (int i = 0; i < FrameCount; ++i) {
        const QImage frame = drawFrame(i, PictureRect.size());
        for (int y = 0; y < frame.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                if (!isBackground(line[x]))
                    shape.setPixel(PictureRect.x() + x, PictureRect.y() + y, 1);
        }
        m_frames.append(QPixmap::fromImage(frame));
    }
    // The mask clips child widgets too, so the button's rectangle has to be added.
    m_shape = QRegion {QBitmap::fromImage(shape)}.united(CancelRect);
    setMask(m_shape);

    m_notice->setObjectName(u"noticeLabel"_s);
    m_notice->setGeometry(NoticeRect);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->hide();

    m_cancel->setObjectName(u"cancelButton"_s);
    m_cancel->setGeometry(CancelRect);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Disabled before the signal goes out, so one showing gives at most one request by click;
        // showEvent enables it again.
        m_cancel->setEnabled(false);
        emit cancelRequested();
    });

    m_animation->setObjectName(u"animationTimer"_s);
    m_animation->setInterval(FrameInterval);
    connect(m_animation, &QTimer::timeout, this, &TWaitStatusForm::nextFrame);

    if (!s_instance)
        s_instance = this;
}

TWaitStatusForm::~TWaitStatusForm()
{
    // A later window never took the slot, so its destruction must leave the pointer alone.
    if (s_instance == this)
        s_instance = nullptr;
}

TWaitStatusForm *TWaitStatusForm::instance()
{
    return s_instance;
}

bool TWaitStatusForm::isAnimating() const
{
    return m_animation->isActive();
}

void TWaitStatusForm::showEvent(QShowEvent *event)
{
    // Centres within the area free of task bars and the like; without a screen the position stays
    // as it was.
    if (const QScreen *shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    raise();
    m_cancel->setEnabled(true);
    m_animation->start();
    QWidget::showEvent(event);
}

void TWaitStatusForm::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->show();
    // Without the wider mask the label would be cut away, as m_shape does not include NoticeRect.
    setMask(m_shape.united(NoticeRect));
}

QString TWaitStatusForm::notice() const
{
    // isHidden() looks at the label's own state, so a notice set before the window is shown is
    // reported too.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

// Undoes showNotice, so the next showing starts without a notice; m_frame is kept and the
// animation resumes where it stopped.
void TWaitStatusForm::hideEvent(QHideEvent *event)
{
    m_notice->hide();
    m_notice->clear();
    setMask(m_shape);
    m_animation->stop();
    QWidget::hideEvent(event);
}

void TWaitStatusForm::paintEvent(QPaintEvent *)
{
    QPainter p {this};
    p.drawPixmap(PictureRect.topLeft(), m_frames.at(m_frame));
}

void TWaitStatusForm::nextFrame()
{
    // Wraps from 11 to 0, while m_framesShown keeps counting.
    m_frame = (m_frame + 1) % m_frames.size();
    ++m_framesShown;
    update(PictureRect);
}
