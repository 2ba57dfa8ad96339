// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helpcommands.h"
#include "app/mainform.h"
#include "app/programicon.h"
#include "app/ribbon.h"
#include "core/config/programfiles.h"
#include "core/config/systemfolders.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "core/version/appversion.h"
#include "tests/support/messagerecorder.h"
#include "widgets/showformonce.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Title of the window before anyone signs in. The logout test also writes it back, so that a fresh
// sign-in has something to replace.
const QString StartCaption = u":: Ocumara (THAILAND SIGHTARA) ::"_s;

// Builds the defaults in memory, so the tests of captions and addresses don't depend on any file
// on disk. The two values come back in the expected results: the credit in the signed-in caption,
// the address in the web button's text and in the opened URLs.
ProgramDefaults testDefaults()
{
    ProgramDefaults defaults;
    defaults.webSite = u"https://sightara.example.org/"_s;
    defaults.authorCredit = u"By Ocumara Team"_s;
    return defaults;
}

// The program's main window as the window system knows it: among the top-level windows.
TMainForm *topLevelMainForm()
{
    // Stops at the first match, which is enough while one main form exists. The null result
    // matters too: cleanup() relies on it to see that no main window outlived its test.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<TMainForm *>(widget))
            return form;
    }
    return nullptr;
}

QAction *findAction(const QList<QAction *> &actions, const QString &text)
{
    // The whole text must match, and the first match wins. Callers that use the result without
    // checking it need the caption to be present.
    for (QAction *action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

// The commands of the HELP tab's drop-downs in ribbon order, headings left out, each with the
// caption of its drop-down.
QList<std::pair<QString, QAction *>> helpItems(const TMainForm &form)
{
    // The order of this list carries meaning: tests pair entry i with helpCommands()[i], so
    // groups, buttons and menu entries have to be walked in the order they are shown.
    QList<std::pair<QString, QAction *>> items;
    for (const RibbonGroup *group : form.ribbon()->groups(1)) {
        for (const QToolButton *button : group->buttons()) {
            // Plain buttons, such as the one for the web site, have no drop-down and contribute
            // nothing here.
            if (!button->menu())
                continue;
            for (QAction *action : button->menu()->actions()) {
                if (!action->property("heading").toBool())
                    items.append({button->text(), action});
            }
        }
    }
    return items;
}

} // namespace

// Drives a real TMainForm with its outside contacts replaced: URLs, the sign-in window, the file
// chooser and message boxes are answered or recorded by this class. Each test starts from a new
// form made by init(), usually shows it, then lets the event loop run until the login timer has
// called the sign-in handler. What the form did is read back from m_signIns, m_opened and
// m_recorder, while m_acceptSignIn and m_desktopOpens choose the answers it gets.
class TestMainForm final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test, including
    // around each row of a data-driven one. Rows come from the slot with the same name plus _data.
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void statusBar();
    void mdiBackground();
    void firstShowingCreatesDatabaseModuleAndSignsIn();
    void signInAcceptedSetsCaption();
    void signInCancelledClosesWindow();
    void logoutAndChangeUserSignInAgain_data();
    void logoutAndChangeUserSignInAgain();
    void signingInAgainClosesTheSessionsWindows();
    void exitClosesAtOnce();
    void helpCommandsNameDistinctDocuments();
    void helpDocumentsOpenFromProgramFolder_data();
    void helpDocumentsOpenFromProgramFolder();
    void helpDocumentNotOpened_data();
    void helpDocumentNotOpened();
    void webSiteButton();
    void webAddressNotOpenedIsReported();
    void endUserReportOpensWebSite();
    void windowCarriesTheProgramIcon();
    void programDefaultsFile();
    void missingProgramDefaultsFile();
    void screenshot();

private:
    std::unique_ptr<TMainForm> m_form;
    // Addresses handed to the URL opener, in order, including those it then refused to open.
    QList<QUrl> m_opened;
    bool m_desktopOpens = true; ///< what the recording URL opener answers
    // Optional so that recording can start in init() and end in cleanup(), instead of lasting as
    // long as the test object.
    std::optional<MessageRecorder> m_recorder;
    // Counts calls of the sign-in handler, cancelled ones included. Tests that install their own
    // handler have to increment it themselves, because they wait on it.
    int m_signIns = 0;
    // When false, the handler from init() answers as if the user had cancelled.
    bool m_acceptSignIn = true;
};

