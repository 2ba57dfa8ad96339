// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QProxyStyle>
#include <QString>

class QAbstractButton;
class QStyle;
class QWidget;

/// What the program's windows share for working without a mouse.
namespace Keyboard {

/// caption followed by keys as the desktop writes them, "แสดงข้อมูล (F5)": the tooltip of a
/// command with a shortcut.
QString withShortcut(const QString &caption, const QKeySequence &keys);

/// Gives button the shortcut keys, active while the focus is anywhere in scope (the window the
/// button belongs to: two data-set windows open at once do not take each other's keys), and names
/// the keys in its tooltip. A hidden or disabled button does not answer.
void addShortcut(QAbstractButton *button, const QKeySequence &keys, QWidget *scope);

/// Escape closes window (a secondary window of its own: findings, a tool window).
void closeWithEscape(QWidget *window);

/// The look that marks the control with the keyboard focus plainly: base (the theme's look) with
/// a two-pixel frame in the highlight colour wherever the look draws a focus mark (buttons,
/// radio buttons, check boxes, tool buttons, list items). Owns base.
class FocusMarkStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FocusMarkStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

/// Sets base, wrapped in FocusMarkStyle, as the application's look.
void setApplicationStyle(QStyle *base);

} // namespace Keyboard
