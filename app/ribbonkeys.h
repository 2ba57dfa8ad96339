// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QAction;
class QToolButton;
class QWidget;
class Ribbon;

/// The ribbon without a mouse, and the keys of the main window's commands: all of it here, apart
/// from the ribbon's drawing.
///
/// F10, or Alt pressed and released alone, puts the focus on the ribbon's tabs (again: back where
/// it was). Left and Right choose a tab; Down, Enter or Space drop its commands down with the first
/// one focused; Left and Right (and Tab) go from command to command; Enter, Space or Down run the
/// focused command or open its menu, whose items the arrows and Enter choose; Up goes back to the
/// tabs; Escape goes back a step, from the tabs to where the focus was. Left of the first tab is
/// the application menu's button (Logout, Exit), which Enter or Down opens; Up from the tabs is the
/// quick-access row, whose commands Left and Right walk and Enter runs.
namespace RibbonKeys {

/// The keys that open a data set of the signed-in back end's group: Ctrl and the catalogue entry's
/// digit (Ctrl+1 population, ... Ctrl+5 health unit); none for a key that is not a digit 1 to 9.
QKeySequence dataSetKeys(Qt::Key digit);

/// Gives action keys that work anywhere in window (the main window and the windows inside it),
/// whether or not its menu is open, and names them in its tooltip.
void setShortcut(QAction *action, const QKeySequence &keys, QWidget *window);

/// Watches the keyboard for the ribbon of window (see above).
class Route final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Route)

public:
    Route(Ribbon *ribbon, QWidget *window);
    ~Route() override;

    /// Puts the focus on the current tab, remembering where it was.
    void enter();
    /// Gives the focus back to where it was before enter().
    void leave();
    /// Drops the current tab's commands down (a collapsed ribbon) and focuses the first.
    void openCommands();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// The current tab's commands, and the quick-access row's.
    QList<QToolButton *> commands() const;
    QList<QToolButton *> quickCommands() const;
    bool isCommand(const QObject *object) const;
    /// The tabs, the application button, a command or a quick-access command.
    bool isRibbonKey(const QObject *object) const;
    bool routeKey(QObject *watched, int key);
    /// Once a menu over the main window is gone, the keyboard is the main window's again (or the
    /// window's a command opened), not the closed menu's.
    void takeKeyboardBack();

    Ribbon *m_ribbon;
    QWidget *m_window;
    QPointer<QWidget> m_before;
    bool m_altAlone = false;
};

} // namespace RibbonKeys