void TestMainForm::initTestCase()
{
    // Sends the writable locations of QStandardPaths to test folders, so that a run doesn't touch
    // the settings or data of the user who starts it.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMainForm::init()
{
    m_form = std::make_unique<TMainForm>(testDefaults());
    m_opened.clear();
    m_desktopOpens = true;
    m_recorder.emplace();
    m_signIns = 0;
    m_acceptSignIn = true;
    // Records first and answers afterwards, so a refused address still counts as handed over. The
    // lambda reads m_desktopOpens on each call, so a test can change the answer after the form is
    // made.
    m_form->openUrl = [this](const QUrl &url) {
        m_opened << url;
        return m_desktopOpens;
    };
    // No copy is saved here (the help documents' suite saves them).
    m_form->chooseFile = [](const FileRequest &) { return QString(); };
    // An empty optional stands for a cancelled sign-in; a decision carries the backend and the
    // name to show. Since m_acceptSignIn is read at the call, one test can accept the first
    // sign-in and cancel the next.
    m_form->signInHandler = [this](TMainForm &) -> std::optional<SignInDecision> {
        ++m_signIns;
        if (!m_acceptSignIn)
            return std::nullopt;
        return SignInDecision {.backend = Backend::Jhcis, .displayName = u"ผู้ใช้"_s};
    };
}

void TestMainForm::cleanup()
{
    // The form goes first, while the recorder is still in place, so a message raised during its
    // destruction is caught by the next line as well.
    m_form.reset();
    verifyNoMessageLeft(m_recorder->take());
    m_recorder.reset();
    // Both lookups must come back empty, otherwise the next test could find a window or MDI area
    // belonging to this one.
    QVERIFY(!topLevelMainForm());
    QVERIFY(!mainMdiArea());
}

void TestMainForm::startState()
{
    QCOMPARE(m_form->windowTitle(), StartCaption);
    QVERIFY(m_form->windowState().testFlag(Qt::WindowMaximized));
    QCOMPARE(topLevelMainForm(), m_form.get());
    QCOMPARE(mainMdiArea(), m_form->mdiArea());

    // The timers are checked through the member and again through findChild(), so both the object
    // names and the parentage have to hold. Neither may run yet: the login timer starts on
    // showing, the close timer after a cancelled sign-in.
    QCOMPARE(m_form->LoginTimer->objectName(), u"LoginTimer"_s);
    QCOMPARE(m_form->LoginTimer->interval(), 100);
    QVERIFY(m_form->LoginTimer->isSingleShot());
    QVERIFY(!m_form->LoginTimer->isActive());
    QCOMPARE(m_form->CloseTimer->objectName(), u"CloseTimer"_s);
    QCOMPARE(m_form->CloseTimer->interval(), 50);
    QVERIFY(!m_form->CloseTimer->isActive());
    QCOMPARE(m_form->findChild<QTimer *>(u"LoginTimer"_s), m_form->LoginTimer);
    QCOMPARE(m_form->findChild<QTimer *>(u"CloseTimer"_s), m_form->CloseTimer);

    // The database module doesn't exist until the window is first shown.
    QVERIFY(!m_form->HOSxPDM);
    QCOMPARE(m_form->centralWidget(), m_form->mdiArea());
    QCOMPARE(m_form->menuWidget(), m_form->ribbon());

    // Signing in shows the sign-in window unless a test puts its own handler in place.
    TMainForm bare {testDefaults()};
    QVERIFY(bare.signInHandler);
}

void TestMainForm::statusBar()
{
    QStringList texts;
    // Only direct children are looked at, so labels nested inside another widget don't count.
    // Children that are neither labels nor progress bars are passed over, and the expected list
    // fixes the order of the rest.
    for (QWidget *child : m_form->statusBar()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *label = qobject_cast<QLabel *>(child))
            texts << label->text();
        else if (qobject_cast<QProgressBar *>(child))
            texts << u"[progress]"_s;
    }
    QCOMPARE(texts, (QStringList {u"Idle :"_s, u"- - -"_s, u"ENG"_s, u"[progress]"_s, u"user"_s, u"TEVRIN Status"_s}));
    QCOMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->objectName(), u"username_status"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"user"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"TevrinLabelStatus"_s)->objectName(), u"TevrinLabelStatus"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"TevrinLabelStatus"_s)->text(), u"TEVRIN Status"_s);
}

