// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helpcommands.h"
#include "app/mainform.h"
#include "app/ribbon.h"
#include "core/config/usersettings.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "datasets/datasetwindows.h"
#include "tests/support/userconfig.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The title must match exactly, blanks and letter case included. Gives -1 when no tab has it.
int tabIndex(const Ribbon &ribbon, const QString &title)
{
    for (int i = 0; i < ribbon.tabBar()->count(); ++i)
        if (ribbon.tabBar()->tabText(i) == title)
            return i;
    return -1;
}

// Captions are compared with their blanks: " JHCIS" with its leading space is found, "JHCIS" is
// not. A null result means no such group on that tab, and callers that go on to use the group rely
// on it being there.
RibbonGroup *findGroup(const Ribbon &ribbon, const QString &tab, const QString &caption)
{
    for (RibbonGroup *group : ribbon.groups(tabIndex(ribbon, tab)))
        if (group->caption() == caption)
            return group;
    return nullptr;
}

// An action without the property gives an invalid variant, which reads as false, so ordinary
// commands need no mark.
bool isHeading(const QAction *action)
{
    return action->property("heading").toBool();
}

// A menu as text: headings marked "# ", separators "-".
QStringList describe(const QMenu *menu)
{
    // The separator is tested first, so its text and its heading property are never looked at.
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            items << u"-"_s;
        else if (isHeading(action))
            items << u"# "_s + action->text();
        else
            items << action->text();
    }
    return items;
}

QStringList buttonTexts(const RibbonGroup *group)
{
    QStringList texts;
    for (const QToolButton *button : group->buttons())
        texts << button->text();
    return texts;
}

// Flattens the ribbon into the commands a user can run, in the order of tabs, groups and buttons.
// A button with a menu stands for its entries and isn't counted itself; a plain button stands for
// its default action.
QList<QAction *> commandsOf(const Ribbon &ribbon)
{
    QList<QAction *> commands;
    for (int tab = 0; tab < ribbon.tabBar()->count(); ++tab) {
        for (const RibbonGroup *group : ribbon.groups(tab)) {
            for (QToolButton *button : group->buttons()) {
                if (button->menu()) {
                    // Headings are actions of the menu as well, so they have to be left out along
                    // with the separators.
                    for (QAction *action : button->menu()->actions())
                        if (!action->isSeparator() && !isHeading(action))
                            commands << action;
                } else {
                    commands << button->defaultAction();
                }
            }
        }
    }
    return commands;
}

} // namespace

// Builds a fresh main window for each test or data row and checks its ribbon, first as a structure
// of tabs, groups, menus and tooltips, then in use with mouse and keyboard. Web addresses land in
// m_opened instead of a browser. The user settings live in one temporary configuration shared by
// all the tests of the run, so a test that changes the remembered era or collapsed state has to
// leave it as later tests expect: Buddhist era, ribbon collapsed.
class TestRibbon final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabsInOrder();
    void groupsInOrder_data();
    void groupsInOrder();
    void dropDowns_data();
    void dropDowns();
    void backEndGroupsVisibleAtStart();
    void quickAccessBar();
    void applicationMenu();
    void tooltipsEqualCaptions();
    void hintsShowOverButtons_data();
    void hintsShowOverButtons();
    void startsCollapsed();
    void clickingTabDropsGroupsDown();
    void commandClosesPopup();
    void doubleClickTogglesCollapsed();
    void keepsTheUsersChoiceOfCollapsed();
    void dateEraSwitch();
    void keyboardRoute_data();
    void keyboardRoute();
    void dataSetKeysOpenTheSignedInBackEndsWindows_data();
    void dataSetKeysOpenTheSignedInBackEndsWindows();

private:
    // A new user of the PC: dates in the Buddhist era.
    TemporaryUserConfig m_userConfig;
    // Owned here and rebuilt by init(); a test may reset it itself to imitate a restart.
    std::unique_ptr<TMainForm> m_form;
    // The addresses the form asked to open, in order, since the start of the current test.
    QList<QUrl> m_opened;
};

// The web site in the defaults ends up in a button's caption and in the address that button opens,
// so the expected texts further down depend on it.
void TestRibbon::init()
{
    ProgramDefaults defaults;
    defaults.webSite = u"https://sightara.example.org/"_s;
    m_form = std::make_unique<TMainForm>(defaults);
    m_opened.clear();
    // Takes the place of opening a browser and reports success. A form that a test builds for
    // itself doesn't have this replacement.
    m_form->openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
}

