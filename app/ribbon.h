// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QWidget>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class RibbonPopup;

/// A captioned panel of commands inside a ribbon tab; the caption sits below the commands.
class RibbonGroup final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RibbonGroup)

public:
    explicit RibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const;

    /// A large button (icon above text) that runs action.
    QToolButton *addLargeButton(QAction *action);
    /// A large button that drops menu down when pressed.
    QToolButton *addDropDown(const QString &caption, const QIcon &icon, QMenu *menu);
    /// The buttons in the order they were added.
    QList<QToolButton *> buttons() const { return m_buttons; }

signals:
    /// A command of this group was run (a button clicked or a menu item chosen).
    void commandTriggered();

private:
    QToolButton *addButton(QToolButton *button);

    QHBoxLayout *m_commands;
    QLabel *m_caption;
    QList<QToolButton *> m_buttons;
};

/// A compact ribbon: a quick-access row, then an application-menu button beside the tab headers,
/// then the current tab's groups. Collapsed, only the headers show and a click on a tab drops its
/// groups down as a popup; double-clicking a tab, or the pin button at the end of the tab row,
/// switches between collapsed and expanded.
class Ribbon final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Ribbon)

public:
    explicit Ribbon(QWidget *parent = nullptr);
    ~Ribbon() override;

    QToolBar *quickAccessBar() const { return m_quickAccess; }
    QToolButton *applicationButton() const { return m_applicationButton; }
    QMenu *applicationMenu() const { return m_applicationMenu; }
    QTabBar *tabBar() const { return m_tabs; }
    /// The button at the end of the tab row that collapses or expands the ribbon.
    QToolButton *collapseButton() const { return m_collapseButton; }

    /// Adds a tab and returns its index.
    int addTab(const QString &title);
    /// Adds a group to the right of the tab's other groups.
    RibbonGroup *addGroup(int tab, const QString &caption);
    QList<RibbonGroup *> groups(int tab) const;
    /// The panel holding the tab's groups.
    QWidget *page(int tab) const;

    int currentIndex() const;
    void setCurrentIndex(int tab);

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);

    /// Drops the current tab's groups down below the headers (collapsed ribbon only).
    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;

signals:
    void collapsedChanged(bool collapsed);
    /// The user collapsed or expanded the ribbon (a double click on a tab, the pin button), as
    /// against the program setting it.
    void collapseChosen(bool collapsed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class RibbonPopup;
    void tabClicked(int tab);
    void tabDoubleClicked(int tab);
    void commandTriggered();
    void chooseCollapsed(bool collapsed);
    void showCollapseState();

    QToolBar *m_quickAccess;
    QToolButton *m_applicationButton;
    QMenu *m_applicationMenu;
    QTabBar *m_tabs;
    QToolButton *m_collapseButton;
    QStackedWidget *m_pages;
    QBoxLayout *m_layout;
    RibbonPopup *m_popup;
    QList<QList<RibbonGroup *>> m_groups;
    bool m_collapsed = false;
};
