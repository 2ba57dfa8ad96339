// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>

/// The area that holds the program's child windows (the main window's MDI area), or null while
/// there is none. The main window registers it; windows never reach the main window themselves.
QMdiArea *mainMdiArea();
void setMainMdiArea(QMdiArea *area);

/// Brings up the first open window of class T (or a class derived from it) whose caption is
/// caption, or any caption when caption is empty; when there is none, a new T is made with that
/// caption. A minimised window is shown normal again when restore is set. Windows are looked for
/// among area's sub-windows, then among the top-level windows.
///
/// A new T, made as T(arguments...), becomes a sub-window of area, shown maximised, unless T makes
/// itself a dialog or tool window (window type Qt::Dialog or Qt::Tool): that shows on its own.
/// Either way it is deleted when closed.
template <class T, class... Arguments>
T *ShowFormOnce(QMdiArea *area, const QString &caption = {}, bool restore = true, Arguments &&...arguments)
{
    static_assert(std::is_base_of_v<QWidget, T>, "ShowFormOnce shows windows");

    const auto fits = [&caption](QWidget *widget) -> T * {
        auto *window = dynamic_cast<T *>(widget);
        return window && (caption.isEmpty() || window->windowTitle() == caption) ? window : nullptr;
    };

    T *found = nullptr;
    QWidget *frame = nullptr;
    QMdiSubWindow *subWindow = nullptr;
    if (area) {
        for (QMdiSubWindow *sub : area->subWindowList()) {
            // A closed sub-window stays listed, hidden, until it is deleted.
            if (sub->isHidden())
                continue;
            if ((found = fits(sub->widget()))) {
                frame = subWindow = sub;
                break;
            }
        }
    }
    if (!found) {
        const QWidget *mainWindow = area ? area->window() : nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == mainWindow || top->isHidden() || top->windowType() == Qt::Popup)
                continue;
            if ((found = fits(top))) {
                frame = top;
                break;
            }
        }
    }

    if (found) {
        if (restore && frame->isMinimized())
            frame->showNormal();
        frame->show();
        frame->raise();
        if (subWindow)
            area->setActiveSubWindow(subWindow);
        else
            frame->activateWindow();
        return found;
    }

    auto *window = new T(std::forward<Arguments>(arguments)...);
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    window->setAttribute(Qt::WA_DeleteOnClose);
    const Qt::WindowType type = window->windowType();
    if (!area || type == Qt::Dialog || type == Qt::Tool) {
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    QMdiSubWindow *sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    area->setActiveSubWindow(sub);
    return window;
}

/// ShowFormOnce over the main window's MDI area.
template <class T> T *ShowFormOnce(const QString &caption = {}, bool restore = true)
{
    return ShowFormOnce<T>(mainMdiArea(), caption, restore);
}
