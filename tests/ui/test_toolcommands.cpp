// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's tool commands: a new console each time, one window of each tool window class.
#include "app/mainform.h"

#include "tools/programmerform.h"
#include "tools/requestteamviewerfrm.h"
#include "tools/sqlqueryform.h"
#include "tools/updateversionfrm.h"

#include "tests/support/testmodule.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Looks in both places a window can live: inside the form's MDI area, and among the application's
// top-level widgets. The first loop asks the subwindow isHidden() rather than isVisible(), because
// the tests never show the form and a child of an unshown parent is not visible.
template <class T> QList<T *> openWindows(const TMainForm &form)
{
    QList<T *> found;
    for (QMdiSubWindow *sub : form.mdiArea()->subWindowList()) {
        if (auto *window = qobject_cast<T *>(sub->widget()); window && !sub->isHidden())
            found << window;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<T *>(top); window && window->isVisible())
            found << window;
    }
    return found;
}

} // namespace

class TestToolCommands : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void consoleEachTime();
    void toolWindowsOnce_data();
    void toolWindowsOnce();
    void sqlTraceDoesNothing();

private:
    void trigger(const QString &caption);

    std::unique_ptr<TMainForm> m_form;
};

// Runs before each test function and each data row, so every row starts with a new form and no
// tool windows from the row before.
void TestToolCommands::init()
{
    startModule();
    ProgramDefaults defaults;
    // A loopback address, so a request to it stays on this machine.
    defaults.updateVersionText = u"http://127.0.0.1:9/sightara_version.txt"_s;
    defaults.updateSetup = u"https://update.example.org:8008/SETUP-SIGHTARA.exe"_s;
    defaults.remoteSupportDownload = u"https://support.example.org/download/TeamViewerQS_th-quk.exe"_s;
    defaults.sqlConsoleMaxResultMB = 7;
    m_form = std::make_unique<TMainForm>(defaults);
}

void TestToolCommands::cleanup()
{
    // Tool windows are top-level widgets; one left over would be counted by the next row's
    // windows(). Consoles sit in the MDI area and go with the form.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != m_form.get()
            && (qobject_cast<TUpdateVersionFrm *>(top) || qobject_cast<TProgrammerForm *>(top)
                || qobject_cast<TRequestTeamViewerFrm *>(top)))
            delete top;
    }
    m_form.reset();
    finishModule();
}

// Matches the action's text exactly, ampersands and trailing spaces included, and wants one match.
// A failed check returns from this helper only; the calling test runs on.
void TestToolCommands::trigger(const QString &caption)
{
    QList<QAction *> matching;
    for (QAction *action : m_form->findChildren<QAction *>()) {
        if (action->text() == caption)
            matching << action;
    }
    QVERIFY2(matching.size() == 1, qPrintable(caption));
    matching.first()->trigger();
}

void TestToolCommands::consoleEachTime()
{
    // The module the first showing would make; the consoles are opened with it.
    m_form->HOSxPDM = std::make_unique<THOSxPDM>();
    trigger(u"SQL"_s);
    trigger(u"SQL"_s);
    trigger(u"S&QL Query"_s);
    const QList<TSQLQueryForm *> consoles = openWindows<TSQLQueryForm>(*m_form);
    QCOMPARE(consoles.size(), 3);
    for (TSQLQueryForm *console : consoles) {
        // The 7 MB set in init() arrives as bytes: 7 * 1024 * 1024 = 7340032.
        QCOMPARE(console->maxResultBytes(), 7 * 1024 * 1024);
        // The console's parent is the QMdiSubWindow that wraps it.
        QVERIFY(console->parentWidget()->isMaximized());
    }
}

// The captions of one row must all lead to the same window class.
void TestToolCommands::toolWindowsOnce_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("className");
    QTest::newRow("version") << QStringList {u"Check New Version"_s, u"อัพเดต เวอร์ชั่น"_s, u"อัพเดตโปรแกรม"_s}
                             << u"TUpdateVersionFrm"_s;
    QTest::newRow("about") << QStringList {u"ทีมผู้พัฒนา โปรแกรม "_s, u"ทีมผู้พัฒนาโปรแกรม"_s} << u"TProgrammerForm"_s;
    QTest::newRow("remote support") << QStringList {u"ขอความ ช่วยเหลือ"_s} << u"TRequestTeamViewerFrm"_s;
}

void TestToolCommands::toolWindowsOnce()
{
    QFETCH(QStringList, captions);
    QFETCH(QString, className);
    const auto windows = [&] {
        QList<QWidget *> found;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && QString::fromLatin1(top->metaObject()->className()) == className)
                found << top;
        }
        return found;
    };
    // The version row triggers six times, three captions twice each, and must still end with one
    // window.
    for (const QString &caption : captions) {
        trigger(caption);
        trigger(caption);
    }
    QCOMPARE(windows().size(), 1);
    QCOMPARE(windows().first()->windowType(), Qt::Tool);
    QCOMPARE(m_form->mdiArea()->subWindowList().size(), 0);

    // Closed, the next command makes a fresh one.
    QPointer<QWidget> first {windows().first()};
    first->close();
    // The QPointer turns null when the window is destroyed, not when it is merely hidden;
    // QTRY_VERIFY keeps events running so that a deferred delete can happen.
    QTRY_VERIFY(!first);
    trigger(captions.first());
    QCOMPARE(windows().size(), 1);
    QCOMPARE(m_env->messages, QStringList());
}

void TestToolCommands::sqlTraceDoesNothing()
{
    // The list holds hidden widgets too, so even a window created but not shown would make the
    // comparison fail.
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    trigger(u"SQL Trace"_s);
    QCOMPARE(QApplication::topLevelWidgets(), before);
    QCOMPARE(m_form->mdiArea()->subWindowList().size(), 0);
}

QTEST_MAIN(TestToolCommands)
#include "test_toolcommands.moc"
