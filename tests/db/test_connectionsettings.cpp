// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/programdefaults.h"
#include "core/config/programfiles.h"
#include "core/db/connectionsettings.h"
#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "tests/support/filetesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Tests how the database settings are read from and written to an ini file, and what the program
// does when they are missing, incomplete or refused. The file tests work in one temporary folder
// or in a TestModule's own path, and compare whole files or whole messages. The later tests go on
// to THOSxPDM, whose three connections must take their read timeout from the defaults file and
// stay closed when the settings cannot be used.
class TestConnectionSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstRunHasNoFile();
    void windowFallbacksDifferFromTheModule();
    void writesFiveKeysInOrder();
    void laterWritesReplaceInPlace();
    void portValue_data();
    void portValue();
    void unwritableFileNamesThePath();
    void testConnection_data();
    void testConnection();
    void readTimeoutComesFromTheDefaultsFile_data();
    void readTimeoutComesFromTheDefaultsFile();
    void noUserName_data();
    void noUserName();
    void connectionWithoutUserSendsNothing();
    void unreadSettingsFile_data();
    void unreadSettingsFile();

private:
    // Shared by the tests and deleted with its contents at the end. Each test uses a file name of
    // its own, so none finds what another has left.
    QTemporaryDir m_dir;
};

void TestConnectionSettings::firstRunHasNoFile()
{
    // A missing file gives an empty result rather than default values, so the caller can tell a
    // first run from a file with gaps. The values to start from come from
    // initialConnectionSettings, whose argument is the password.
    QVERIFY(!Db::readConnectionSettingsForWindow(m_dir.filePath(u"none.ini"_s)));
    QCOMPARE(Db::initialConnectionSettings(u"hs"_s),
        (Db::ConnectionSettings {u"localhost"_s, u"hos"_s, u"sa"_s, u"hs"_s, u"3306"_s}));
}

void TestConnectionSettings::windowFallbacksDifferFromTheModule()
{
    const QString path = m_dir.filePath(u"partial.ini"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[SECURITY]\r\nDB_NAME=jhcis\r\n");
    file.close();

    // The file names only the database. The window fills the gaps with values to show, while the
    // module's reader leaves host and user empty, so what the window shows is not proof of what
    // the file holds.
    QCOMPARE(*Db::readConnectionSettingsForWindow(path),
        (Db::ConnectionSettings {u"127.0.0.1"_s, u"jhcis"_s, u"sa"_s, QString(), u"3306"_s}));
    const Db::ConnectionParams module = Db::readConnectionSettings(Db::IniFile(path));
    QCOMPARE(module.host, QString());
    QCOMPARE(module.user, QString());
}

void TestConnectionSettings::writesFiveKeysInOrder()
{
    // The folder "new" does not exist yet, so the writer has to make it. The space before the
    // address must reach the file untrimmed.
    const QString path = m_dir.filePath(u"new/SIGHTARA-WIN32.ini"_s);
    Db::writeConnectionSettings(path, {u" 10.0.0.7"_s, u"hos"_s, u"sa"_s, u"p w"_s, u"3307"_s});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
        QByteArray(
            "[SECURITY]\r\nPASSWORD=p w\r\nDB_SERVER= 10.0.0.7\r\nUSERNAME=sa\r\nDB_NAME=hos\r\nDB_PORT=3307\r\n"));
}

void TestConnectionSettings::laterWritesReplaceInPlace()
{
    const QString path = m_dir.filePath(u"again.ini"_s);
    Db::writeConnectionSettings(path, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"1"_s});
    // Every value changes, so a second [SECURITY] section or a repeated key would show in the
    // comparison. The port "x" is not a number and is written as 0.
    Db::writeConnectionSettings(path, {u"host"_s, u"hos"_s, u"sa"_s, u"pw"_s, u"x"_s});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
        QByteArray("[SECURITY]\r\nPASSWORD=pw\r\nDB_SERVER=host\r\nUSERNAME=sa\r\nDB_NAME=hos\r\nDB_PORT=0\r\n"));
}

void TestConnectionSettings::portValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << u"3306"_s << 3306;
    QTest::newRow("letters") << u"abc"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("negative") << u"-1"_s << -1;
    // The third character is the letter o. The whole text has to be a number, so the result is 0
    // and not the leading 33.
    QTest::newRow("mixed") << u"33o6"_s << 0;
}

void TestConnectionSettings::portValue()
{
    QFETCH(QString, text);
    QTEST(Db::portValue(text), "value");
}

