// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/programfiles.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "signin/connectionsettingform.h"
#include "signin/loginform.h"
#include "signin/theme.h"
#include "tests/support/filetesting.h"
#include "tests/support/linktesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "widgets/keyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Drives the sign-in and connection settings windows through their child widgets, found by object
// name, against the test database server. Renaming a widget makes findChild() return null here.
// Each data row gets a new module and settings file from init().
class TestLoginForm : public ModuleTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsWhereItIsConnected();
    void missingManualIsNamedNotOpened();
    void hosxpSignIn_data();
    void hosxpSignIn();
    void jhcisSignIn_data();
    void jhcisSignIn();
    void emptyJhcisUserTable();
    void switchingBackEnds();
    void cancelRejects();
    void unreachableServerStillOpens();
    void themeChoice();
    void settingsWindowFirstRunAndSave();
    void settingsWindowSaveReplacesALink();
    void settingsWindowFallbacks();
    void settingsWindowTest_data();
    void settingsWindowTest();
    void settingsWindowCloseWritesNothing();
    void databaseLineFollowsTheSavedSettings_data();
    void databaseLineFollowsTheSavedSettings();
    void everyControlIsNamed();
    void focusMarkShowsOnEveryLook_data();
    void focusMarkShowsOnEveryLook();

private:
    // Builds the window and shows it. The settings file must already be as the test wants it,
    // because the window works from it.
    std::unique_ptr<TLoginForm> makeForm();
    void useDatabase(TestServer::Database database);
    void enter(TLoginForm &form, const QString &user, const QString &password);
    // Static because it needs nothing but the window and the values, and takes no part in the
    // object's state.
    static void saveSettings(TConnectionSettingForm &form, const Db::ConnectionParams &server);

    // What the window asked to have opened, filled by the callback from makeForm(). It is a member
    // because the callback outlives the call that made it.
    QList<QUrl> m_opened;
};

void TestLoginForm::init()
{
    // Creates m_env, which the lines below use, so it has to come first.
    startModule();
    // The program's own files (help, defaults) are looked for in the test's folder.
    ProgramFiles::setFolder(m_env->dir.path());
    // Qt Test uses one object for the whole run, so URLs from an earlier test would otherwise
    // still be in the list.
    m_opened.clear();
    // HOSxP is the starting point. Tests for JHCIS write the file again before they build the
    // window.
    useDatabase(TestServer::Database::Hosxp);
}

void TestLoginForm::cleanup()
{
    // The folder set in init() belongs to the test's environment, which finishModule() ends, so
    // the setting is taken back before that.
    ProgramFiles::setFolder({});
    finishModule();
}

// Types the server's values into the settings window and presses save.
void TestLoginForm::saveSettings(TConnectionSettingForm &form, const Db::ConnectionParams &server)
{
    // setText() replaces what the window had filled in, so the values do not depend on the
    // defaults or on an earlier file.
    form.findChild<QLineEdit *>(u"host"_s)->setText(server.host);
    form.findChild<QLineEdit *>(u"db"_s)->setText(server.database);
    form.findChild<QLineEdit *>(u"user"_s)->setText(server.user);
    form.findChild<QLineEdit *>(u"password"_s)->setText(server.password);
    form.findChild<QLineEdit *>(u"port"_s)->setText(QString::number(server.port));
    // The click is handled before mouseClick() returns. Callers can look at the file, the result
    // and the connection right afterwards.
    QTest::mouseClick(form.findChild<QPushButton *>(u"SaveButton"_s), Qt::LeftButton);
}

// Changes the settings file and nothing else. A window that is already open is not told, so this
// goes before makeForm().
void TestLoginForm::useDatabase(TestServer::Database database)
{
    TestServer::writeSettings(m_env->module.app_ini_file, TestServer::params(database));
}

std::unique_ptr<TLoginForm> TestLoginForm::makeForm()
{
    // The callback notes the URL and answers true, as a desktop that opened it would. It holds
    // this, so a window from here must not outlive the test object.
    SignInOptions options {.authorCredit = u"By Ocumara Team"_s, .openUrl = [this](const QUrl &url) {
                               m_opened << url;
                               return true;
                           }};
    auto form = std::make_unique<TLoginForm>(m_env->module, std::move(options));
    // Shown without exec(), so the test goes on at once and can work the controls itself. The
    // isVisible() checks need the window shown, because a child of a hidden window is not visible.
    form->show();
    return form;
}