void TestMainForm::mdiBackground()
{
    // Without a picture the area is painted in the plain window colour, and the brush has no
    // texture.
    QCOMPARE(m_form->mdiArea()->background().color(), m_form->palette().window().color());
    QVERIFY(m_form->mdiArea()->background().texture().isNull());

    QPixmap tile {16, 16};
    tile.fill(Qt::darkCyan);
    m_form->setBackgroundPicture(tile);
    QCOMPARE(m_form->mdiArea()->background().texture().size(), QSize(16, 16));
    // A null pixmap takes the picture away again.
    m_form->setBackgroundPicture({});
    QVERIFY(m_form->mdiArea()->background().texture().isNull());
}

void TestMainForm::firstShowingCreatesDatabaseModuleAndSignsIn()
{
    m_form->show();
    // The module is created during show() itself, not later by the timer.
    QVERIFY(m_form->HOSxPDM);
    QCOMPARE(
        m_form->HOSxPDM->app_ini_file, GetSpecialFolderPath(Platform::CsidlCommonAppData) + u"/SIGHTARA-WIN32.ini"_s);
    QVERIFY(m_form->LoginTimer->isActive());
    // Showing only starts the timer. The sign-in needs the event loop, which QTRY_COMPARE runs
    // until the count reaches 1 or its time limit passes.
    QCOMPARE(m_signIns, 0);
    QTRY_COMPARE(m_signIns, 1);
    QVERIFY(!m_form->LoginTimer->isActive());

    // Showing again neither makes a new module nor signs in again.
    const THOSxPDM *module = m_form->HOSxPDM.get();
    // Comparing the pointer, not just checking that one is set, would reveal a module that was
    // replaced on the second showing.
    m_form->hide();
    m_form->show();
    QCOMPARE(m_form->HOSxPDM.get(), module);
    QVERIFY(!m_form->LoginTimer->isActive());
    QCOMPARE(m_signIns, 1);
}

void TestMainForm::signInAcceptedSetsCaption()
{
    const QString signedInCaption = u":: Ocumara (THAILAND SIGHTARA) By Ocumara Team :: Version : "_s + GetAppVersion();
    bool captionSetBeforeSignInWindow = false;
    // Replaces the handler from init() before the window is shown. It captures locals by
    // reference, so the sign-in has to happen before this function returns; the QTRY_COMPARE below
    // waits for that.
    m_form->signInHandler = [&](TMainForm &form) {
        ++m_signIns;
        captionSetBeforeSignInWindow = form.windowTitle() == signedInCaption;
        return SignInDecision {.backend = Backend::Hosxp, .displayName = u"หมอ"_s};
    };
    m_form->show();
    QTRY_COMPARE(m_signIns, 1);
    // The title must already be complete when the handler runs, so it stands behind the sign-in
    // window and doesn't depend on the decision returned.
    QVERIFY(captionSetBeforeSignInWindow);
    QCOMPARE(m_form->windowTitle(), signedInCaption);
    QCOMPARE(GetAppVersion(), u"2.60.1.21"_s);
    // The main window applies what the sign-in decided.
    QCOMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"หมอ"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"TevrinLabelStatus"_s)->text(), u"TEVRIN Not Connect"_s);
    // isHidden() asks about the bar's own state, where isVisible() would also depend on its
    // parents. For Backend::Hosxp the first bar is shown and the second hidden.
    QVERIFY(!m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isHidden());
    QVERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isHidden());
    QVERIFY(!m_form->CloseTimer->isActive());
    QVERIFY(m_form->isVisible());
}

