// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ribbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Builds a tabbed command ribbon that can collapse to its tab headers. A tab's index ties the
// parts together: addTab adds an entry to the tab bar, the page stack and the group lists, and a
// change of tab selects the page of the same index. There is a single page stack, which
// setCollapsed moves between the ribbon's own layout and the RibbonPopup panel. While collapsed, a
// click on a tab drops the panel down, and a triggered command passes from button to group to
// ribbon, which hides it again.
constexpr int LargeIconSize = 32;

} // namespace

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent)
    : QFrame {parent}
    , m_commands {new QHBoxLayout}
    , m_caption {new QLabel {caption}}
{
    auto *layout = new QVBoxLayout {this};
    layout->setContentsMargins(4, 2, 4, 1);
    layout->setSpacing(1);
    m_commands->setSpacing(2);
    m_commands->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_commands, 1);

    m_caption->setObjectName(u"groupCaption"_s);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Takes the disabled text colour, so the caption looks fainter than the commands while the
    // label itself stays enabled.
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, captionPalette.color(QPalette::Disabled, QPalette::WindowText));
    m_caption->setPalette(captionPalette);
    layout->addWidget(m_caption);
}

QString RibbonGroup::caption() const
{
    return m_caption->text();
}

// The button follows its action: disabling the action or changing its icon later shows on the
// button without further calls.
QToolButton *RibbonGroup::addLargeButton(QAction *action)
{
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    return addButton(button);
}

// The button does not take ownership of the menu, so the caller must give it an owner;
// TMainForm::addDropDown makes the main window its parent.
QToolButton *RibbonGroup::addDropDown(const QString &caption, const QIcon &icon, QMenu *menu)
{
    auto *button = new QToolButton;
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(icon);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // A QMenu shows no tool tips for its actions unless this is switched on.
    menu->setToolTipsVisible(true);
    return addButton(button);
}

// Finishes both kinds of button alike. The button arrives without a parent and gets the group as
// its parent when it joins the layout.
QToolButton *RibbonGroup::addButton(QToolButton *button)
{
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize({LargeIconSize, LargeIconSize});
    button->setAutoRaise(true);
    // Growing vertically makes the buttons of a group equally tall, however their captions differ.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // triggered() covers both a button's own action and an item chosen from its menu.
    connect(button, &QToolButton::triggered, this, &RibbonGroup::commandTriggered);
    m_commands->addWidget(button);
    m_buttons.append(button);
    return button;
}

/// The drop-down panel of a collapsed ribbon. Qt gives a popup every mouse press while it is open;
/// presses on the ribbon's tab headers are handled here so that another tab switches the panel
/// and the open tab closes it, as users know from other ribbons.
class RibbonPopup final : public QFrame
{
public:
    explicit RibbonPopup(Ribbon *ribbon)
        : QFrame {ribbon, Qt::Popup}
        , m_ribbon {ribbon}
        , m_layout {new QVBoxLayout {this}}
    {
        setObjectName(u"ribbonPopup"_s);
        setFrameShape(QFrame::StyledPanel);
        m_layout->setContentsMargins(1, 1, 1, 1);
    }

    // Adding the pages to this layout also takes them out of the ribbon's layout and makes the
    // panel their parent.
    void setContent(QWidget *content) { m_layout->addWidget(content); }

protected:
    // A press off the tabs goes to the base class, which closes a popup when the press is outside
    // it. With tab 1 open, a press on tab 1 closes the panel, while one on tab 2 switches the page
    // and keeps it open.
    void mousePressEvent(QMouseEvent *event) override
    {
        const int tab = tabUnder(event);
        if (tab < 0) {
            QFrame::mousePressEvent(event);
            return;
        }
        // Otherwise Qt may pass the press that closes a popup on to the widget below; the tab bar
        // would take it as a new click and drop the panel down again.
        setAttribute(Qt::WA_NoMouseReplay);
        if (tab == m_ribbon->currentIndex()) {
            close();
        } else {
            m_ribbon->setCurrentIndex(tab);
            m_ribbon->showPopup();
        }
    }