void TestRibbon::cleanup()
{
    // Destroys the window after each row, so open popups and focus don't reach the next one.
    m_form.reset();
}

void TestRibbon::tabsInOrder()
{
    const QTabBar *tabs = m_form->ribbon()->tabBar();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), u"SIGHTARA"_s);
    QCOMPARE(tabs->tabText(1), u"HELP"_s);
    QCOMPARE(tabs->tabText(2), u"SYSTEM"_s);
    // The first tab is current before anything has been clicked, which the keyboard test relies on
    // when it counts its steps.
    QCOMPARE(tabs->currentIndex(), 0);
}

// The outer list of buttons runs parallel to the groups: its first entry holds the texts of the
// first group's buttons, and so on. Blanks inside and around the captions belong to the expected
// text.
void TestRibbon::groupsInOrder_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QList<QStringList>>("buttons");

    QTest::newRow("SIGHTARA") << u"SIGHTARA"_s << QStringList {u"HOSxP"_s, u" JHCIS"_s}
                              << QList<QStringList> {{u" HOSxP"_s}, {u" JHCIS"_s}};
    QTest::newRow("HELP") << u"HELP"_s << QStringList {u"คู่มือการบันทึกข้อมูล"_s}
                          << QList<QStringList> {{u"คู่มือ การบันทึกข้อมูล                         "_s,
                                 u"https://sightara.example.org/ เข้าสู่เว็บไซต์"_s}};
    QTest::newRow("SYSTEM") << u"SYSTEM"_s << QStringList {u"เครื่องมือช่วย"_s, u"การแสดงวันที่"_s, u"ผู้พัฒนาโปรแกรม"_s}
                            << QList<QStringList> {{u"TOOL"_s}, {u"ปี พ.ศ./ค.ศ."_s},
                                   {u"อัพเดต เวอร์ชั่น"_s, u"ทีมผู้พัฒนา โปรแกรม "_s, u"ขอความ ช่วยเหลือ"_s}};
}

void TestRibbon::groupsInOrder()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, groups);
    QFETCH(QList<QStringList>, buttons);

    const Ribbon &ribbon = *m_form->ribbon();
    // The groups come back in the ribbon's order, so both comparisons below check the order as
    // well as the texts.
    const QList<RibbonGroup *> found = ribbon.groups(tabIndex(ribbon, tab));
    QStringList captions;
    QList<QStringList> texts;
    for (const RibbonGroup *group : found) {
        captions << group->caption();
        texts << buttonTexts(group);
    }
    // Whole lists are compared, so a group too many fails just as a missing one does.
    QCOMPARE(captions, groups);
    QCOMPARE(texts, buttons);
}