void TestConnectionSettings::unwritableFileNamesThePath()
{
    // A plain file stands where the path needs a folder. The write therefore fails for any user,
    // even one whom file permissions would not stop.
    const QString blocker = m_dir.filePath(u"file"_s);
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString path = blocker + u"/SIGHTARA-WIN32.ini"_s;
    try {
        Db::writeConnectionSettings(path, Db::initialConnectionSettings(u"hs"_s));
        QFAIL("writing below a file must fail");
    } catch (const AppError &error) {
        // The system's words first, then why, so that a failed save is never left without a reason.
        const QStringList lines = error.message().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], u"Unable to write to "_s + path);
        QVERIFY2(lines[1].contains(QDir::toNativeSeparators(path)), qPrintable(lines[1]));
    }
}

void TestConnectionSettings::testConnection_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("live server") << true << true << true;
    QTest::newRow("wrong password") << true << false << false;
    QTest::newRow("dead server") << false << true << false;
}

void TestConnectionSettings::testConnection()
{
    QFETCH(bool, reachable);
    QFETCH(bool, rightPassword);
    QFETCH(bool, accepted);
    const Db::ConnectionParams server = TestServer::params();
    // Each failing row has one thing wrong: either the password, or a port on which nothing
    // answers. The port is passed as text, as the settings keep it.
    const Db::ConnectionSettings settings {server.host, server.database, server.user,
        rightPassword ? server.password : u"nope"_s,
        QString::number(reachable ? server.port : TestServer::unusedPort())};
    bool ok = true;
    try {
        // The private server offers no TLS: the link is plain.
        QCOMPARE(Db::testConnection(settings, {}), Db::LinkState {});
    } catch (const Db::DbError &error) {
        ok = false;
        QVERIFY(!error.message().isEmpty());
    }
    QCOMPARE(ok, accepted);
}

void TestConnectionSettings::readTimeoutComesFromTheDefaultsFile_data()
{
    QTest::addColumn<QByteArray>("defaults"); // empty: no defaults file
    QTest::addColumn<int>("seconds");
    // 600 seconds is the fallback for a missing file, a value that is not a number and a negative
    // one. Zero is a valid setting and is kept as 0.
    QTest::newRow("no file") << QByteArray() << 600;
    QTest::newRow("set") << QByteArray("[Connection]\nReadTimeout=45\n") << 45;
    QTest::newRow("none") << QByteArray("[Connection]\nReadTimeout=0\n") << 0;
    QTest::newRow("not a number") << QByteArray("[Connection]\nReadTimeout=soon\n") << 600;
    QTest::newRow("negative") << QByteArray("[Connection]\nReadTimeout=-5\n") << 600;
}

void TestConnectionSettings::readTimeoutComesFromTheDefaultsFile()
{
    QFETCH(QByteArray, defaults);
    // A folder for each row, so that "no file" cannot pick up a file written for another row.
    QTemporaryDir folder;
    if (!defaults.isEmpty()) {
        // The file is closed at the end of this block, which puts its contents on disk before the
        // module reads them.
        QFile file(folder.filePath(ProgramDefaults::fileName()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(defaults);
    }
    ProgramFiles::setFolder(folder.path());
    // The folder is a setting for the whole program and would otherwise carry over into later
    // tests. The guard runs before the temporary folder is deleted, even if a check below fails.
    const auto restore = qScopeGuard([] { ProgramFiles::setFolder({}); });
    // Made only after the folder is set, because the timeouts are already in place once it is
    // constructed.
    const THOSxPDM module;
    QTEST(module.HOSxPDBConnection.readTimeout(), "seconds");
    QTEST(module.MyConnection1.readTimeout(), "seconds");
    QTEST(module.MyConnection2.readTimeout(), "seconds");
}

void TestConnectionSettings::noUserName_data()
{
    QTest::addColumn<QByteArray>("userLine"); // "-": no settings file at all
    QTest::addColumn<QString>("problem"); // %1: the settings file's path
    QTest::newRow("no USERNAME") << QByteArray() << u"The settings file %1 names no USERNAME"_s;
    QTest::newRow("empty USERNAME") << QByteArray("USERNAME=\r\n") << u"The settings file %1 names no USERNAME"_s;
    // A name made only of spaces counts as none, just like an empty or absent one.
    QTest::newRow("blank USERNAME") << QByteArray("USERNAME=   \r\n") << u"The settings file %1 names no USERNAME"_s;
    QTest::newRow("no settings file") << QByteArray("-") << u"The settings file %1 does not exist"_s;
}

void TestConnectionSettings::noUserName()
{
    // Everything else names the private server, which would answer a login as this computer's
    // account with its own refusal.
    QFETCH(QByteArray, userLine);
    QFETCH(QString, problem);
    TestModule env;
    const QString path = env.module.app_ini_file;
    const QString expected = problem.arg(QDir::toNativeSeparators(path));
    if (userLine != "-") {
        const Db::ConnectionParams server = TestServer::params();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The user line comes last, so the row with empty text simply leaves the key out while
        // everything else stays valid.
        file.write("[SECURITY]\r\nDB_SERVER=" + server.host.toUtf8() + "\r\nDB_NAME=" + server.database.toUtf8()
            + "\r\nPASSWORD=" + server.password.toUtf8() + "\r\nDB_PORT=" + QByteArray::number(server.port) + "\r\n"
            + userLine);
        file.close();
    }

    // The commands refuse the file.
    try {
        Db::readConnectionSettingsStrictly(path);
        QFAIL("settings without a user name were taken");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), expected);
    }

    // The window says why it could not connect, and nothing is open.
    env.module.CheckConnection();
    // CheckConnection does not throw; it reports through a message. Exactly one is expected, made
    // of the fixed heading and the same text that the strict reader gives.
    QCOMPARE(env.messages, QStringList {u"Connect Error !!!\r"_s + expected});
    QVERIFY(!env.module.HOSxPDBConnection.isOpen());
    QVERIFY(!env.module.MyConnection1.isOpen());
    QVERIFY(!env.module.MyConnection2.isOpen());
}

