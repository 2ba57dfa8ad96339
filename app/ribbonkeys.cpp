// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ribbonkeys.h"

#include "app/ribbon.h"
#include "widgets/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace RibbonKeys {

// Turns key events into moves of the focus around the ribbon. Route filters the whole
// application's events: eventFilter() settles whether a key belongs to the main window and follows
// a lone Alt, then hands plain keys of the focus widget to routeKey(), which picks the action by
// where the focus stands: application button, quick-access row, tabs or commands. enter() and
// leave() share m_before, the widget outside the ribbon that gets the focus back. The ribbon's
// groups must exist before a Route is built, as its constructor connects to those it finds. The
// two functions ahead of Route stand apart from it and deal with shortcuts.
QKeySequence dataSetKeys(Qt::Key digit)
{
    if (digit < Qt::Key_1 || digit > Qt::Key_9)
        return {};
    return QKeySequence {Qt::ControlModifier | digit};
}

void setShortcut(QAction *action, const QKeySequence &keys, QWidget *window)
{
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // On the window itself, the keys work while the menu holding the action is closed.
    window->addAction(action);
    // Built from the tooltip the action has now, so set its text first; a later setToolTip() would
    // drop the keys again.
    action->setToolTip(Keyboard::withShortcut(action->toolTip().isEmpty() ? action->text() : action->toolTip(), keys));
}

Route::Route(Ribbon *ribbon, QWidget *window)
    : QObject {window}
    , m_ribbon {ribbon}
    , m_window {window}
{
    // On the application, not the window: key events are delivered to the focus widget, which may
    // sit deep in the window or in the ribbon's popup.
    qApp->installEventFilter(this);
    // A command chosen from a menu over the ribbon: once the menu is gone the keyboard belongs to
    // the main window again (or to the window the command opened), not to the closed menu.
    const auto giveBack = [this] { QTimer::singleShot(0, this, &Route::takeKeyboardBack); };
    // Walked once, so a group added after this is not connected and its menus would not give the
    // keyboard back.
    for (int tab = 0; tab < m_ribbon->tabBar()->count(); ++tab) {
        for (RibbonGroup *group : m_ribbon->groups(tab))
            connect(group, &RibbonGroup::commandTriggered, this, giveBack);
    }
}

Route::~Route()
{
    qApp->removeEventFilter(this);
}

// Collected afresh at each call, so a command disabled or hidden meanwhile drops out of the walk.
// The order is that of the groups, then of the buttons in each.
QList<QToolButton *> Route::commands() const
{
    QList<QToolButton *> buttons;
    for (const RibbonGroup *group : m_ribbon->groups(m_ribbon->currentIndex())) {
        // isHidden() rather than !isVisible(): in a collapsed ribbon the groups are off screen
        // without being hidden themselves, and openCommands() needs them before the popup shows.
        if (group->isHidden())
            continue;
        for (QToolButton *button : group->buttons()) {
            if (!button->isHidden() && button->isEnabled())
                buttons.append(button);
        }
    }
    return buttons;
}

// Also takes null, as when nothing has the focus: the cast then gives null, which neither list
// holds.
bool Route::isRibbonKey(const QObject *object) const
{
    return object == m_ribbon->tabBar() || object == m_ribbon->applicationButton() || isCommand(object)
        || quickCommands().contains(qobject_cast<QToolButton *>(const_cast<QObject *>(object)));
}

bool Route::isCommand(const QObject *object) const
{
    const auto *button = qobject_cast<const QToolButton *>(object);
    return button && commands().contains(const_cast<QToolButton *>(button));
}

void Route::takeKeyboardBack()
{
    // A window that a command opened is active by now and keeps the keyboard; only no active
    // window at all, or a popup already off screen, hands it to the main window.
    const QWidget *active = QApplication::activeWindow();
    if (!active || (active->windowType() == Qt::Popup && !active->isVisible()))
        m_window->activateWindow();
}

void Route::enter()
{
    QWidget *focus = QApplication::focusWidget();
    // Moving within the ribbon must not overwrite the way back, or leave() would return to a
    // ribbon button.
    if (!isRibbonKey(focus))
        m_before = focus;
    m_ribbon->hidePopup();
    m_ribbon->tabBar()->setFocus(Qt::ShortcutFocusReason);
}

void Route::leave()
{
    m_ribbon->hidePopup();
    // Null when nothing had the focus at enter() or that widget has since been deleted; then the
    // tabs merely let the focus go.
    if (m_before)
        m_before->setFocus(Qt::ShortcutFocusReason);
    else if (QApplication::focusWidget() == m_ribbon->tabBar())
        m_ribbon->tabBar()->clearFocus();
}

void Route::openCommands()
{
    const QList<QToolButton *> buttons = commands();
    if (buttons.isEmpty())
        return;
    // Before the focus is set, as a collapsed ribbon's buttons are not on screen until the popup
    // is.
    m_ribbon->showPopup();
    buttons.constFirst()->setFocus(Qt::TabFocusReason);
}