void TestRibbon::dropDowns_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("items");

    // The entries both back ends share; each adds its own items in front.
    const QStringList school {u"# วัดสายตานักเรียน"_s, u"วัดสายตานักเรียน สำหรับครูประจำชั้น"_s,
        u"วัดสายตานักเรียน สำหรับรพสต./รพช."_s,
        // The month's delivery of what the group's windows export.
        u"# ส่งข้อมูล"_s, u"ส่งข้อมูลประจำเดือน"_s};
    QTest::newRow("HOSxP") << u"SIGHTARA"_s << u"HOSxP"_s << u" HOSxP"_s
                           << QStringList {u"# ตาต้อกระจกผู้สูงอายุ"_s, u"H ข้อมูลประชากร ในเขตรับผิดชอบ"_s,
                                  u"H Export คัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s,
                                  u"H Export วัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s}
            + school;
    QTest::newRow("JHCIS") << u"SIGHTARA"_s << u" JHCIS"_s << u" JHCIS"_s
                           << QStringList {u"# ตาต้อกระจกผู้สูงอายุ"_s, u"J ข้อมูลประชากร ในเขตรับผิดชอบ"_s,
                                  u"J Export คัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s,
                                  u"J Export วัดสายตา(VA)ด้วย Snellen โดยรพสต./รพ."_s}
            + school;
    // The HELP tab's drop-downs, as the table of help commands lists them: a heading wherever the
    // heading changes.
    QStringList helpMenus;
    // The hash keeps no order, so the order of the menus is held in the list beside it.
    QHash<QString, QStringList> helpItems;
    const HelpCommand *previous = nullptr;
    for (const HelpCommand &command : helpCommands()) {
        if (!helpMenus.contains(command.menu))
            helpMenus << command.menu;
        // A heading is due at the first command and whenever the menu or the heading differs from
        // the command before. Three commands of one menu under headings A, A, B give "# A", first,
        // second, "# B", third.
        if (!previous || previous->menu != command.menu || previous->heading != command.heading)
            helpItems[command.menu] << u"# "_s + command.heading;
        helpItems[command.menu] << command.caption;
        previous = &command;
    }
    // With an empty table the loop below would add no rows, and the help menus would go unchecked
    // without a word.
    QVERIFY(!helpMenus.isEmpty());
    for (const QString &menu : std::as_const(helpMenus)) {
        // The name of the row is trimmed for reading; the menu's own text stays untrimmed, because
        // it is the key and must equal the button's text.
        QTest::addRow("HELP %s", qPrintable(menu.trimmed()))
            << u"HELP"_s << u"คู่มือการบันทึกข้อมูล"_s << menu << helpItems.value(menu);
    }
    // The ampersand in "S&QL Query" marks the access key and is part of the action's text.
    QTest::newRow("TOOL") << u"SYSTEM"_s << u"เครื่องมือช่วย"_s << u"TOOL"_s
                          << QStringList {u"SQL Trace"_s, u"Check New Version"_s, u"S&QL Query"_s};
    QTest::newRow("date era") << u"SYSTEM"_s << u"การแสดงวันที่"_s << u"ปี พ.ศ./ค.ศ."_s
                              << QStringList {u"ปีพุทธศักราช (พ.ศ.)"_s, u"ปีคริสต์ศักราช (ค.ศ.)"_s};
}

void TestRibbon::dropDowns()
{
    QFETCH(QString, tab);
    QFETCH(QString, group);
    QFETCH(QString, button);
    QFETCH(QStringList, items);

    const RibbonGroup *found = findGroup(*m_form->ribbon(), tab, group);
    QVERIFY(found);
    const QToolButton *dropDown = nullptr;
    for (const QToolButton *b : found->buttons())
        if (b->text() == button)
            dropDown = b;
    QVERIFY(dropDown);
    // With InstantPopup a press opens the menu at once, so the button has no action of its own to
    // run.
    QCOMPARE(dropDown->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(dropDown->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(dropDown->menu());
    // Separators and headings are part of the comparison, so a moved heading fails even when the
    // commands stay the same.
    QCOMPARE(describe(dropDown->menu()), items);
}

void TestRibbon::backEndGroupsVisibleAtStart()
{
    QCOMPARE(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->objectName(), u"dxBarManagerBar4"_s);
    QCOMPARE(m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->objectName(), u"dxBarManagerBar5"_s);
    // The object names lead to the same widgets as the captions do, so code that finds a back
    // end's group by name reaches the right one.
    QCOMPARE(
        m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s), findGroup(*m_form->ribbon(), u"SIGHTARA"_s, u"HOSxP"_s));
    QCOMPARE(
        m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s), findGroup(*m_form->ribbon(), u"SIGHTARA"_s, u" JHCIS"_s));
    // isHidden() and not isVisible(): the form hasn't been shown yet, so nothing in it is visible,
    // but neither group has been hidden explicitly.
    QVERIFY(!m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isHidden());
    QVERIFY(!m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isHidden());
    QCOMPARE(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s), m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s));

    // The sign-in window hides the back end not in use; the other group keeps its place.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The ribbon starts collapsed and a collapsed ribbon doesn't show its groups, so it is
    // expanded before their visibility is tested. Set by the program, this isn't remembered for
    // the next window.
    m_form->ribbon()->setCollapsed(false);
    m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->hide();
    // The layout may need a few turns of the event loop, hence the waiting form of the check.
    QTRY_VERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isVisible());
    m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->show();
    QTRY_VERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isVisible());
    // After being hidden and shown again the HOSxP group must be back at the left of the JHCIS
    // one, not appended at the end.
    QTRY_VERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->geometry().right()
        < m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->geometry().left());
}

