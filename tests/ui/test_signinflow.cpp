// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a user sees it: the main window, then the sign-in window on top of it,
// against the test databases.
#include "app/mainform.h"
#include "app/ribbon.h"
#include "core/config/programdefaults.h"
#include "core/config/systemfolders.h"
#include "core/config/usersettings.h"
#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "datasets/datasetwindows.h"
#include "datasets/daterangebar.h"
#include "signin/loginform.h"
#include "tests/support/gridtesting.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/testserver.h"
#include "tests/support/wine.h"
#include "widgets/messagebox.h"
#include "widgets/waithelper.h"
#include "widgets/waitstatusform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;

class TestSignInFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void hosxpSignInShowsOnlyItsGroup();
    void jhcisSignInShowsOnlyItsGroup();
    void cancelClosesTheProgram();
    void wholeTaskByKeyboard();
    void indicatorAnimatesDuringSlowQuery();
    void connectErrorAtStartCanBeClosed();

private:
    /// Runs act on the sign-in window as soon as it is shown modally.
    void onSignInWindow(std::function<void(TLoginForm &)> act);
    void writeSettings(TestServer::Database database);

    QTemporaryDir m_config;
    QString m_settingsFile; // where the program reads its settings
    std::unique_ptr<TMainForm> m_form;
    std::optional<MessageRecorder> m_recorder;
    QString m_captionDuringSignIn;
};

namespace {

// Types text one key event per character, as a keyboard with a Thai layout would.
void type(QWidget *edit, const QString &text)
{
    // The character travels as the event's text, since Thai letters have no key code of their own
    // here. Each QChar is one UTF-16 unit, which is a whole Thai letter or mark; a character
    // outside the basic plane would be split in two.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

void TestSignInFlow::initTestCase()
{
    // The settings file goes where the desktop's configuration folder is: a temporary one here.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
#ifdef Q_OS_WIN
    // Windows keeps the file in the machine's common application data folder, which no setting
    // moves: the test takes it over only in a Wine prefix of its own (the Windows test run's).
    if (!runningUnderWine())
        QSKIP("the settings file lies in this PC's common application data folder, which a test may not take over");
    m_settingsFile = GetSpecialFolderPath(Platform::CsidlCommonAppData) + u'/' + Db::SettingsFileName;
    QFile::remove(m_settingsFile + u".before-test"_s);
    QFile::rename(m_settingsFile, m_settingsFile + u".before-test"_s);
#else
    m_settingsFile = m_config.filePath(Db::SettingsFileName);
#endif
}

void TestSignInFlow::cleanupTestCase()
{
#ifdef Q_OS_WIN
    // The prefix's own settings file as it was.
    if (!m_settingsFile.isEmpty()) {
        QFile::remove(m_settingsFile);
        QFile::rename(m_settingsFile + u".before-test"_s, m_settingsFile);
    }
#endif
}

void TestSignInFlow::init()
{
    m_recorder.emplace();
    m_captionDuringSignIn.clear();
    ProgramDefaults defaults;
    defaults.authorCredit = u"By Ocumara Team"_s;
    m_form = std::make_unique<TMainForm>(defaults);
    m_form->openUrl = [](const QUrl &) { return true; };
}

void TestSignInFlow::cleanup()
{
    m_form.reset();
    if (m_recorder)
        verifyNoMessageLeft(m_recorder->take());
    m_recorder.reset();
}

void TestSignInFlow::writeSettings(TestServer::Database database)
{
    TestServer::writeSettings(m_settingsFile, TestServer::params(database));
}

// Looks every 10 ms for a modal sign-in window. A timer is used because its timeouts are still
// delivered in the nested event loop of a modal window.
void TestSignInFlow::onSignInWindow(std::function<void(TLoginForm &)> act)
{
    auto *poll = new QTimer(this);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, this, [this, poll, act] {
        auto *login = qobject_cast<TLoginForm *>(QApplication::activeModalWidget());
        if (!login)
            return;
        // Stopped before act runs, so that events handled inside act cannot start it a second
        // time. deleteLater() is used because the timer is still delivering its own signal.
        poll->stop();
        poll->deleteLater();
        // Taken before act, which may close the sign-in window or the whole program.
        m_captionDuringSignIn = m_form->windowTitle();
        act(*login);
    });
    poll->start();
}

void TestSignInFlow::hosxpSignInShowsOnlyItsGroup()
{
    writeSettings(TestServer::Database::Hosxp);
    onSignInWindow([](TLoginForm &login) {
        type(login.findChild<QLineEdit *>(u"UserNameEdit"_s), u"ผู้ใช้ไทย"_s);
        type(login.findChild<QLineEdit *>(u"PasswordEdit"_s), u"รหัสผ่าน"_s);
        QTest::mouseClick(login.findChild<QPushButton *>(u"OKHOS"_s), Qt::LeftButton);
    });
    QCOMPARE(m_form->windowTitle(), u":: Ocumara (THAILAND SIGHTARA) ::"_s);
    m_form->show();

    QTRY_COMPARE_WITH_TIMEOUT(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"ผู้ใช้ภาษาไทย"_s, 10000);
    QCOMPARE(m_recorder->messages, QStringList());
    QCOMPARE(m_captionDuringSignIn, u":: Ocumara (THAILAND SIGHTARA) By Ocumara Team :: Version : 2.60.1.21"_s);
    QCOMPARE(m_form->windowTitle(), m_captionDuringSignIn);
    QCOMPARE(m_form->findChild<QLabel *>(u"TevrinLabelStatus"_s)->text(), u"TEVRIN Not Connect"_s);
    QVERIFY(!m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isHidden());
    QVERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isHidden());
    QVERIFY(!m_form->CloseTimer->isActive());
    QVERIFY(m_form->isVisible());
}