void TestMainForm::signInCancelledClosesWindow()
{
    m_form->show();
    QTRY_COMPARE(m_signIns, 1);
    QVERIFY(m_form->isVisible());

    m_acceptSignIn = false;
    // Called directly, signIn() runs the handler before it returns, so the count is 2 without
    // waiting.
    m_form->signIn();
    QCOMPARE(m_signIns, 2);
    // A cancelled sign-in doesn't close the window on the spot. It starts the close timer, so the
    // window is still visible here and disappears only once the event loop has run.
    QVERIFY(m_form->CloseTimer->isActive());
    QVERIFY(m_form->isVisible());
    QTRY_VERIFY(!m_form->isVisible());
    QVERIFY(!m_form->CloseTimer->isActive());
}

void TestMainForm::logoutAndChangeUserSignInAgain_data()
{
    // Both commands must behave alike, so one test body serves both rows. The value is the
    // command's caption, by which the action is looked up.
    QTest::addColumn<QString>("command");
    QTest::newRow("Logout") << u"Logout"_s;
    QTest::newRow("change user") << u"เปลี่ยนผู้ใช้งาน"_s;
}

void TestMainForm::logoutAndChangeUserSignInAgain()
{
    QFETCH(QString, command);
    // One command may sit in the application menu and the other in the quick access bar, so both
    // lists are joined before searching.
    QList<QAction *> commands = m_form->ribbon()->applicationMenu()->actions();
    commands += m_form->ribbon()->quickAccessBar()->actions();
    QAction *action = findAction(commands, command);
    QVERIFY(action);

    m_form->show();
    QTRY_COMPARE(m_signIns, 1);
    // Without this the caption from the first sign-in would still be there, and the check below
    // would pass even if the second sign-in never set it.
    m_form->setWindowTitle(StartCaption);
    action->trigger();
    QCOMPARE(m_signIns, 2);
    QVERIFY(m_form->windowTitle().startsWith(u":: Ocumara (THAILAND SIGHTARA) By Ocumara Team :: Version : "_s));
    QVERIFY(!m_form->CloseTimer->isActive());

    // Cancelling a repeated sign-in closes the window just as cancelling a first one does; the
    // previous session is not resumed.
    m_acceptSignIn = false;
    action->trigger();
    QCOMPARE(m_signIns, 3);
    QTRY_VERIFY(!m_form->isVisible());
}

// Logout closes the windows opened under the previous sign-in, and the windows opened from them,
// before the sign-in window opens; the status bar names nobody meanwhile.
void TestMainForm::signingInAgainClosesTheSessionsWindows()
{
    m_form->show();
    QTRY_COMPARE(m_signIns, 1);
    m_form->openDataSet(DataSets::DataSetId::Person, Backend::Jhcis);
    m_form->openDataSet(DataSets::DataSetId::ScreenEye, Backend::Jhcis);
    QCOMPARE(m_form->mdiArea()->subWindowList().size(), 2);
    QWidget *dataSet = m_form->mdiArea()->subWindowList().constFirst()->widget();
    // A window of its own opened from the data-set window, as the findings are.
    auto *findings = new QWidget {dataSet, Qt::Window};
    findings->show();
    // Turns null when the data-set window is destroyed. The findings window is its child and is
    // deleted with it, so this guard also tells whether the raw findings pointer may still be
    // used.
    const QPointer<QWidget> dataSetGuard {dataSet};

    // These starting values would fail the checks below, so a handler that never ran can't pass
    // for one that saw the windows closed.
    qsizetype windowsAtSignIn = -1;
    bool findingsShownAtSignIn = true;
    QString userAtSignIn;
    m_form->signInHandler = [&](TMainForm &form) -> std::optional<SignInDecision> {
        ++m_signIns;
        windowsAtSignIn = form.mdiArea()->subWindowList().size();
        // The guard must be tested first: once the data-set window is gone, findings dangles, and
        // the short-circuit keeps it from being dereferenced.
        findingsShownAtSignIn = dataSetGuard && findings->isVisible();
        userAtSignIn = form.findChild<QLabel *>(u"username_status"_s)->text();
        return SignInDecision {.backend = Backend::Hosxp, .displayName = u"หมอ"_s};
    };
    m_form->Logout1->trigger();
    QCOMPARE(m_signIns, 2);
    QCOMPARE(windowsAtSignIn, 0);
    QVERIFY(!findingsShownAtSignIn);
    QVERIFY(dataSetGuard.isNull());
    // The label is back to its start text while the handler runs, and takes the new name only
    // after the decision is returned.
    QCOMPARE(userAtSignIn, u"user"_s);
    QCOMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"หมอ"_s);
}