void TestRibbon::quickAccessBar()
{
    // The order counts: the keyboard test reaches the report command by three steps to the right
    // from the first entry.
    QStringList captions;
    for (const QAction *action : m_form->ribbon()->quickAccessBar()->actions())
        captions << action->text();
    QCOMPARE(captions,
        (QStringList {
            u"เปลี่ยนผู้ใช้งาน"_s, u"ทีมผู้พัฒนาโปรแกรม"_s, u"อัพเดตโปรแกรม"_s, u"ระบบรายงาน End user report"_s, u"SQL"_s}));

    // The row lies above the tab headers.
    m_form->show();
    // Geometry is settled once the window is on the screen, so positions are compared after that.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const Ribbon *ribbon = m_form->ribbon();
    QVERIFY(ribbon->quickAccessBar()->geometry().bottom() < ribbon->tabBar()->geometry().top());
}

void TestRibbon::applicationMenu()
{
    const Ribbon *ribbon = m_form->ribbon();
    // The button and the ribbon must share one menu object, otherwise changes to one wouldn't
    // appear in the other.
    QCOMPARE(ribbon->applicationButton()->menu(), ribbon->applicationMenu());
    const QList<QAction *> items = ribbon->applicationMenu()->actions();
    QCOMPARE(items.size(), 2);
    // Compared as pointers: the menu has to hold the form's own actions, not others with the same
    // text.
    QCOMPARE(items.at(0), m_form->Logout1);
    QCOMPARE(items.at(1), m_form->Exit1);
    QCOMPARE(items.at(0)->text(), u"Logout"_s);
    QCOMPARE(items.at(0)->objectName(), u"Logout1"_s);
    QCOMPARE(items.at(1)->text(), u"Exit"_s);
    QCOMPARE(items.at(1)->objectName(), u"Exit1"_s);
    // No hints in the application menu.
    QVERIFY(!ribbon->applicationMenu()->toolTipsVisible());

    // The button sits left of the tab headers.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QVERIFY(ribbon->applicationButton()->geometry().right() < ribbon->tabBar()->geometry().left());
}

void TestRibbon::tooltipsEqualCaptions()
{
    const Ribbon &ribbon = *m_form->ribbon();
    // Counted so that commands dropped from the ribbon can't pass unnoticed. The total must be 21
    // more than the number of help commands: 12 on the first tab, 1 for the web site and 8 on
    // SYSTEM.
    int checked = 0;
    for (const QAction *command : commandsOf(ribbon)) {
        // This one command has a hint that differs from its caption.
        QString expected = command->text() == u"S&QL Query"_s ? u"ใช้คำสั่ง SQL"_s : command->text();
        // A command with keys of its own names them after its caption.
        if (!command->shortcut().isEmpty())
            expected += u" ("_s + command->shortcut().toString(QKeySequence::NativeText) + u')';
        QCOMPARE(command->toolTip(), expected);
        ++checked;
    }
    // The ten data-set commands and the two months' deliveries, the help documents, the web site,
    // the tools, the date eras and the developers' commands.
    QCOMPARE(checked, 10 + 2 + helpCommands().size() + 1 + 3 + 2 + 3);

    for (int tab = 0; tab < ribbon.tabBar()->count(); ++tab) {
        for (const RibbonGroup *group : ribbon.groups(tab)) {
            for (const QToolButton *button : group->buttons()) {
                // A button's hint repeats its text, including the blanks at either end.
                QCOMPARE(button->toolTip(), button->text());
                if (button->menu())
                    QVERIFY(button->menu()->toolTipsVisible());
            }
        }
    }
    // The quick-access actions aren't reached by commandsOf(), so they are checked separately.
    for (const QAction *action : ribbon.quickAccessBar()->actions())
        QCOMPARE(action->toolTip(), action->text());
}

void TestRibbon::hintsShowOverButtons_data()
{
    QTest::addColumn<QString>("group"); // the ribbon group on SIGHTARA; empty for the quick-access row
    QTest::addColumn<QString>("caption");
    QTest::newRow("quick access: change user") << QString() << u"เปลี่ยนผู้ใช้งาน"_s;
    QTest::newRow("quick access: developers") << QString() << u"ทีมผู้พัฒนาโปรแกรม"_s;
    QTest::newRow("quick access: update") << QString() << u"อัพเดตโปรแกรม"_s;
    QTest::newRow("quick access: end user report") << QString() << u"ระบบรายงาน End user report"_s;
    QTest::newRow("quick access: SQL") << QString() << u"SQL"_s;
    QTest::newRow("ribbon: HOSxP") << u"HOSxP"_s << u" HOSxP"_s;
    QTest::newRow("ribbon: JHCIS") << u" JHCIS"_s << u" JHCIS"_s;
}

