// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"
#include "widgets/showformonce.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// None of the test classes has Q_OBJECT, so to Qt's meta-object system they are all plain
// QWidgets. Telling them apart takes the C++ type, as dynamic_cast does.
class Pane : public QWidget
{
};

// Lets the tests search in both directions: by the base for a derived window, and by the derived
// class for a base one.
class DerivedPane final : public Pane
{
};

class OtherPane final : public QWidget
{
};

class ToolPane final : public QWidget
{
public:
    // The flag is set in the constructor, so it is already there when ShowFormOnce has to choose
    // between the area and a window of its own.
    ToolPane() { setWindowFlag(Qt::Tool); }
};

// Leaves out hidden entries, because a closed subwindow stays in the area's list until it is
// deleted. A minimised one is not hidden and still counts.
QList<QMdiSubWindow *> openSubWindows(const QMdiArea &area)
{
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *sub : area.subWindowList())
        if (!sub->isHidden())
            open.append(sub);
    return open;
}

} // namespace

// Each test starts with an empty, visible area and calls ShowFormOnce with a class, sometimes also
// a caption or the restore flag. Whether a window was reused is seen by comparing the returned
// pointers and counting the open subwindows.
class TestShowFormOnce final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedTwiceGivesOneWindow();
    void newWindowIsMaximisedAndDeletedOnClose();
    void minimisedWindow_data();
    void minimisedWindow();
    void closedWindowGivesFreshOne();
    void derivedClassFoundByBase();
    void baseIsNotFoundByDerived();
    void captionMatching();
    void toolWindowShowsOnItsOwn();
    void usesMainWindowsArea();

private:
    QMdiArea *m_area = nullptr;
};

void TestShowFormOnce::init()
{
    m_area = new QMdiArea;
    m_area->resize(900, 600);
    m_area->show();
    // Window states and activation are only dependable once the area is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_area));
}

void TestShowFormOnce::cleanup()
{
    // Deleting the area takes its subwindows and their panes along. Tool panes never enter the
    // area, so any left over are looked for among the top-level widgets; topLevelWidgets() returns
    // a list of its own, which makes deleting inside the loop possible.
    delete m_area;
    m_area = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (dynamic_cast<ToolPane *>(top))
            delete top;
}

void TestShowFormOnce::openedTwiceGivesOneWindow()
{
    Pane *first = ShowFormOnce<Pane>(m_area);
    QVERIFY(first);
    Pane *second = ShowFormOnce<Pane>(m_area);
    QCOMPARE(second, first);
    QCOMPARE(openSubWindows(*m_area).size(), 1);
}

void TestShowFormOnce::newWindowIsMaximisedAndDeletedOnClose()
{
    // A QPointer turns null when its object is deleted, which is how the test sees the deletion
    // without touching a dead pane.
    const QPointer<Pane> pane = ShowFormOnce<Pane>(m_area);
    auto *sub = qobject_cast<QMdiSubWindow *>(pane->parentWidget());
    QVERIFY(sub);
    QCOMPARE(sub->mdiArea(), m_area);
    QVERIFY(sub->isMaximized());
    QCOMPARE(m_area->activeSubWindow(), sub);

    sub->close();
    // The deletion happens later, from the event loop, so it is waited for rather than checked at
    // once.
    QTRY_VERIFY(pane.isNull());
    QVERIFY(m_area->subWindowList().isEmpty());
}

void TestShowFormOnce::minimisedWindow_data()
{
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("minimisedAfter");
    // First value: the restore argument; second: whether the window is still minimised after the
    // second call.
    QTest::newRow("restored") << true << false;
    QTest::newRow("left minimised") << false << true;
}

void TestShowFormOnce::minimisedWindow()
{
    QFETCH(bool, restore);
    QFETCH(bool, minimisedAfter);

    Pane *pane = ShowFormOnce<Pane>(m_area);
    QWidget *sub = pane->parentWidget();
    sub->showMinimized();
    QVERIFY(sub->isMinimized());

    // The empty caption matches any window of the class. The same pane comes back whether or not
    // it is restored.
    QCOMPARE(ShowFormOnce<Pane>(m_area, {}, restore), pane);
    QCOMPARE(sub->isMinimized(), minimisedAfter);
    QVERIFY(!sub->isHidden());
}