void TestMainForm::exitClosesAtOnce()
{
    m_form->show();
    QTRY_COMPARE(m_signIns, 1);
    m_form->Exit1->trigger();
    // Checked without waiting: the exit command closes the window within trigger() and doesn't go
    // through the close timer.
    QVERIFY(!m_form->isVisible());
}

void TestMainForm::helpCommandsNameDistinctDocuments()
{
    QStringList captions;
    QStringList paths;
    // Guards what the other help tests build on. Paths name the data rows and lie below help/, and
    // captions identify menu entries, so blanks and duplicates are rejected.
    for (const HelpCommand &command : helpCommands()) {
        QVERIFY(!command.menu.trimmed().isEmpty());
        QVERIFY(!command.heading.isEmpty());
        QVERIFY(!command.caption.trimmed().isEmpty());
        QVERIFY2(command.path.startsWith(u"help/"_s), qPrintable(command.path));
        QVERIFY2(!captions.contains(command.caption), qPrintable(command.caption));
        QVERIFY2(!paths.contains(command.path), qPrintable(command.path));
        captions << command.caption;
        paths << command.path;
    }
    // An empty table would pass the loop without a single check.
    QVERIFY(!paths.isEmpty());
}

void TestMainForm::helpDocumentsOpenFromProgramFolder_data()
{
    QTest::addColumn<int>("index");
    // One row per document, named by its path, so a failure shows which document it concerns. Only
    // the index is passed; the test fetches the command from the table again.
    for (qsizetype i = 0; i < helpCommands().size(); ++i)
        QTest::newRow(qPrintable(helpCommands()[i].path)) << int(i);
}

void TestMainForm::helpDocumentsOpenFromProgramFolder()
{
    QFETCH(int, index);
    const HelpCommand &command = helpCommands().at(index);

    // Every command, in the table's order, in the drop-down the table names.
    const QList<std::pair<QString, QAction *>> items = helpItems(*m_form);
    // Has to come before at(index), which requires a valid index. A failed QCOMPARE leaves the
    // function, so a shorter menu is reported instead of being read past its end.
    QCOMPARE(items.size(), helpCommands().size());
    const auto &[menu, item] = items.at(index);
    QCOMPARE(menu, command.menu);
    QCOMPARE(item->text(), command.caption);
    QCOMPARE(item->data().toString(), command.path);

    // The program's folder holds every document; started from a desktop menu, the program runs
    // elsewhere than that folder.
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    // Every document is created, not just the one under test. A command wired to the wrong path
    // would then open an existing file and be caught by the URL comparison.
    for (const HelpCommand &each : helpCommands()) {
        QVERIFY(QDir {programFolder.path()}.mkpath(QFileInfo {each.path}.path()));
        QFile file {programFolder.filePath(each.path)};
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.7\n");
    }
    // The form and its menus were built before this call, so the check on the opened path holds
    // only if the folder is looked up when the command is triggered.
    ProgramFiles::setFolder(programFolder.path());
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    // The current directory belongs to the whole process. It is put back before any check, because
    // a failing check returns early and would leave later tests in a temporary folder that has
    // been deleted.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    item->trigger();
    QDir::setCurrent(previous);

    // Compared first so that, if the document wasn't opened, the failure output shows the message
    // the user would have seen.
    QCOMPARE(m_recorder->messages, QStringList());
    QCOMPARE(m_opened.size(), 1);
    const QString expected = QDir {programFolder.path()}.filePath(command.path);
    QVERIFY(m_opened.at(0).isLocalFile());
    QCOMPARE(m_opened.at(0), QUrl::fromLocalFile(expected));
}