// Fills in both boxes without pressing a button, since the two back ends have an OK button each.
void TestLoginForm::enter(TLoginForm &form, const QString &user, const QString &password)
{
    form.findChild<QLineEdit *>(u"UserNameEdit"_s)->setText(user);
    form.findChild<QLineEdit *>(u"PasswordEdit"_s)->setText(password);
}

void TestLoginForm::showsWhereItIsConnected()
{
    const auto form = makeForm();
    QCOMPARE(m_env->messages, QStringList());
    // The line reads database@host, here from the settings that init() wrote.
    QCOMPARE(form->findChild<QLabel *>(u"DatabaseLabel"_s)->text(), u"hos_test@127.0.0.1"_s);
    QCOMPARE(form->findChild<QLabel *>(u"VersionLabel"_s)->text(), u"2.60.1.21"_s);
    // The name differs from computer to computer, so only its presence can be checked.
    QVERIFY(!form->findChild<QLabel *>(u"ComputerNameLabel"_s)->text().isEmpty());
    // HOSxP is chosen when the window opens, so its OK button is the one on view and the other is
    // hidden.
    QVERIFY(form->findChild<QPushButton *>(u"OKHOS"_s)->isVisible());
    QVERIFY(!form->findChild<QPushButton *>(u"OKJHCIS"_s)->isVisible());

    // The guide lies in help/ of the program's files.
    QVERIFY(QDir {m_env->dir.path()}.mkpath(u"help"_s));
    QFile manual {m_env->dir.filePath(u"help/manual_notin_login_sightara.pdf"_s)};
    QVERIFY(manual.open(QIODevice::WriteOnly));
    // A first line is enough. The callback does not read the file, so it merely has to exist for
    // the window to hand over its URL.
    manual.write("%PDF-1.7\n");
    manual.close();
    QTest::mouseClick(form->findChild<QWidget *>(u"ManualLink"_s), Qt::LeftButton);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(
        m_opened, (QList<QUrl> {QUrl::fromLocalFile(m_env->dir.filePath(u"help/manual_notin_login_sightara.pdf"_s))}));
}

void TestLoginForm::missingManualIsNamedNotOpened()
{
    // init() made the test's own folder the program folder and this test puts no guide into it, so
    // the click finds nothing to open.
    const auto form = makeForm();
    QTest::mouseClick(form->findChild<QWidget *>(u"ManualLink"_s), Qt::LeftButton);
    const QString path = QDir::toNativeSeparators(m_env->dir.filePath(u"help/manual_notin_login_sightara.pdf"_s));
    QCOMPARE(takeMessages(), QStringList {u"ไม่พบไฟล์คู่มือ %1\nไฟล์นี้ควรติดตั้งมากับโปรแกรม กรุณาติดตั้งโปรแกรมใหม่"_s.arg(path)});
    QCOMPARE(m_opened, QList<QUrl>());
}

void TestLoginForm::hosxpSignIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Holds the object name of the box that a refused sign-in empties. It serves both to find that
    // box and to tell the two outcomes apart.
    QTest::addColumn<QString>("clearedBox"); // empty when signed in
    QTest::addColumn<QString>("displayName");

    QTest::newRow("signed in") << u"admin"_s << u"1234"_s << QString() << u"ผู้ดูแลระบบ"_s;
    QTest::newRow("thai user") << u"ผู้ใช้ไทย"_s << u"รหัสผ่าน"_s << QString() << u"ผู้ใช้ภาษาไทย"_s;
    // Both kinds of quote in one password: it must reach the comparison as typed, whichever of
    // them the query uses around its texts.
    QTest::newRow("password with double quote") << u"quote"_s << u"pa\"ss'word"_s << QString() << u"มีอัญประกาศ"_s;
    QTest::newRow("unknown user") << u"nobody"_s << u"1234"_s << u"UserNameEdit"_s << QString();
    QTest::newRow("wrong password") << u"admin"_s << u"4321"_s << u"PasswordEdit"_s << QString();
    // In MySQL the quote would end a text and # would start a comment, leaving the rest of the
    // query out. The input has to count as a plain name that nobody has.
    QTest::newRow("quote in user name") << u"admin'#"_s << u"x"_s << u"UserNameEdit"_s << QString();
    QTest::newRow("carets in user name") << u"^^ or 1=1 #"_s << u"x"_s << u"UserNameEdit"_s << QString();
    // Pasted between double quotes in a query, this would add a condition that is true for any
    // row. It must be refused like a simple wrong password, with the user name kept.
    QTest::newRow("quote in password") << u"admin"_s << u"\") or (\"1\"=\"1"_s << u"PasswordEdit"_s << QString();
}