void TestRibbon::hintsShowOverButtons()
{
    QFETCH(QString, group);
    QFETCH(QString, caption);
    m_form->show();
    // The form starts signing in from this timer, so it is stopped directly after the form is
    // shown and before any events are processed.
    m_form->LoginTimer->stop(); // no sign-in window over the hints
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Ribbon *ribbon = m_form->ribbon();
    QWidget *button = nullptr;
    // The quick-access row is in view even while the ribbon is collapsed. The groups are not, so
    // their popup has to be opened first.
    if (group.isEmpty()) {
        for (QAction *action : ribbon->quickAccessBar()->actions())
            if (action->text() == caption)
                button = ribbon->quickAccessBar()->widgetForAction(action);
    } else {
        ribbon->showPopup();
        for (QToolButton *candidate : findGroup(*ribbon, u"SIGHTARA"_s, group)->buttons())
            if (candidate->text() == caption)
                button = candidate;
    }
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), caption);

    // Hovering shows the hint.
    QToolTip::hideText();
    // The hint is shared by the whole application and may take a moment to vanish, so a leftover
    // one must be gone before it can count as shown by this hover.
    QTRY_VERIFY(!QToolTip::isVisible());
    const QPoint centre = button->rect().center();
    // The event carries the point twice, relative to the button and on the screen. Sending it
    // directly avoids moving the real pointer and waiting for the hover delay.
    QHelpEvent hover {QEvent::ToolTip, centre, button->mapToGlobal(centre)};
    QApplication::sendEvent(button, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), caption);
    // Leaves no hint behind for the next row.
    QToolTip::hideText();
}

void TestRibbon::startsCollapsed()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const Ribbon *ribbon = m_form->ribbon();
    // Holds as long as the earlier tests have left no remembered choice to keep the ribbon
    // expanded.
    QVERIFY(ribbon->isCollapsed());
    QVERIFY(!ribbon->isPopupVisible());
    // The page exists but is out of view, while the tab headers stay.
    QVERIFY(!ribbon->page(0)->isVisible());
    QVERIFY(ribbon->tabBar()->isVisible());
}

void TestRibbon::clickingTabDropsGroupsDown()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Ribbon *ribbon = m_form->ribbon();
    QTabBar *tabs = ribbon->tabBar();

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTRY_VERIFY(ribbon->isPopupVisible());
    // Dropping the groups down is temporary: the ribbon still counts as collapsed while the popup
    // is open.
    QVERIFY(ribbon->isCollapsed());
    QCOMPARE(ribbon->currentIndex(), 0);
    QTRY_VERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isVisible());
    QVERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isVisible());
    // The panel drops down right below the tab headers.
    const QPoint headersBottom = tabs->mapToGlobal(QPoint {0, tabs->height()});
    // In a collapsed ribbon the page lies in a popup window of its own, so that window's top is
    // compared, in screen coordinates. Four pixels are allowed for a frame.
    QVERIFY(qAbs(ribbon->page(0)->window()->geometry().top() - headersBottom.y()) <= 4);

    // Closed first, so the next click starts from a collapsed ribbon again and has to open the
    // popup itself.
    ribbon->hidePopup();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QTRY_VERIFY(ribbon->isPopupVisible());
    QCOMPARE(ribbon->currentIndex(), 2);
    QTRY_VERIFY(ribbon->page(2)->isVisible());
    // Only the chosen tab's page may show; the page seen before must have gone.
    QVERIFY(!ribbon->page(0)->isVisible());
}

void TestRibbon::commandClosesPopup()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Ribbon *ribbon = m_form->ribbon();
    QTabBar *tabs = ribbon->tabBar();

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTRY_VERIFY(ribbon->isPopupVisible());
    // The second button of the group is the web site's; the first is the drop-down with the
    // documents.
    QToolButton *webSite = findGroup(*ribbon, u"HELP"_s, u"คู่มือการบันทึกข้อมูล"_s)->buttons().at(1);
    QTRY_VERIFY(webSite->isVisible());
    QTest::mouseClick(webSite, Qt::LeftButton);
    QTRY_VERIFY(!ribbon->isPopupVisible());
    // One click must give exactly one address, the one init() put into the defaults.
    QCOMPARE(m_opened, (QList<QUrl> {QUrl {u"https://sightara.example.org/"_s}}));
}