void TestConnectionSettings::connectionWithoutUserSendsNothing()
{
    Db::ConnectionParams params = TestServer::params();
    params.user.clear();
    Db::Connection connection;
    // No settings file is involved here: the connection itself must refuse an empty user, whoever
    // fills in its parameters.
    connection.setParams(params);
    try {
        connection.open();
        QFAIL("a connection without a user name was opened");
    } catch (const Db::DbError &error) {
        QCOMPARE(error.message(), u"No user name is given for the database server; nothing was sent to it."_s);
    }
    QVERIFY(!connection.isOpen());
}

void TestConnectionSettings::unreadSettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal"); // %1: the settings file's path
    QTest::newRow("a link to /dev/zero") << u"device"_s
                                         << u"The settings file %1 is not a regular file; it was not read."_s;
    QTest::newRow("a named pipe") << u"pipe"_s << u"The settings file %1 is not a regular file; it was not read."_s;
    QTest::newRow("larger than 1 MB") << u"large"_s
                                      << u"The settings file %1 is larger than 1024 KB; it was not read."_s;
}

void TestConnectionSettings::unreadSettingsFile()
{
    // The large file names the private server, to which it would otherwise connect.
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    TestModule env;
    const QString path = env.module.app_ini_file;
    const Db::ConnectionParams server = TestServer::params();
    // A complete and valid set of settings, so a reader that passed over the size limit would
    // succeed and the test would notice.
    const QByteArray text = "[SECURITY]\r\nDB_SERVER=" + server.host.toUtf8()
        + "\r\nDB_NAME=" + server.database.toUtf8() + "\r\nUSERNAME=" + server.user.toUtf8()
        + "\r\nPASSWORD=" + server.password.toUtf8() + "\r\nDB_PORT=" + QByteArray::number(server.port) + "\r\n";
    // Devices and pipes cannot be made on every system. Such a row is skipped rather than counted
    // as failed.
    if (!makeOversizedOrSpecialFile(kind, path, text, Db::IniFile::MaxBytes))
        QSKIP("this system has no such file to make");
    const QString expected = refusal.arg(QDir::toNativeSeparators(path));

    // The commands refuse the file.
    try {
        Db::readConnectionSettingsStrictly(path);
        QFAIL("the settings file was read");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), expected);
    }

    // The window says why it does not connect; the connection settings window shows its own values.
    env.module.CheckConnection();
    QCOMPARE(env.messages, QStringList {u"Connect Error !!!\r"_s + expected});
    QVERIFY(!env.module.HOSxPDBConnection.isOpen());
    QVERIFY(!env.module.MyConnection1.isOpen());
    // The window's reader gives nothing for a refused file, just as for a missing one, and does
    // not throw.
    QVERIFY(!env.module.windowSettings());
}

// Gives this file a main() of its own, so it is built as a separate program from the other tests.
QTEST_GUILESS_MAIN(TestConnectionSettings)
#include "test_connectionsettings.moc"