void TestMainForm::helpDocumentNotOpened_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    // How many URLs reach the opener: 0 when the file is turned down beforehand, 1 when the
    // desktop is asked and refuses. The %1 in each message is filled with the document's path.
    QTest::addColumn<int>("handedToDesktop");
    QTest::newRow("missing") << u"missing"_s << u"ไม่พบไฟล์คู่มือ %1\nไฟล์นี้ควรติดตั้งมากับโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s << 0;
    QTest::newRow("empty") << u"empty"_s << u"ไฟล์คู่มือ %1 ว่างเปล่า (ขนาด 0 ไบต์)\nกรุณาติดตั้งโปรแกรมใหม่"_s << 0;
    // A folder in the document's place is reported in the same words as a missing file, so mere
    // existence of the path is not enough.
    QTest::newRow("a folder") << u"folder"_s << u"ไม่พบไฟล์คู่มือ %1\nไฟล์นี้ควรติดตั้งมากับโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s << 0;
    QTest::newRow("desktop refuses")
        << u"refused"_s
        << u"เปิดไฟล์คู่มือ %1 ไม่ได้\nเครื่องนี้อาจยังไม่มีโปรแกรมสำหรับเปิดไฟล์ชนิดนี้\nเลือกที่เก็บสำเนาของไฟล์ในหน้าต่างถัดไป เพื่อนำไปเปิดที่เครื่องอื่น"_s
        << 1;
}

void TestMainForm::helpDocumentNotOpened()
{
    QFETCH(QString, state);
    QFETCH(QString, message);
    QFETCH(int, handedToDesktop);

    const HelpCommand &command = helpCommands().at(0);
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    // Only help/ itself is created, so the first command's document has to lie directly in it for
    // the file cases to work.
    QVERIFY(QDir {programFolder.path()}.mkpath(u"help"_s));
    const QString path = QDir {programFolder.path()}.filePath(command.path);
    // Each state prepares the path differently: "folder" makes a directory there, "missing" makes
    // nothing, "empty" opens a file for writing and leaves it at 0 bytes, and "refused" writes a
    // 9-byte header so the file gets as far as the desktop.
    if (state == u"folder"_s) {
        QVERIFY(QDir {}.mkpath(path));
    } else if (state != u"missing"_s) {
        QFile file {path};
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (state == u"refused"_s)
            file.write("%PDF-1.7\n");
    }
    ProgramFiles::setFolder(programFolder.path());
    // Set for every row, but it matters only for "refused", since the other states never reach the
    // opener. The file chooser from init() then returns an empty name, as if the user had
    // cancelled saving a copy.
    m_desktopOpens = false;

    helpItems(*m_form).at(0).second->trigger();

    // Taking the messages, rather than just reading them, leaves none for cleanup() to complain
    // about.
    QCOMPARE(m_recorder->take(), QStringList {message.arg(QDir::toNativeSeparators(path))});
    QCOMPARE(m_opened.size(), handedToDesktop);
}

void TestMainForm::webSiteButton()
{
    // Found by position: second button of the first group on the HELP tab. Moving it in the ribbon
    // means changing the index here and in the test of unopened addresses.
    const QToolButton *button = m_form->ribbon()->groups(1).at(0)->buttons().at(1);
    QCOMPARE(button->text(), u"https://sightara.example.org/ เข้าสู่เว็บไซต์"_s);
    QCOMPARE(button->toolTip(), button->text());
    QVERIFY(!button->menu());
    button->defaultAction()->trigger();
    QCOMPARE(m_opened, (QList<QUrl> {QUrl {u"https://sightara.example.org/"_s}}));
}