void TestShowFormOnce::closedWindowGivesFreshOne()
{
    const QPointer<Pane> first = ShowFormOnce<Pane>(m_area);
    // The event loop does not run between this close and the next call, so that call really meets
    // the closed window before its deletion.
    first->parentWidget()->close();

    // Until it is deleted, the closed window is still listed (hidden); it must not be reused.
    Pane *fresh = ShowFormOnce<Pane>(m_area);
    QVERIFY(fresh != first.data());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(openSubWindows(*m_area).size(), 1);
    // The new window is an ordinary open one: a further call finds it again.
    QCOMPARE(ShowFormOnce<Pane>(m_area), fresh);
}

void TestShowFormOnce::derivedClassFoundByBase()
{
    DerivedPane *derived = ShowFormOnce<DerivedPane>(m_area);
    QCOMPARE(ShowFormOnce<Pane>(m_area), static_cast<Pane *>(derived));
    QCOMPARE(openSubWindows(*m_area).size(), 1);
}

void TestShowFormOnce::baseIsNotFoundByDerived()
{
    Pane *base = ShowFormOnce<Pane>(m_area);
    DerivedPane *derived = ShowFormOnce<DerivedPane>(m_area);
    QVERIFY(static_cast<Pane *>(derived) != base);
    QVERIFY(ShowFormOnce<OtherPane>(m_area));
    // Neither the search for DerivedPane nor the one for OtherPane accepted an existing window, so
    // there are three.
    QCOMPARE(openSubWindows(*m_area).size(), 3);
}

void TestShowFormOnce::captionMatching()
{
    Pane *first = ShowFormOnce<Pane>(m_area, u"HOSxP ข้อมูลประชากร"_s);
    QCOMPARE(first->windowTitle(), u"HOSxP ข้อมูลประชากร"_s);
    // The caption is given to the pane and shows on the subwindow around it too.
    QCOMPARE(first->parentWidget()->windowTitle(), u"HOSxP ข้อมูลประชากร"_s);

    Pane *second = ShowFormOnce<Pane>(m_area, u"JHCIS ข้อมูลประชากร"_s);
    QVERIFY(second != first);
    // Two windows of one class can stay open side by side under different captions, and each
    // caption leads back to its own.
    QCOMPARE(ShowFormOnce<Pane>(m_area, u"HOSxP ข้อมูลประชากร"_s), first);
    QCOMPARE(ShowFormOnce<Pane>(m_area, u"JHCIS ข้อมูลประชากร"_s), second);
    // Without a caption, the first open window of the class is taken.
    QCOMPARE(ShowFormOnce<Pane>(m_area), first);
    QCOMPARE(openSubWindows(*m_area).size(), 2);
}

void TestShowFormOnce::toolWindowShowsOnItsOwn()
{
    ToolPane *tool = ShowFormOnce<ToolPane>(m_area, u"SQL"_s);
    QVERIFY(tool->isWindow());
    QVERIFY(tool->isVisible());
    // The tool window is not wrapped in a subwindow, yet the next call finds it, so the search
    // must look beyond the area.
    QVERIFY(m_area->subWindowList().isEmpty());
    QCOMPARE(ShowFormOnce<ToolPane>(m_area, u"SQL"_s), tool);

    tool->showMinimized();
    // Called without the restore argument: by default a minimised window is restored, and here
    // that holds for a window outside the area too.
    QCOMPARE(ShowFormOnce<ToolPane>(m_area), tool);
    QVERIFY(!tool->isMinimized());

    const QPointer<ToolPane> closed = tool;
    tool->close();
    QTRY_VERIFY(closed.isNull());
}

void TestShowFormOnce::usesMainWindowsArea()
{
    TMainForm form {ProgramDefaults {}};
    QCOMPARE(mainMdiArea(), form.mdiArea());
    // No area is given, so the one of the main window is used. The area made by init() exists at
    // the same time, which is why the test checks which of the two received the pane.
    Pane *pane = ShowFormOnce<Pane>();
    QCOMPARE(qobject_cast<QMdiSubWindow *>(pane->parentWidget())->mdiArea(), form.mdiArea());
    QCOMPARE(ShowFormOnce<Pane>(), pane);
}

QTEST_MAIN(TestShowFormOnce)
#include "test_showformonce.moc"