void TestRibbon::doubleClickTogglesCollapsed()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    Ribbon *ribbon = m_form->ribbon();
    QTabBar *tabs = ribbon->tabBar();

    // A double click contains an ordinary press and release, which by themselves would drop the
    // groups down. Afterwards the ribbon must be expanded and no popup may remain.
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTRY_VERIFY(!ribbon->isCollapsed());
    QVERIFY(!ribbon->isPopupVisible());
    QTRY_VERIFY(ribbon->page(0)->isVisible());
    // Expanded, the page belongs to the main window itself and no longer to a popup.
    QCOMPARE(ribbon->page(0)->window(), m_form.get());

    // Expanded, a click only switches the tab.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(ribbon->currentIndex(), 1);
    QVERIFY(!ribbon->isPopupVisible());
    QTRY_VERIFY(ribbon->page(1)->isVisible());

    // Also puts the remembered state back to collapsed, which the tests that follow start from.
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QTRY_VERIFY(ribbon->isCollapsed());
    QTRY_VERIFY(!ribbon->page(1)->isVisible());
}

// The ribbon opens as the user last left it: collapsed the first time, then as chosen by the pin
// button or a double click; what the program sets itself is not remembered.
void TestRibbon::keepsTheUsersChoiceOfCollapsed()
{
    {
        // Each form lives in a block of its own, so it is gone before the next one reads the
        // settings, as between two runs of the program.
        TMainForm form {ProgramDefaults {}};
        QVERIFY(form.ribbon()->isCollapsed());
        // The first way for the user to choose: the button expands the ribbon, and the next form
        // has to open expanded.
        QTest::mouseClick(form.ribbon()->collapseButton(), Qt::LeftButton);
        QVERIFY(!form.ribbon()->isCollapsed());
    }
    {
        TMainForm form {ProgramDefaults {}};
        QVERIFY(!form.ribbon()->isCollapsed());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTabBar *tabs = form.ribbon()->tabBar();
        // The second way: a double click on a tab collapses it again.
        QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTRY_VERIFY(form.ribbon()->isCollapsed());
    }
    {
        TMainForm form {ProgramDefaults {}};
        QVERIFY(form.ribbon()->isCollapsed());
        // A call from the program, not from the user. It expands this form, but the next one must
        // open collapsed.
        form.ribbon()->setCollapsed(false);
    }
    TMainForm form {ProgramDefaults {}};
    QVERIFY(form.ribbon()->isCollapsed());
    // The hint names what the button would do next, so while collapsed it offers to keep the
    // commands in view.
    QCOMPARE(form.ribbon()->collapseButton()->toolTip(), u"แสดงคำสั่งของริบบอนตลอดเวลา"_s);
}

// The era of the dates on screen is the user's choice, kept for them; the change is announced.
void TestRibbon::dateEraSwitch()
{
    // Declared before the guard, so the list outlives the handler that writes to it.
    QStringList shown;
    const Messages::Handler previous = Messages::setHandler([&shown](const QString &text) { shown << text; });
    // A failed check returns from the function at once. The guard puts the former handler back on
    // that way out too, before the list goes away.
    const auto restore = qScopeGuard([&previous] { Messages::setHandler(previous); });
    auto *buddhist = m_form->findChild<QAction *>(u"buddhistEraDates"_s);
    auto *christian = m_form->findChild<QAction *>(u"christianEraDates"_s);
    QVERIFY(buddhist && christian);
    // Depends on the temporary configuration holding no other choice at this point.
    QVERIFY(buddhist->isChecked() && !christian->isChecked());

    christian->trigger();
    // The setting is stored at the moment of the choice, not when the window closes.
    QVERIFY(!UserSettings::buddhistEraDates());
    QVERIFY(christian->isChecked() && !buddhist->isChecked());
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(u"Christian-era"_s), qPrintable(shown[0]));
    // Choosing it again changes nothing and says nothing.
    christian->trigger();
    // The count stays at one, as the era already in use was chosen.
    QCOMPARE(shown.size(), 1);

    // A new main window (the next start) shows the user's choice.
    m_form.reset();
    // The old window is destroyed first, so the new one can take the era from the stored settings
    // alone.
    m_form = std::make_unique<TMainForm>(ProgramDefaults {});
    QVERIFY(m_form->findChild<QAction *>(u"christianEraDates"_s)->isChecked());
    // Besides checking the way back, this restores the Buddhist era for the tests that follow.
    m_form->findChild<QAction *>(u"buddhistEraDates"_s)->trigger();
    QVERIFY(UserSettings::buddhistEraDates());
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[1].contains(u"Buddhist-era"_s), qPrintable(shown[1]));
}