void TestSignInFlow::jhcisSignInShowsOnlyItsGroup()
{
    writeSettings(TestServer::Database::Jhcis);
    onSignInWindow([](TLoginForm &login) {
        QTest::mouseClick(login.findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
        type(login.findChild<QLineEdit *>(u"UserNameEdit"_s), u"nurse01"_s);
        type(login.findChild<QLineEdit *>(u"PasswordEdit"_s), u"ตาดี"_s);
        QTest::keyClick(login.findChild<QLineEdit *>(u"PasswordEdit"_s), Qt::Key_Return); // Enter presses OKJHCIS
    });
    m_form->show();

    QTRY_COMPARE_WITH_TIMEOUT(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"nurse01"_s, 10000);
    QCOMPARE(m_recorder->messages, QStringList());
    QVERIFY(m_form->findChild<QWidget *>(u"dxBarManagerBar4"_s)->isHidden());
    QVERIFY(!m_form->findChild<QWidget *>(u"dxBarManagerBar5"_s)->isHidden());
}

namespace {

// The keys go where the keyboard focus is, as a user's do.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

void typeHere(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no widget has the keyboard focus");
    type(focus, text);
}

} // namespace

// A whole month's task with key events only: sign in, open a data set through the ribbon, type the
// dates, check, export the text file, close the window, open it again by its keys, close it.
void TestSignInFlow::wholeTaskByKeyboard()
{
    writeSettings(TestServer::Database::Hosxp);
    const QTemporaryDir exports;
    QVERIFY(exports.isValid());
    UserSettings::setExportFolder(exports.path());
    bool signInFocused = false;
    onSignInWindow([&signInFocused](TLoginForm &login) {
        // Should the keys not sign in, the window is given up, so that the test fails, not hangs.
        QTimer::singleShot(20000, &login, &QDialog::reject);
        // The sign-in window opens with the focus in the user name (a desktop may activate the
        // window a moment after showing it).
        QTRY_VERIFY(login.isActiveWindow());
        signInFocused = QApplication::focusWidget() == login.findChild<QLineEdit *>(u"UserNameEdit"_s);
        typeHere(u"ผู้ใช้ไทย"_s);
        press(Qt::Key_Tab);
        typeHere(u"รหัสผ่าน"_s);
        press(Qt::Key_Return);
    });
    m_form->show();
    QTRY_COMPARE_WITH_TIMEOUT(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"ผู้ใช้ภาษาไทย"_s, 10000);
    QVERIFY(signInFocused);
    QTRY_VERIFY(QApplication::focusWidget());

    // F10 puts the focus on the ribbon's tabs; Down drops the SIGHTARA tab's commands down, the
    // HOSxP group's first; Enter opens its menu, Down walks it, Enter runs the item.
    press(Qt::Key_F10);
    QCOMPARE(QApplication::focusWidget(), m_form->ribbon()->tabBar());
    press(Qt::Key_Down);
    QVERIFY(m_form->ribbon()->isPopupVisible());
    auto *dropDown = qobject_cast<QToolButton *>(QApplication::focusWidget());
    QVERIFY(dropDown && dropDown->menu());
    QCOMPARE(dropDown->text(), u" HOSxP"_s);
    QMenu *menu = dropDown->menu();
    // The menu runs a loop of its own: it is driven from a timer once it shows, and closed after a
    // while should the keys not choose an item, so that the test fails, not hangs.
    QTimer driver;
    driver.setInterval(20);
    int ticks = 0;
    connect(&driver, &QTimer::timeout, this, [&] {
        if (!menu->isVisible()) {
            if (++ticks > 500)
                driver.stop();
            return;
        }
        driver.stop();
        for (int i = 0;
             i < 8 && (!menu->activeAction() || !menu->activeAction()->text().startsWith(u"H Export คัดกรอง"_s)); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTimer::singleShot(5000, menu, &QMenu::close);
    });
    driver.start();
    press(Qt::Key_Return);
    QTRY_VERIFY(m_form->findChild<Tfrm_screen_eye *>());
    auto *window = m_form->findChild<Tfrm_screen_eye *>();

    // The window opens with the focus in its from-date; the whole dates typed, Enter checks.
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    auto *to = window->findChild<DateBox *>(u"dateTo"_s);
    QTRY_COMPARE(QApplication::focusWidget(), from->editor());
    press(Qt::Key_A, Qt::ControlModifier);
    typeHere(u"01/01/2558"_s);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), to->editor());
    press(Qt::Key_A, Qt::ControlModifier);
    typeHere(u"31/12/2558"_s);
    QCOMPARE(from->date(), QDate(2015, 1, 1));
    QCOMPARE(to->date(), QDate(2015, 12, 31));
    press(Qt::Key_Return);
    QCOMPARE(m_recorder->messages, QStringList());
    QCOMPARE(count(window)->text(), u"0"_s);

    // Ctrl+E writes the text file, Ctrl+F4 closes the window.
    press(Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(m_recorder->take(), QStringList {u" Save to "_s + QDir::toNativeSeparators(exports.path())});
    const QPointer<QWidget> guard {window};
    press(Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(guard.isNull());
    QVERIFY(m_form->mdiArea()->subWindowList().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), m_form.get());

    // Its own keys open it again, F5 checks, and its close command answers Enter.
    press(Qt::Key_2, Qt::ControlModifier);
    QTRY_VERIFY(m_form->findChild<Tfrm_screen_eye *>());
    window = m_form->findChild<Tfrm_screen_eye *>();
    QTRY_COMPARE(QApplication::focusWidget(), window->findChild<DateBox *>(u"dateFrom"_s)->editor());
    press(Qt::Key_F5);
    QCOMPARE(count(window)->text(), u"0"_s);
    window->findChild<QPushButton *>(u"closeButton"_s)->setFocus();
    const QPointer<QWidget> again {window};
    press(Qt::Key_Return);
    QTRY_VERIFY(again.isNull());
}

void TestSignInFlow::cancelClosesTheProgram()
{
    writeSettings(TestServer::Database::Hosxp);
    onSignInWindow([](TLoginForm &login) {
        QTest::mouseClick(login.findChild<QPushButton *>(u"CancelButton"_s), Qt::LeftButton);
    });
    m_form->show();
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), 10000);
    QCOMPARE(m_recorder->messages, QStringList());
    QCOMPARE(m_form->findChild<QLabel *>(u"username_status"_s)->text(), u"user"_s);
    QCOMPARE(m_captionDuringSignIn, u":: Ocumara (THAILAND SIGHTARA) By Ocumara Team :: Version : 2.60.1.21"_s);
}