// The desktop could not open the address (no browser): a message says so instead of nothing.
void TestMainForm::webAddressNotOpenedIsReported()
{
    m_desktopOpens = false;
    m_form->ribbon()->groups(1).at(0)->buttons().at(1)->defaultAction()->trigger();
    findAction(m_form->ribbon()->quickAccessBar()->actions(), u"ระบบรายงาน End user report"_s)->trigger();
    // Both attempts are recorded although both were refused. The two messages differ in what they
    // call the address, and arrive in the order the commands were triggered.
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_recorder->take(),
        (QStringList {u"เปิดที่อยู่ของเว็บไซต์โครงการ \"https://sightara.example.org/\" ในเว็บเบราว์เซอร์ไม่ได้"_s,
            u"เปิดที่อยู่ของระบบรายงาน \"https://sightara.example.org/\" ในเว็บเบราว์เซอร์ไม่ได้"_s}));

    // A deployment without the address: said, not handed to the desktop.
    ProgramDefaults none = testDefaults();
    none.webSite.clear();
    TMainForm form {none};
    // The copied opener appends to the same m_opened, so the count staying at 2 shows that this
    // form handed nothing over.
    form.openUrl = m_form->openUrl;
    form.ribbon()->groups(1).at(0)->buttons().at(1)->defaultAction()->trigger();
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_recorder->take(), QStringList {u"ยังไม่ได้ตั้งที่อยู่ของเว็บไซต์โครงการ ในไฟล์ค่าตั้งต้นของโปรแกรม"_s});
}

void TestMainForm::endUserReportOpensWebSite()
{
    QAction *report = findAction(m_form->ribbon()->quickAccessBar()->actions(), u"ระบบรายงาน End user report"_s);
    QVERIFY(report);
    report->trigger();
    QCOMPARE(m_opened, (QList<QUrl> {QUrl {u"https://sightara.example.org/"_s}}));

    // Another deployment's address is followed, not a fixed one.
    ProgramDefaults other = testDefaults();
    other.webSite = u"https://eyes.example.net/report"_s;
    TMainForm form {other};
    // Writes to the shared list too, so this form's address is entry 1, after the one opened by
    // m_form.
    form.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    findAction(form.ribbon()->quickAccessBar()->actions(), u"ระบบรายงาน End user report"_s)->trigger();
    QCOMPARE(m_opened.size(), 2);
    QCOMPARE(m_opened.at(1), QUrl {u"https://eyes.example.net/report"_s});
}

