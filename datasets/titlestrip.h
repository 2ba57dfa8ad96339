// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class FlowLayout;
class QLabel;

/// The coloured strip across the top of a data-set window: the title on the left, the window's
/// commands and filters on the right. What does not fit beside the title wraps into further rows,
/// kept to the right, so that a narrow window shows every filter and command whole.
class TitleStrip final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleStrip)

public:
    explicit TitleStrip(const QString &title, QWidget *parent = nullptr);

    QString title() const;
    /// Adds a widget at the right-hand end.
    void addTrailing(QWidget *widget);
    /// Adds a widget just left of one added before; at the right-hand end when before is not there.
    void addBefore(QWidget *widget, QWidget *before);

private:
    QLabel *m_title;
    FlowLayout *m_layout;
};