QList<QToolButton *> Route::quickCommands() const
{
    QList<QToolButton *> buttons;
    for (QAction *action : m_ribbon->quickAccessBar()->actions()) {
        auto *button = qobject_cast<QToolButton *>(m_ribbon->quickAccessBar()->widgetForAction(action));
        if (button && !button->isHidden() && button->isEnabled())
            buttons.append(button);
    }
    return buttons;
}

// Returns true when the key is used up here; false lets the focus widget handle it as usual.
bool Route::routeKey(QObject *watched, int key)
{
    QToolButton *application = m_ribbon->applicationButton();
    if (watched == application) {
        switch (key) {
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Returns only once the menu has closed, so the lines below deal with the state after
            // it.
            application->showMenu();
            // Closed without a choice: the keyboard stays on the button.
            takeKeyboardBack();
            if (!QApplication::focusWidget() && application->isVisible())
                application->setFocus(Qt::ShortcutFocusReason);
            return true;
        case Qt::Key_Right:
            m_ribbon->tabBar()->setCurrentIndex(0);
            m_ribbon->tabBar()->setFocus(Qt::ShortcutFocusReason);
            return true;
        case Qt::Key_Up: {
            const QList<QToolButton *> quick = quickCommands();
            if (!quick.isEmpty())
                quick.constFirst()->setFocus(Qt::TabFocusReason);
            return true;
        }
        case Qt::Key_Escape:
            leave();
            return true;
        default:
            return false;
        }
    }
    const QList<QToolButton *> quick = quickCommands();
    // The list holds no null, so a watched object that is no tool button gives -1 and falls
    // through.
    if (const qsizetype at = quick.indexOf(qobject_cast<QToolButton *>(watched)); at >= 0) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Wraps at both ends; adding size - 1 steps left without going negative. With 4
            // buttons, Left from 0 gives (0 + 3) % 4 = 3 and Right from 3 gives 4 % 4 = 0.
            quick[(at + (key == Qt::Key_Right ? 1 : quick.size() - 1)) % quick.size()]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Before the click, so that a window the command opens keeps the focus instead of
            // losing it to m_before.
            leave();
            quick[at]->click();
            return true;
        case Qt::Key_Down:
            m_ribbon->tabBar()->setFocus(Qt::ShortcutFocusReason);
            return true;
        case Qt::Key_Escape:
            leave();
            return true;
        default:
            return false;
        }
    }
    if (watched == m_ribbon->tabBar()) {
        switch (key) {
        case Qt::Key_Left:
            // Left of the first tab: the application menu's button (Logout, Exit).
            if (m_ribbon->currentIndex() > 0)
                return false;
            application->setFocus(Qt::ShortcutFocusReason);
            return true;
        case Qt::Key_Up: {
            if (quick.isEmpty())
                return false;
            quick.constFirst()->setFocus(Qt::TabFocusReason);
            return true;
        }
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            openCommands();
            return true;
        case Qt::Key_Escape:
            leave();
            return true;
        default:
            return false; // Left and Right choose a tab
        }
    }
    auto *button = qobject_cast<QToolButton *>(watched);
    const QList<QToolButton *> buttons = commands();
    const qsizetype at = buttons.indexOf(button);
    if (at < 0)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const qsizetype next = (at + (key == Qt::Key_Right ? 1 : buttons.size() - 1)) % buttons.size();
        buttons[next]->setFocus(Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
        if (button->menu()) {
            button->showMenu();
        } else {
            // The command's own window takes the focus; without one it goes back.
            leave();
            button->click();
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Escape:
        // One step back only: m_before is kept, so Escape on the tabs can still return to it.
        m_ribbon->hidePopup();
        m_ribbon->tabBar()->setFocus(Qt::ShortcutFocusReason);
        return true;
    default:
        return false;
    }
}

bool Route::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Only the main window's own keys, not those of a dialog or a menu over it.
    const QWidget *active = QApplication::activeWindow();
    // The second case is a window whose parent is the ribbon, such as its dropped-down groups.
    const bool ours = active == m_window || (active && active->parentWidget() == m_ribbon);
    if (!ours || QApplication::activeModalWidget() || (QApplication::activePopupWidget() && !isCommand(watched))) {
        // An Alt pressed before a dialog or menu came up must not count when it is released
        // afterwards.
        m_altAlone = false;
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_Alt && m_altAlone && !key->isAutoRepeat()) {
            // Cleared and used up at the first object the release reaches, so one Alt switches
            // once.
            m_altAlone = false;
            if (isRibbonKey(QApplication::focusWidget()))
                leave();
            else
                enter();
            return true;
        }
        return false;
    }
    // A key press reaches the filter once per widget it travels through; the focus widget's is
    // the one that counts.
    if (watched != QApplication::focusWidget())
        return false;
    // Systems differ on whether the Alt key's own press carries the Alt modifier.
    if (key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier) {
        // A repeat keeps the state as it was. Alt held, then X: the X clears the flag, the repeats
        // of Alt leave it false, and the release does nothing.
        m_altAlone = !key->isAutoRepeat() || m_altAlone;
        return false;
    }
    m_altAlone = false;
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        enter();
        return true;
    }
    // Keys of the number pad carry KeypadModifier, its Enter among them; other modified keys go on
    // to the widget.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    return routeKey(watched, key->key());
}

} // namespace RibbonKeys