// The row's clearedBox decides which half runs: empty for a sign-in that succeeds, otherwise the
// box to be typed again.
void TestLoginForm::hosxpSignIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, clearedBox);
    QFETCH(QString, displayName);

    const auto form = makeForm();
    enter(*form, user, password);
    QTest::mouseClick(form->findChild<QPushButton *>(u"OKHOS"_s), Qt::LeftButton);

    // Holds for the refused rows too: with HOSxP a refusal shows no message, and the emptied box
    // with the focus in it is the answer. JHCIS does it the other way, with a message.
    QCOMPARE(m_env->messages, QStringList());
    if (clearedBox.isEmpty()) {
        QCOMPARE(form->result(), int(QDialog::Accepted));
        // The display name is the one stored for the user, not the name typed: "admin" gives
        // "ผู้ดูแลระบบ".
        QCOMPARE(form->decision(), (SignInDecision {.backend = Backend::Hosxp, .displayName = displayName}));
        return;
    }
    QVERIFY(form->isVisible());
    // A refused sign-in leaves no decision behind, so a caller cannot take an old or half-filled
    // one for a success.
    QVERIFY(!form->decision());
    auto *cleared = form->findChild<QLineEdit *>(clearedBox);
    QCOMPARE(cleared->text(), QString());
    // The focus is in the emptied box, so the user can type the correction at once.
    QCOMPARE(form->focusWidget(), cleared);
    const QString other = clearedBox == u"UserNameEdit"_s ? u"PasswordEdit"_s : u"UserNameEdit"_s;
    // The box that was right keeps its text. With a wrong password, for instance, "admin" stays
    // and just the password is typed again.
    QVERIFY(!form->findChild<QLineEdit *>(other)->text().isEmpty());
}

void TestLoginForm::jhcisSignIn_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty when signed in

    QTest::newRow("signed in") << u"adm"_s << u"1111"_s << QString();
    // An account whose password is empty signs in with the box left empty, so an empty box must
    // not be turned away before the database is asked.
    QTest::newRow("empty password") << u"empty"_s << QString() << QString();
    QTest::newRow("unknown user") << u"nobody"_s << u"1111"_s << u"Invalid user"_s;
    QTest::newRow("wrong password") << u"adm"_s << u"1112"_s << u"Invalid password"_s;
    // The quotes would turn the name into a condition that is true for any row if they were read
    // as part of the query. The expected answer is that of an unknown user.
    QTest::newRow("quote in user name") << u"adm' or '1'='1"_s << u"x"_s << u"Invalid user"_s;
}

