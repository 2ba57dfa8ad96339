// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QShortcut>
#include <QStyleOption>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace Keyboard {

QString withShortcut(const QString &caption, const QKeySequence &keys)
{
    return caption.trimmed() + u" ("_s + keys.toString(QKeySequence::NativeText) + u')';
}

void addShortcut(QAbstractButton *button, const QKeySequence &keys, QWidget *scope)
{
    auto *shortcut = new QShortcut {keys, scope};
    // Limits the keys to focus in scope or its children; the default window context would make
    // equal keys in two sub-windows of one main window ambiguous, and activated would not fire.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The button is the context object: scope owns the shortcut, so it may outlive the button, and
    // the connection then goes with the button.
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    // Built once from the current tooltip, so set the button's text or tooltip first; a second
    // shortcut appends its keys after the first's.
    button->setToolTip(withShortcut(button->toolTip().isEmpty() ? button->text() : button->toolTip(), keys));
}

void closeWithEscape(QWidget *window)
{
    auto *shortcut = new QShortcut {QKeySequence {Qt::Key_Escape}, window};
    shortcut->setContext(Qt::WindowShortcut);
    // Goes through close(), so the window's closeEvent can still refuse.
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

FocusMarkStyle::FocusMarkStyle(QStyle *base)
    : QProxyStyle {base}
{
}

void FocusMarkStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Two pixels in the highlight colour, inside the rectangle the look gives.
    painter->save();
    QPen pen {option->palette.color(QPalette::Active, QPalette::Highlight), 2};
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The pen straddles its path, so the inset of 1 keeps the stroke inside: for a width of 20 the
    // path runs from 1 to 19 and the paint covers 0 to 20.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void setApplicationStyle(QStyle *base)
{
    QApplication::setStyle(new FocusMarkStyle {base});
}

} // namespace Keyboard
