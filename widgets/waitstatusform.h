// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

/// The "please wait" indicator shown while database work runs: a small borderless window, always
/// on top, centred on the screen, of which only the animated picture and a cancel button show. One
/// instance serves the whole program (instance()); it is created hidden at start.
///
/// The cancel button ("ยกเลิก") asks the running work to stop (cancelRequested); the wait layer
/// ends the statement the work is waiting for. The button stays pressed (disabled) until the
/// indicator is shown again, so the user sees the request was taken.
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
    /// The cancel button's place, below the picture.
    static constexpr QRect CancelRect {35, 114, 80, 26};
    /// Where a notice shows, below the button, while one is shown.
    static constexpr QRect NoticeRect {0, 144, 150, 40};

    /// Shows a short text under the button until the indicator is next hidden (e.g. that a window
    /// the user closed will close when the work ends).
    void showNotice(const QString &text);
    /// The notice shown, or empty text.
    QString notice() const;

    /// How many frames have been shown since the indicator was created; advances while visible.
    quint64 framesShown() const { return m_framesShown; }
    bool isAnimating() const;

signals:
    /// The user asked the running work to stop.
    void cancelRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void nextFrame();

    QList<QPixmap> m_frames;
    QTimer *m_animation;
    QPushButton *m_cancel;
    QLabel *m_notice;
    QRegion m_shape;
    int m_frame = 0;
    quint64 m_framesShown = 0;
};