void TestSignInFlow::indicatorAnimatesDuringSlowQuery()
{
    TWaitStatusForm indicator;
    THOSxPDM module;
    module.app_ini_file = m_config.filePath(u"slow.ini"_s);
    TestServer::writeSettings(module.app_ini_file, TestServer::params());
    module.CheckConnection();

    const quint64 before = indicator.framesShown();
    const QVariant slept = Wait::run(m_form.get(), [&module] { return GetQueryValue(module, u"select sleep(2)"_s); });
    QCOMPARE(slept, QVariant(qlonglong(0)));
    QVERIFY2(indicator.framesShown() >= before + 5, qPrintable(QString::number(indicator.framesShown() - before)));
    QVERIFY(!indicator.isVisible());
}

void TestSignInFlow::connectErrorAtStartCanBeClosed()
{
    // A unit with one wrong setting: the server named does not answer. The program's real message
    // boxes, as main() installs them.
    Db::ConnectionParams params = TestServer::params();
    params.database = u"no_such_database"_s;
    TestServer::writeSettings(m_settingsFile, params);
    m_recorder.reset(); // the boxes are shown and answered here, not recorded
    installMessageBoxes();
    TWaitStatusForm indicator;

    // The box appears while the sign-in window is being shown; Return closes it, and the sign-in
    // window (where the settings can be mended) is then there to be used.
    QString boxText;
    bool signInWindowReached = false;
    auto *poll = new QTimer(this);
    poll->setInterval(10);
    connect(poll, &QTimer::timeout, this, [&, poll] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxText = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (auto *login = qobject_cast<TLoginForm *>(modal); login && !boxText.isEmpty()) {
            poll->stop();
            poll->deleteLater();
            signInWindowReached = true;
            QTest::mouseClick(login->findChild<QPushButton *>(u"CancelButton"_s), Qt::LeftButton);
        }
    });
    poll->start();
    m_form->show();
    QTRY_VERIFY_WITH_TIMEOUT(signInWindowReached, 20000);
    QVERIFY2(boxText.startsWith(u"Connect Error !!!"_s), qPrintable(boxText));
    QVERIFY(boxText.contains(u"no_such_database"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->isVisible(), 10000);
}

QTEST_MAIN(TestSignInFlow)
#include "test_signinflow.moc"