    // Reached when the first press switched to another tab and left the panel open. The panel
    // shows only while the ribbon is collapsed, so this expands the ribbon.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        const int tab = tabUnder(event);
        if (tab < 0) {
            QFrame::mouseDoubleClickEvent(event);
            return;
        }
        setAttribute(Qt::WA_NoMouseReplay);
        m_ribbon->tabDoubleClicked(tab);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
        else
            QFrame::keyPressEvent(event);
    }

    void showEvent(QShowEvent *event) override
    {
        // Clears what an earlier press on a tab set, each time the hidden panel is shown.
        setAttribute(Qt::WA_NoMouseReplay, false);
        QFrame::showEvent(event);
    }

private:
    // Gives the tab under the mouse, or -1 inside the panel and beside the tabs. Event positions
    // are relative to the panel: with its top at global y 60, a press at y 45 has local y -15, and
    // only its global position can be mapped to the tab bar.
    int tabUnder(const QMouseEvent *event) const
    {
        if (rect().contains(event->position().toPoint()))
            return -1;
        const QTabBar *tabs = m_ribbon->tabBar();
        const QPoint at = tabs->mapFromGlobal(event->globalPosition().toPoint());
        return tabs->rect().contains(at) ? tabs->tabAt(at) : -1;
    }

    Ribbon *m_ribbon;
    QVBoxLayout *m_layout;
};

Ribbon::Ribbon(QWidget *parent)
    : QWidget {parent}
    , m_quickAccess {new QToolBar}
    , m_applicationButton {new QToolButton}
    , m_applicationMenu {new QMenu {this}}
    , m_tabs {new QTabBar}
    , m_collapseButton {new QToolButton}
    , m_pages {new QStackedWidget}
    , m_layout {new QVBoxLayout {this}}
    , m_popup {new RibbonPopup {this}}
{
    setObjectName(u"ribbon"_s);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_quickAccess->setObjectName(u"quickAccessBar"_s);
    m_quickAccess->setMovable(false);
    m_quickAccess->setFloatable(false);
    m_quickAccess->setIconSize({16, 16});
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_layout->addWidget(m_quickAccess);

    m_applicationButton->setObjectName(u"applicationButton"_s);
    m_applicationButton->setText(u"Ocumara"_s);
    m_applicationButton->setMenu(m_applicationMenu);
    m_applicationButton->setPopupMode(QToolButton::InstantPopup);
    m_applicationButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The selectors match the object name set above, so the two must change together.
    m_applicationButton->setStyleSheet(
        u"QToolButton#applicationButton { background: #2b579a; color: white; border: none;"
        " padding: 3px 14px; font-weight: bold; }"
        " QToolButton#applicationButton::menu-indicator { image: none; }"_s);
    m_applicationMenu->setObjectName(u"applicationMenu"_s);

    m_tabs->setObjectName(u"ribbonTabs"_s);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setUsesScrollButtons(false);

    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(6);
    tabRow->addWidget(m_applicationButton);
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    m_collapseButton->setObjectName(u"ribbonCollapseButton"_s);
    m_collapseButton->setAutoRaise(true);
    // The mouse's way to the same switch as a double click on a tab; the keyboard route goes
    // through the tabs and commands only.
    m_collapseButton->setFocusPolicy(Qt::NoFocus);
    connect(m_collapseButton, &QToolButton::clicked, this, [this] { chooseCollapsed(!m_collapsed); });
    tabRow->addWidget(m_collapseButton);
    m_layout->addLayout(tabRow);

    m_pages->setObjectName(u"ribbonPages"_s);
    // The stack's height hint covers its tallest page, so changing tabs does not shift what lies
    // below the ribbon.
    m_pages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_layout->addWidget(m_pages);

    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Unlike currentChanged, this signal also comes for a click on the tab that is already
    // current, which must drop the panel down too.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &Ribbon::tabClicked);
    // A double click reaches the tab bar as a press too, which would drop the panel down again
    // right after the double click collapsed the ribbon; the filter takes the whole event.
    m_tabs->installEventFilter(this);

    // Moves the pages into the panel, so a new ribbon starts collapsed until
    // TMainForm::buildRibbon applies the user's setting.
    setCollapsed(true);
}

Ribbon::~Ribbon() = default;

int Ribbon::addTab(const QString &title)
{
    auto *page = new QWidget;
    page->setObjectName(u"ribbonPage"_s);
    auto *row = new QHBoxLayout {page};
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(0);
    row->addStretch(1);
    // The page goes in before its tab, because the first tab becomes current at once and its
    // signal selects a page.
    m_pages->addWidget(page);
    m_groups.append(QList<RibbonGroup *> {});
    return m_tabs->addTab(title);
}

