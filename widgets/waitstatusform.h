// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QTimer;

/// The "please wait" indicator shown while database work runs: a small borderless window, always
/// on top, centred on the screen, of which only the animated picture shows. One instance serves the
/// whole program (instance()); it is created hidden at start.
class TWaitStatusForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TWaitStatusForm)

public:
    explicit TWaitStatusForm(QWidget *parent = nullptr);
    ~TWaitStatusForm() override;

    /// The program's indicator, or null before one is created.
    static TWaitStatusForm *instance();

    /// The picture's place in the window.
    static constexpr QRect PictureRect {8, 8, 134, 100};

    /// How many frames have been shown since the indicator was created; advances while visible.
    quint64 framesShown() const { return m_framesShown; }
    bool isAnimating() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();

    QList<QPixmap> m_frames;
    QTimer *m_animation;
    int m_frame = 0;
    quint64 m_framesShown = 0;
};