void TestLoginForm::jhcisSignIn()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);

    // Has to come before makeForm(), replacing the HOSxP settings that init() wrote.
    useDatabase(TestServer::Database::Jhcis);
    const auto form = makeForm();
    // The radio button brings up the OK button for JHCIS. It must be pressed first, as that button
    // is hidden when the window opens.
    QTest::mouseClick(form->findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    enter(*form, user, password);
    QTest::mouseClick(form->findChild<QPushButton *>(u"OKJHCIS"_s), Qt::LeftButton);

    if (message.isEmpty()) {
        QCOMPARE(m_env->messages, QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        // JHCIS gives no separate display name here: the decision carries the user name as it was
        // typed.
        QCOMPARE(form->decision(), (SignInDecision {.backend = Backend::Jhcis, .displayName = user}));
        return;
    }
    // takeMessages() is used so that the expected message is also collected and does not stay
    // behind.
    QCOMPARE(takeMessages(), QStringList {message});
    QVERIFY(form->isVisible());
    QVERIFY(!form->decision());
}

// With no rows at all the sign-in must end as it does for an unknown user, not as a success and
// not with a database error.
void TestLoginForm::emptyJhcisUserTable()
{
    useDatabase(TestServer::Database::Jhcis);
    const auto form = makeForm();
    QTest::mouseClick(form->findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    // A temporary table hides the real one for the main connection.
    GetMainConnection(m_env->module)
        .execute(u"CREATE TEMPORARY TABLE user (username varchar(30), password varchar(30))"_s);
    // MySQL keeps a temporary table for one connection and drops it when that connection ends. The
    // sign-in therefore has to run on the same main connection, or it would see the real users
    // again.
    enter(*form, u"adm"_s, u"1111"_s);
    QTest::mouseClick(form->findChild<QPushButton *>(u"OKJHCIS"_s), Qt::LeftButton);

    QCOMPARE(takeMessages(), QStringList {u"Invalid user"_s});
    QVERIFY(form->isVisible());
    // Rejected is 0, which is also the result of a dialog that has not finished. The check that
    // the window is still visible is what shows that it was not closed.
    QCOMPARE(form->result(), int(QDialog::Rejected));
    QVERIFY(!form->decision());
}

void TestLoginForm::switchingBackEnds()
{
    const auto form = makeForm();
    auto *okHos = form->findChild<QPushButton *>(u"OKHOS"_s);
    auto *okJhcis = form->findChild<QPushButton *>(u"OKJHCIS"_s);
    QTest::mouseClick(form->findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    QVERIFY(!okHos->isVisible());
    // The default button is the one the Enter key presses, so it must move along with the visible
    // button.
    QVERIFY(okJhcis->isVisible() && okJhcis->isDefault());

    // Back to HOSxP: the OK button returns, and nothing reconnects.
    const QString connectionId = GetQueryValue(m_env->module, u"select connection_id()"_s).toString();
    // The number read above belongs to the connection as it is after the first switch. The server
    // gives a new connection a new number, so an equal one later proves that it is the same
    // connection.
    QTest::mouseClick(form->findChild<QRadioButton *>(u"RadioButton1"_s), Qt::LeftButton);
    QVERIFY(okHos->isVisible() && okHos->isDefault());
    QVERIFY(!okJhcis->isVisible());
    QCOMPARE(GetQueryValue(m_env->module, u"select connection_id()"_s).toString(), connectionId);
}

void TestLoginForm::cancelRejects()
{
    const auto form = makeForm();
    QTest::mouseClick(form->findChild<QPushButton *>(u"CancelButton"_s), Qt::LeftButton);
    QCOMPARE(form->result(), int(QDialog::Rejected));
    // The result alone would not do, since a dialog starts out with the value of Rejected. The
    // window must also be gone.
    QVERIFY(!form->isVisible());

    const auto again = makeForm();
    // Escape takes the same way out as the Cancel button. A new window is needed because the first
    // one is already closed.
    QTest::keyClick(again.get(), Qt::Key_Escape);
    QCOMPARE(again->result(), int(QDialog::Rejected));
}

void TestLoginForm::unreachableServerStillOpens()
{
    // Removes the file that init() wrote, so the window has no server to connect to.
    QFile::remove(m_env->module.app_ini_file);
    const auto form = makeForm();
    const QStringList shown = takeMessages();
    // One attempt and one message: a failed connection must not be reported twice while the window
    // opens.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].startsWith(u"Connect Error !!!\r"_s));
    QVERIFY(form->isVisible());
    // Database and host are both empty, and just the sign between them is left of database@host.
    QCOMPARE(form->findChild<QLabel *>(u"DatabaseLabel"_s)->text(), u"@"_s);
}

void TestLoginForm::themeChoice()
{
    const auto form = makeForm();
    auto *themes = form->findChild<QComboBox *>(u"ThemeCombobox"_s);
    QCOMPARE(themes->count(), 42);
    QCOMPARE(themes->currentText(), u"MoneyTwins"_s);
    // The theme can be picked from the list but not typed, so the text is one of the entries.
    QVERIFY(!themes->isEditable());

    Theme::setSkinsEnabled(true);
    // setCurrentText() changes the box but does not send textActivated, which Qt keeps for a
    // choice made by the user. The signal is therefore sent by hand on the next line.
    themes->setCurrentText(u"Blue"_s);
    emit themes->textActivated(u"Blue"_s);
    QCOMPARE(Theme::skinName(), u"Blue"_s);
    QVERIFY(Theme::skinsEnabled());
    // This entry is not a skin of its own but turns the skins off, as the check box below does.
    emit themes->textActivated(u"NoSkin"_s);
    QVERIFY(!Theme::skinsEnabled());

    auto *noSkin = form->findChild<QCheckBox *>(u"NoSkinCheck"_s);
    // The box says "no skin", so its sense is opposite to skinsEnabled(): checked means false.
    // Clicking twice tests both directions.
    QTest::mouseClick(noSkin, Qt::LeftButton); // checked: skins off
    QVERIFY(!Theme::skinsEnabled());
    QTest::mouseClick(noSkin, Qt::LeftButton); // unchecked: skins on
    QVERIFY(Theme::skinsEnabled());
}

void TestLoginForm::settingsWindowFirstRunAndSave()
{
    // Without the file the window has to fill its boxes from built-in values, as on a first run.
    QFile::remove(m_env->module.app_ini_file);
    // The second argument turns up below as the password offered when there is no file.
    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    const auto text = [&](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name))->text(); };
    QCOMPARE(text("host"), u"localhost"_s);
    QCOMPARE(text("db"), u"hos"_s);
    QCOMPARE(text("user"), u"sa"_s);
    QCOMPARE(text("password"), u"hs"_s);
    QCOMPARE(text("port"), u"3306"_s);
    // The box hides what is typed, while text() still gives the plain value to the test.
    QCOMPARE(form.findChild<QLineEdit *>(u"password"_s)->echoMode(), QLineEdit::Password);

    const Db::ConnectionParams server = TestServer::params();
    saveSettings(form, server);

    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(GetMainConnection(m_env->module).isOpen()); // saving reconnected the module
    // Compares the whole set of values, so a box that was saved under the wrong setting is noticed
    // too.
    QCOMPARE(GetMainConnection(m_env->module).params(), server);
}

// The file holds the database password: a link planted at its name is replaced, not written
// through, and the new file is its owner's alone.
void TestLoginForm::settingsWindowSaveReplacesALink()
{
    // Taken before the window is built, because the file, the link and the comparison below all
    // have to use the same path.
    const QString settingsFile = m_env->module.app_ini_file;
    const QString victim = m_env->dir.filePath(u"elsewhere.ini"_s);
    writeFile(victim, "someone else's file\r\n");
    // init() has already put a settings file at this name, and a link cannot be made where a file
    // exists.
    QVERIFY(QFile::remove(settingsFile));
    if (!makeSymbolicLink(victim, settingsFile))
        QSKIP("this account may not make symbolic links (Windows without the privilege or developer mode)");

    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    const Db::ConnectionParams server = TestServer::params();
    saveSettings(form, server);

    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The file the link pointed to must be byte for byte what it was: writing through the link
    // would have put the password there.
    QCOMPARE(readFile(victim), QByteArray("someone else's file\r\n"));
    QVERIFY(!QFileInfo(settingsFile).isSymLink());
    const QByteArray saved = readFile(settingsFile);
    // The four texts go in with one call. The port is a number, which that form of arg() does not
    // take, so a second call puts it into %5. Section name, key order and the \r\n line ends are
    // part of the comparison.
    const QByteArray section
        = (u"[SECURITY]\r\nPASSWORD=%1\r\nDB_SERVER=%2\r\nUSERNAME=%3\r\nDB_NAME=%4\r\nDB_PORT=%5\r\n"_s)
              .arg(server.password, server.host, server.user, server.database)
              .arg(server.port)
              .toUtf8();
#ifdef Q_OS_UNIX
    // Lines the file did not know are kept, as in any save (read through the link).
    QCOMPARE(saved, "someone else's file\r\n" + section);
#else
    // Wine reads a link made by the test as no file, so only the saved section can be compared.
    QVERIFY2(saved.endsWith(section), saved.constData());
#endif
#ifdef Q_OS_UNIX
    // 0600 is reading and writing for the owner and nothing for anybody else. Windows has no such
    // mode bits, hence the condition.
    QCOMPARE(fileMode(settingsFile), mode_t(0600));
#endif
    // The module took the values it was handed and connected with them.
    QCOMPARE(m_env->module.settings(), server);
    QVERIFY(GetMainConnection(m_env->module).isOpen());
}

void TestLoginForm::settingsWindowFallbacks()
{
    QFile file(m_env->module.app_ini_file);
    // Truncate empties the file from init(), so the password written below is the single setting
    // in it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[SECURITY]\r\nPASSWORD=secret\r\n");
    file.close();
    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    const auto text = [&](const char *name) { return form.findChild<QLineEdit *>(QString::fromLatin1(name))->text(); };
    QCOMPARE(text("host"), u"127.0.0.1"_s);
    QCOMPARE(text("db"), u"hos"_s);
    QCOMPARE(text("user"), u"sa"_s);
    // The file's value wins over the "hs" handed to the window, which is used when there is no
    // file.
    QCOMPARE(text("password"), u"secret"_s);
    QCOMPARE(text("port"), u"3306"_s);
}

void TestLoginForm::settingsWindowTest_data()
{
    QTest::addColumn<bool>("live");
    QTest::newRow("live server") << true;
    QTest::newRow("dead server") << false;
}

void TestLoginForm::settingsWindowTest()
{
    QFETCH(bool, live);
    Db::ConnectionParams server = TestServer::params();
    // A port on which nothing listens makes the connection fail without touching the server. The
    // other values stay right, so the port alone is the cause.
    if (!live)
        server.port = TestServer::unusedPort();
    TestServer::writeSettings(m_env->module.app_ini_file, server);

    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    // Shows that the window read this row's file. Otherwise the click could be testing some other
    // server.
    QCOMPARE(form.findChild<QLineEdit *>(u"port"_s)->text(), QString::number(server.port));
    QTest::mouseClick(form.findChild<QPushButton *>(u"TestButton"_s), Qt::LeftButton);
    // Success is information; a failure is a warning.
    QCOMPARE(m_env->kinds, QList<Messages::Kind> {live ? Messages::Kind::Information : Messages::Kind::Warning});
    const QStringList shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    if (live)
        // The private server offers no TLS, and the window says so.
        QCOMPARE(shown[0], u"Success\nThe link to the database server: not encrypted"_s);
    else
        QVERIFY2(shown[0].startsWith(u"Connect Error !!!\r"_s), qPrintable(shown[0]));
    // Testing is not saving: the window stays open after success and failure alike, so the values
    // can still be changed.
    QVERIFY(form.isVisible());
}

void TestLoginForm::settingsWindowCloseWritesNothing()
{
    QFile file(m_env->module.app_ini_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept, not the parsed settings, so even a rewrite with the same values in
    // another layout would be seen.
    const QByteArray before = file.readAll();
    file.close();

    TConnectionSettingForm form(m_env->module, u"hs"_s);
    form.show();
    // Not a number, and different from the saved port. Closing must neither complain about it nor
    // write it down.
    form.findChild<QLineEdit *>(u"port"_s)->setText(u"letters"_s);
    QTest::mouseClick(form.findChild<QPushButton *>(u"CloseButton"_s), Qt::LeftButton);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestLoginForm::databaseLineFollowsTheSavedSettings_data()
{
    QTest::addColumn<QString>("button"); // how the settings window is left; "" closes it unchanged
    QTest::addColumn<bool>("changed");
    QTest::newRow("saved") << u"SaveButton"_s << true;
    // The test button alone is enough to change the line: the values tried are taken over even
    // though the window is then closed without saving.
    QTest::newRow("tested, then closed") << u"TestButton"_s << true;
    QTest::newRow("closed") << QString() << false;
}

void TestLoginForm::databaseLineFollowsTheSavedSettings()
{
    QFETCH(QString, button);
    QFETCH(bool, changed);
    const auto form = makeForm();
    auto *line = form->findChild<QLabel *>(u"DatabaseLabel"_s);
    QCOMPARE(line->text(), u"hos_test@127.0.0.1"_s);

    // The settings window is modal: it is driven from a timer while it runs.
    const Db::ConnectionParams other = TestServer::params(TestServer::Database::Jhcis);
    // If both databases had the same name, a line that did not follow the settings would look
    // right.
    QVERIFY(other.database != u"hos_test"_s);
    // Set once the settings window has really been found. Without it a timer that found no window
    // would pass unnoticed in the row that expects no change.
    bool driven = false;
    // The click further down does not return until the settings window closes, so this is queued
    // first. With a delay of 0 it runs as soon as that window's event loop starts.
    QTimer::singleShot(0, this, [&] {
        auto *settings = qobject_cast<TConnectionSettingForm *>(QApplication::activeModalWidget());
        if (!settings)
            return;
        driven = true;
        settings->findChild<QLineEdit *>(u"db"_s)->setText(other.database);
        if (!button.isEmpty())
            QTest::mouseClick(settings->findChild<QPushButton *>(button), Qt::LeftButton);
        // Saving closes the window by itself. After a test, or with no button pressed, it is still
        // open and has to be closed here, or the click that opened it would wait for ever.
        if (settings->isVisible())
            settings->reject();
    });
    QTest::mouseClick(form->findChild<QPushButton *>(u"ConnectionSettingButton"_s), Qt::LeftButton);
    QVERIFY(driven);
    // The test says how it went; saving and closing say nothing.
    QCOMPARE(takeMessages(),
        button == u"TestButton"_s ? QStringList {u"Success\nThe link to the database server: not encrypted"_s}
                                  : QStringList());
    QCOMPARE(line->text(), (changed ? other.database : u"hos_test"_s) + u"@127.0.0.1"_s);
    // The keyboard goes on in the sign-in window, where the user types next.
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit *>(u"UserNameEdit"_s));
}

// Every control the keyboard reaches has a name a screen reader says (the picture buttons too),
// and the window opens with the focus in the user name.
void TestLoginForm::everyControlIsNamed()
{
    // The focus can be checked only once the window is on the screen and active, so the lines
    // below wait for that before they look.
    const auto form = makeForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QLineEdit *>(u"UserNameEdit"_s));
    // Gathers the class and object name of each control that fails and reports them together, so
    // one run shows the whole list.
    QStringList unnamed;
    for (QWidget *control : form->findChildren<QWidget *>()) {
        // The editor inside a combo box is the box's own.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(form.get())
            || qobject_cast<QComboBox *>(control->parentWidget()))
            continue;
        // A control without an accessible interface says nothing to a screen reader either, so a
        // null pointer counts as unnamed. It has to be tested before text() is called.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(control->metaObject()->className()) + u' ' + control->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
}

void TestLoginForm::focusMarkShowsOnEveryLook_data()
{
    QTest::addColumn<bool>("skins");
    QTest::newRow("skin") << true;
    QTest::newRow("plain look") << false;
}

// The control with the keyboard focus (a back end's radio button, a picture button) shows a frame
// of the highlight colour two pixels wide, whichever look the theme box chose.
void TestLoginForm::focusMarkShowsOnEveryLook()
{
    QFETCH(bool, skins);
    // Both settings are made before the window is built, so it is drawn in the wanted look from
    // the start.
    Theme::setSkinName(u"Blue"_s);
    Theme::setSkinsEnabled(skins);
    // The mark is drawn by this style, which has to stay the application's style with skins and
    // without them.
    QVERIFY(qobject_cast<Keyboard::FocusMarkStyle *>(QApplication::style()));
    const auto form = makeForm();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A widget in a window that is not active does not report the focus, so hasFocus() below would
    // wait in vain.
    QTRY_VERIFY(form->isActiveWindow());
    for (const QString &name : {u"RadioButton2"_s, u"ManualLink"_s}) {
        auto *control = form->findChild<QWidget *>(name);
        QVERIFY(control);
        // Taken from the active colours, because the window is active while the pictures are made.
        // An inactive window may have another highlight colour.
        const QColor highlight = control->palette().color(QPalette::Active, QPalette::Highlight);
        // Draws the control into a picture and counts the pixels of exactly the highlight colour.
        // Blended edge pixels do not count, so the number is rather low than high.
        const auto marked = [&] {
            const QImage picture = control->grab().toImage();
            int count = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x)
                    count += picture.pixelColor(x, y) == highlight ? 1 : 0;
            }
            return count;
        };
        // Moves the focus away first, so the count without the mark is a true starting value in
        // the second round as well. Highlight pixels the control shows anyway drop out in the
        // subtraction.
        form->findChild<QLineEdit *>(u"UserNameEdit"_s)->setFocus();
        const int without = marked();
        // Given as if by the Tab key, because some styles draw the mark only when the keyboard
        // brought the focus.
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        // The gain must reach twice the shorter side: a control of 120 by 24 pixels needs 4 * 24 /
        // 2 = 48 more. Multiplying before dividing keeps odd sizes whole, so 25 gives 50.
        const int with = marked();
        // At least a two-pixel line along the shorter sides of the mark.
        QVERIFY2(with - without >= 4 * qMin(control->width(), control->height()) / 2,
            qPrintable(u"%1: %2 highlight pixels with the focus, %3 without"_s.arg(name).arg(with).arg(without)));
    }
}

// The window tests need the application object that this main() creates. The .moc file follows
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLoginForm)
#include "test_loginform.moc"