// The tab must be an index returned by addTab, which gives each page the QHBoxLayout that the cast
// relies on.
RibbonGroup *Ribbon::addGroup(int tab, const QString &caption)
{
    QWidget *panel = page(tab);
    auto *row = static_cast<QHBoxLayout *>(panel->layout());
    auto *group = new RibbonGroup {caption, panel};
    // Groups go before the trailing stretch, each followed by a thin divider.
    const int at = row->count() - 1;
    // On a new page the row holds just the stretch, so the group goes to 0 and its divider to 1;
    // the next group then finds three items and goes to 2.
    row->insertWidget(at, group);
    auto *divider = new QFrame {panel};
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    row->insertWidget(at + 1, divider);
    connect(group, &RibbonGroup::commandTriggered, this, &Ribbon::commandTriggered);
    m_groups[tab].append(group);
    return group;
}

// An index without a tab gives an empty list.
QList<RibbonGroup *> Ribbon::groups(int tab) const
{
    return m_groups.value(tab);
}

QWidget *Ribbon::page(int tab) const
{
    return m_pages->widget(tab);
}

int Ribbon::currentIndex() const
{
    return m_tabs->currentIndex();
}

// Goes through the tab bar, whose currentChanged signal brings the page along; setting the page
// directly would leave the two out of step.
void Ribbon::setCurrentIndex(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

// Safe to repeat with the same state: the pages are placed again, but collapsedChanged is emitted
// only on a real change.
void Ribbon::setCollapsed(bool collapsed)
{
    const bool changed = collapsed != m_collapsed;
    m_collapsed = collapsed;
    hidePopup();
    if (collapsed)
        m_popup->setContent(m_pages);
    else
        m_layout->addWidget(m_pages);
    // Qt hides a widget when its parent changes, so the pages need showing again; inside the
    // hidden panel they appear once it opens.
    m_pages->show();
    showCollapseState();
    if (changed)
        emit collapsedChanged(collapsed);
}

void Ribbon::showCollapseState()
{
    const QString hint = m_collapsed ? u"แสดงคำสั่งของริบบอนตลอดเวลา"_s : u"ย่อริบบอนให้เหลือแต่ชื่อแท็บ"_s;
    m_collapseButton->setIcon(style()->standardIcon(m_collapsed ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp));
    m_collapseButton->setToolTip(hint);
    m_collapseButton->setAccessibleName(hint);
}

// Does nothing on an expanded ribbon, whose pages are not in the panel.
void Ribbon::showPopup()
{
    if (!m_collapsed)
        return;
    // A QRect's bottom() is its last row, so tabs at y 30 with height 25 end at 54 and the panel
    // starts at 55.
    const QPoint below = mapToGlobal(QPoint {0, m_tabs->geometry().bottom() + 1});
    // Sized at each showing, since the ribbon's width follows the window.
    m_popup->resize(width(), m_popup->sizeHint().height());
    m_popup->move(below);
    m_popup->show();
    m_popup->raise();
}

void Ribbon::hidePopup()
{
    m_popup->hide();
}

bool Ribbon::isPopupVisible() const
{
    return m_popup->isVisible();
}

bool Ribbon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            tabDoubleClicked(m_tabs->tabAt(mouse->position().toPoint()));
        // Double clicks of other buttons are swallowed as well, without switching anything.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Ribbon::tabClicked(int tab)
{
    if (tab < 0 || !m_collapsed)
        return;
    // The click signal can come before the tab bar changes its current tab; selecting first makes
    // the panel open on the right page.
    setCurrentIndex(tab);
    showPopup();
}

void Ribbon::tabDoubleClicked(int tab)
{
    // tabAt gives -1 beside the tabs, and a double click there changes nothing.
    if (tab < 0)
        return;
    setCurrentIndex(tab);
    chooseCollapsed(!m_collapsed);
}

// The route for a choice made by the user: TMainForm stores the setting on collapseChosen, which a
// plain setCollapsed, as at start-up, does not emit.
void Ribbon::chooseCollapsed(bool collapsed)
{
    setCollapsed(collapsed);
    emit collapseChosen(collapsed);
}

void Ribbon::commandTriggered()
{
    hidePopup();
}