namespace {

// Looks up the focus anew for every key, so a run of calls follows the focus from widget to
// widget. A failed check here leaves this helper and not the test that called it; the failure is
// still recorded.
void pressOn(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

} // namespace

void TestRibbon::keyboardRoute_data()
{
    QTest::addColumn<bool>("alt");
    QTest::newRow("F10") << false;
    QTest::newRow("Alt alone") << true;
}

// F10 or Alt alone puts the keyboard on the tabs; Left and Right choose one, Down drops its
// commands down, Left and Right walk them, Enter runs one, Up and Escape go back.
void TestRibbon::keyboardRoute()
{
    QFETCH(bool, alt);
    // Answers the sign-in without a window. It has to be in place before the form is shown,
    // because the sign-in follows the showing.
    m_form->signInHandler = [](TMainForm &) {
        return std::optional<SignInDecision> {SignInDecision {.backend = Backend::Hosxp, .displayName = u"หมอ"_s}};
    };
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The name in the status bar tells that the sign-in is over; keys pressed before that could go
    // astray.
    QTRY_COMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"หมอ"_s);
    // The starting point of the focus, to which Escape has to return further down.
    QTRY_COMPARE(QApplication::focusWidget(), m_form.get());
    Ribbon *ribbon = m_form->ribbon();
    if (alt) {
        // Pressed and released with no other key between, which is what sets Alt alone apart from
        // a shortcut with Alt.
        QTest::keyPress(m_form.get(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(m_form.get(), Qt::Key_Alt, Qt::AltModifier);
    } else {
        pressOn(Qt::Key_F10);
    }
    QCOMPARE(QApplication::focusWidget(), ribbon->tabBar());
    pressOn(Qt::Key_Right);
    // The steps start at tab 0: the first Right leads to 1, HELP, and the second to 2, SYSTEM.
    QCOMPARE(ribbon->currentIndex(), 1);
    pressOn(Qt::Key_Right);
    QCOMPARE(ribbon->currentIndex(), 2);

    // SYSTEM: the tools' drop-down first, then the dates' one.
    pressOn(Qt::Key_Down);
    // Checked without waiting: the popup is open and the focus inside it as soon as the key has
    // been handled.
    QVERIFY(ribbon->isPopupVisible());
    auto *focused = qobject_cast<QToolButton *>(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->text(), u"TOOL"_s);
    pressOn(Qt::Key_Right);
    QCOMPARE(qobject_cast<QToolButton *>(QApplication::focusWidget())->text(), u"ปี พ.ศ./ค.ศ."_s);
    pressOn(Qt::Key_Left);
    QCOMPARE(qobject_cast<QToolButton *>(QApplication::focusWidget())->text(), u"TOOL"_s);
    // Up closes the popup and returns to the tab headers, so Left below changes the tab and not
    // the button.
    pressOn(Qt::Key_Up);
    QVERIFY(!ribbon->isPopupVisible());
    QCOMPARE(QApplication::focusWidget(), ribbon->tabBar());

    // HELP: Left from the first command comes round to the web site's button; Enter runs it.
    pressOn(Qt::Key_Left);
    // From tab 2 back to tab 1.
    QCOMPARE(ribbon->currentIndex(), 1);
    pressOn(Qt::Key_Down);
    pressOn(Qt::Key_Left);
    QVERIFY(qobject_cast<QToolButton *>(QApplication::focusWidget())->text().endsWith(u"เข้าสู่เว็บไซต์"_s));
    pressOn(Qt::Key_Return);
    QCOMPARE(m_opened, QList<QUrl> {QUrl {u"https://sightara.example.org/"_s}});
    // Running the command closes the popup; the next F10 should find it gone.
    QTRY_VERIFY(!ribbon->isPopupVisible());

    // Escape from the tabs gives the keyboard back to where it was.
    pressOn(Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), ribbon->tabBar());
    pressOn(Qt::Key_Escape);
    // The focus goes back to the form, where it was before F10, not to a widget inside the ribbon.
    QCOMPARE(QApplication::focusWidget(), m_form.get());

    // Left of the first tab is the application menu's button; Enter opens its menu.
    pressOn(Qt::Key_F10);
    pressOn(Qt::Key_Left);
    // The first Left goes from tab 1 to tab 0. The second has no tab left to go to and moves on to
    // the application button.
    QCOMPARE(ribbon->currentIndex(), 0);
    pressOn(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), ribbon->applicationButton());
    bool menuShown = false;
    // Queued before Enter is pressed: menuShown is read straight after the key, so this body has
    // to run while the key is still being handled and the menu is open. The Escape at its end
    // closes the menu and lets the test go on.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(ribbon->applicationMenu()->isVisible());
        // The menu must be the active popup, not merely visible, as it is what receives the keys.
        menuShown = QApplication::activePopupWidget() == ribbon->applicationMenu();
        QTest::keyClick(ribbon->applicationMenu(), Qt::Key_Escape);
    });
    pressOn(Qt::Key_Return);
    QVERIFY(menuShown);

    // Up is the quick-access row: Right walks it, Enter runs the end-user report's command.
    QTRY_COMPARE(QApplication::focusWidget(), ribbon->applicationButton());
    pressOn(Qt::Key_Up);
    auto *quick = qobject_cast<QToolButton *>(QApplication::focusWidget());
    // The focus must lie on a button inside the quick-access row, not just on any tool button.
    QVERIFY(quick && ribbon->quickAccessBar()->isAncestorOf(quick));
    QCOMPARE(quick->defaultAction()->text(), u"เปลี่ยนผู้ใช้งาน"_s);
    // Three steps from the first entry reach the fourth, the end-user report.
    for (int i = 0; i < 3; ++i)
        pressOn(Qt::Key_Right);
    quick = qobject_cast<QToolButton *>(QApplication::focusWidget());
    QCOMPARE(quick->defaultAction()->text(), u"ระบบรายงาน End user report"_s);
    pressOn(Qt::Key_Return);
    // The web site was the first address opened, the report's command is the second. Which address
    // it is isn't checked here.
    QCOMPARE(m_opened.size(), 2);
}