void TestMainForm::windowCarriesTheProgramIcon()
{
    // The picture compiled into the program: an opaque disc on a transparent square.
    const QImage drawn {u":/icons/ocumara.png"_s};
    QCOMPARE(drawn.size(), QSize(256, 256));
    // Samples the shape: the corner must be fully transparent, the centre fully opaque, and so
    // must a point 20 pixels below the top edge, which means the disc reaches at least 108 pixels
    // up from the centre.
    QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(drawn.pixel(128, 128)), 255);
    QCOMPARE(qAlpha(drawn.pixel(128, 20)), 255);
    QVERIFY(!programIcon().isNull());

    const QIcon shown = m_form->windowIcon();
    QVERIFY(!shown.isNull());
    // The icon must match the picture pixel for pixel at each size, so it has to be scaled in the
    // same smooth way. Converting both sides to one format keeps a difference in storage from
    // counting as a difference in content.
    for (const int side : {16, 32, 64}) {
        const QImage expected = drawn.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

void TestMainForm::programDefaultsFile()
{
    // The macro comes from the build and must expand to a string literal, since QStringLiteral
    // accepts nothing else.
    const ProgramDefaults shipped = ProgramDefaults::load(QStringLiteral(OCUMARA_APP_SOURCE_DIR));
    QCOMPARE(shipped.webSite, u"https://sightara.example.org/"_s);
    QCOMPARE(shipped.authorCredit, u"By Ocumara Team"_s);
    QCOMPARE(shipped.initialConnectionPassword, u"hs"_s);
    for (const QString &address : {shipped.facebookPage, shipped.lineContact, shipped.remoteSupportDownload}) {
        const QUrl url {address};
        // Requires https and a host ending in example.org: sightara.example.org would pass,
        // eyes.example.net would not.
        QVERIFY2(
            url.isValid() && url.scheme() == u"https"_s && url.host().endsWith(u"example.org"_s), qPrintable(address));
    }

    // Reading leaves the file as it was.
    const QString file = QDir {QStringLiteral(OCUMARA_APP_SOURCE_DIR)}.filePath(ProgramDefaults::fileName());
    // Taken before the second load. The inner block ends before the time is compared, so a write
    // made while the loaded defaults are destroyed would show as well.
    const QDateTime modified = QFileInfo {file}.lastModified();
    {
        const ProgramDefaults again = ProgramDefaults::load(QStringLiteral(OCUMARA_APP_SOURCE_DIR));
        QCOMPARE(again.webSite, shipped.webSite);
    }
    QCOMPARE(QFileInfo {file}.lastModified(), modified);

    // The built program finds the file beside itself.
    TMainForm fromDisk;
    QCOMPARE(fromDisk.defaults().webSite, ProgramDefaults::load(QCoreApplication::applicationDirPath()).webSite);
}

void TestMainForm::missingProgramDefaultsFile()
{
    QTemporaryDir empty;
    // A folder without the file yields empty values rather than an error, and loading must not
    // create the file: the folder is still empty afterwards.
    const ProgramDefaults none = ProgramDefaults::load(empty.path());
    QVERIFY(none.webSite.isEmpty());
    QVERIFY(none.authorCredit.isEmpty());
    QVERIFY(QDir {empty.path()}.isEmpty());
}

// Not a check: with OCUMARA_SCREENSHOT naming a .png file and a real display (xcb), saves a
// picture of the screen with the SIGHTARA tab dropped down, for looking at the Thai text.
void TestMainForm::screenshot()
{
    const QString file = qEnvironmentVariable("OCUMARA_SCREENSHOT");
    if (file.isEmpty())
        QSKIP("set OCUMARA_SCREENSHOT to a .png file to take a picture");

    // Without a window manager nothing maximises the window; give it the whole screen.
    m_form->setWindowState(Qt::WindowNoState);
    m_form->setGeometry(m_form->screen()->availableGeometry());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The sign-in has to be over before the tab is clicked, or it would run in the middle of the
    // picture-taking.
    QTRY_COMPARE(m_signIns, 1);
    QTest::qWait(300);
    QTabBar *tabs = m_form->ribbon()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTRY_VERIFY(m_form->ribbon()->isPopupVisible());
    QTest::qWait(500);
    QScreen *screen = m_form->screen();
    // Window id 0 means the whole screen, so whatever is popped up over the main window is in the
    // picture too.
    QVERIFY(screen->grabWindow(0).save(file));

    // The HOSxP drop-down opened as well, to see its Thai items.
    QToolButton *dropDown = m_form->ribbon()->groups(0).at(0)->buttons().at(0);
    // popup() returns at once, where exec() would block until the menu closed and the picture
    // could not be taken.
    dropDown->menu()->popup(dropDown->mapToGlobal(dropDown->rect().bottomLeft()));
    QTest::qWait(500);
    QString menuFile = file;
    // Turns shot.png into shot-menu.png. The given name must contain ".png" in lower case,
    // otherwise both names are the same and the second picture replaces the first.
    menuFile.replace(u".png"_s, u"-menu.png"_s);
    QVERIFY(screen->grabWindow(0).save(menuFile));
    dropDown->menu()->hide();
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