void TestRibbon::dataSetKeysOpenTheSignedInBackEndsWindows_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << Backend::Hosxp;
    QTest::newRow("jhcis") << Backend::Jhcis;
}

// Ctrl+1 to Ctrl+5 open the data sets of the back end signed in to, never the other's.
void TestRibbon::dataSetKeysOpenTheSignedInBackEndsWindows()
{
    QFETCH(Backend, backend);
    // The back end comes from the data row, so the same key press is tried under both sign-ins.
    m_form->signInHandler = [backend](TMainForm &) {
        return std::optional<SignInDecision> {SignInDecision {.backend = backend, .displayName = u"หมอ"_s}};
    };
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTRY_COMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"หมอ"_s);
    QTRY_COMPARE(QApplication::focusWidget(), m_form.get());
    // With the ribbon's commands dropped down, too: the window opened is not left under them.
    m_form->ribbon()->showPopup();
    // Sent to the form and not to the popup: the shortcut has to work from the main window with
    // the groups dropped down.
    QTest::keyClick(m_form.get(), Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!m_form->ribbon()->isPopupVisible());
    const QList<QMdiSubWindow *> windows = m_form->mdiArea()->subWindowList();
    // Exactly one window: the other back end's command, with the same number key, must not open
    // its own as well.
    QCOMPARE(windows.size(), 1);
    QWidget *opened = windows.constFirst()->widget();
    // The type of the inner widget shows which back end's window was opened.
    if (backend == Backend::Hosxp)
        QVERIFY(qobject_cast<Tfrm_person *>(opened));
    else
        QVERIFY(qobject_cast<TFrm_PersonJ *>(opened));
    // The keys are in the command's tooltip.
    QAction *command = nullptr;
    // Searched by caption, since the two back ends' commands differ there in their first letter, H
    // or J.
    for (QAction *action : commandsOf(*m_form->ribbon())) {
        if (action->text()
            == (backend == Backend::Hosxp ? u"H ข้อมูลประชากร ในเขตรับผิดชอบ"_s : u"J ข้อมูลประชากร ในเขตรับผิดชอบ"_s))
            command = action;
    }
    QVERIFY(command);
    // The key is appended in brackets after the caption, and after the sign-in the command of the
    // back end in use is the one that carries it.
    QCOMPARE(command->toolTip(), command->text() + u" (Ctrl+1)"_s);
}

QTEST_MAIN(TestRibbon)
#include "test_ribbon.moc"
