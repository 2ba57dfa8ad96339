// SPDX-License-Identifier: GPL-3.0-or-later
// What a user's own INI file remembers: folders that still exist, the date era, and the defaults
// of a user who has none.
#include "core/config/usersettings.h"
#include "core/db/connection.h"
#include "core/db/linkcompression.h"
#include "core/platform/platform.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUserSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newUserGetsDefaults();
    void remembersFoldersThatStillExist();
    void eraSwitchIsKept();
    void saveDialogFolder_data();
    void saveDialogFolder();
    void unwritableFileIsNotAnError();
    void linkRateIsKeptPerServerForAWeek_data();
    void linkRateIsKeptPerServerForAWeek();

private:
    std::unique_ptr<QTemporaryDir> m_config;
};

void TestUserSettings::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // The user's configuration folder, on every system the tests run on.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    qputenv("APPDATA", QFile::encodeName(QDir::toNativeSeparators(m_config->path())));
}

void TestUserSettings::newUserGetsDefaults()
{
    QCOMPARE(UserSettings::filePath(), m_config->filePath(u"Ocumara/ocumara-user.ini"_s));
    QCOMPARE(UserSettings::exportFolder(), Platform::userFilesFolder());
    QCOMPARE(UserSettings::lastSaveFolder(), QString {});
    QVERIFY(UserSettings::buddhistEraDates());
    QVERIFY(!QFile::exists(UserSettings::filePath()));
}

void TestUserSettings::remembersFoldersThatStillExist()
{
    QTemporaryDir exports;
    QTemporaryDir saves;
    UserSettings::setExportFolder(QDir::toNativeSeparators(exports.path()));
    UserSettings::setLastSaveFolder(saves.path());
    QCOMPARE(UserSettings::exportFolder(), exports.path());
    QCOMPARE(UserSettings::lastSaveFolder(), saves.path());
    // An INI file a person can read, not the registry or a binary format.
    QSettings file {UserSettings::filePath(), QSettings::IniFormat};
    QCOMPARE(file.value(u"Folders/Export"_s).toString(), exports.path());

    // A folder removed since (a USB stick taken out) is not offered again.
    exports.remove();
    saves.remove();
    QCOMPARE(UserSettings::exportFolder(), Platform::userFilesFolder());
    QCOMPARE(UserSettings::lastSaveFolder(), QString {});
}

void TestUserSettings::eraSwitchIsKept()
{
    UserSettings::setBuddhistEraDates(false);
    QVERIFY(!UserSettings::buddhistEraDates());
    UserSettings::setBuddhistEraDates(true);
    QVERIFY(UserSettings::buddhistEraDates());
}

void TestUserSettings::saveDialogFolder_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("expected");
    // The export folder box first, when it names a folder; then the last save; then where a new
    // window's box starts (the last export, else the user's own files).
    QTest::newRow("box") << u"box"_s << true << true << u"box"_s;
    QTest::newRow("box in native spelling") << u"native box"_s << true << false << u"box"_s;
    QTest::newRow("box naming no folder") << u"missing"_s << true << true << u"saved"_s;
    QTest::newRow("box naming a file") << u"file"_s << true << false << u"saved"_s;
    QTest::newRow("no box") << QString() << true << true << u"saved"_s;
    QTest::newRow("no box, nothing saved") << QString() << false << true << u"exported"_s;
    QTest::newRow("no box, nothing saved or exported") << QString() << false << false << u"home"_s;
    QTest::newRow("box naming no folder, nothing saved") << u"missing"_s << false << false << u"home"_s;
}

void TestUserSettings::saveDialogFolder()
{
    QFETCH(QString, box);
    QFETCH(bool, saved);
    QFETCH(bool, exported);
    QFETCH(QString, expected);
    QTemporaryDir folders;
    QVERIFY(QDir {folders.path()}.mkpath(u"box"_s));
    QVERIFY(QDir {folders.path()}.mkpath(u"saved"_s));
    QVERIFY(QDir {folders.path()}.mkpath(u"exported"_s));
    QFile file {folders.filePath(u"file"_s)};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (saved)
        UserSettings::setLastSaveFolder(folders.filePath(u"saved"_s));
    if (exported)
        UserSettings::setExportFolder(folders.filePath(u"exported"_s));
    QString boxText;
    if (box == u"native box"_s)
        boxText = QDir::toNativeSeparators(folders.filePath(u"box"_s));
    else if (!box.isEmpty())
        boxText = folders.filePath(box);
    const QString folder = UserSettings::saveDialogFolder(boxText);
    QCOMPARE(folder, expected == u"home"_s ? Platform::userFilesFolder() : folders.filePath(expected));
}

void TestUserSettings::unwritableFileIsNotAnError()
{
    // A file where the folder should be: nothing can be remembered, and the defaults still hold.
    QFile blocker {m_config->filePath(u"Ocumara"_s)};
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTemporaryDir exports;
    UserSettings::setExportFolder(exports.path());
    UserSettings::setBuddhistEraDates(false);
    QCOMPARE(UserSettings::exportFolder(), Platform::userFilesFolder());
    QVERIFY(UserSettings::buddhistEraDates());
}

QTEST_GUILESS_MAIN(TestUserSettings)
void TestUserSettings::linkRateIsKeptPerServerForAWeek_data()
{
    QTest::addColumn<QString>("stored"); // the file's value, as a run some days ago left it; empty: none
    QTest::addColumn<double>("expected"); // 0: none to go by
    // a minute more, so that the time the test takes does not count
    const auto daysAgo
        = [](int days) { return QDateTime::currentDateTimeUtc().addDays(-days).addSecs(-60).toString(Qt::ISODate); };
    QTest::newRow("none measured") << QString() << 0.0;
    QTest::newRow("measured today") << u"81.5 "_s + daysAgo(0) << 81.5;
    QTest::newRow("almost a week ago") << u"81.5 "_s + daysAgo(6) << 81.5;
    QTest::newRow("a week ago: measured again") << u"81.5 "_s + daysAgo(7) << 0.0;
    QTest::newRow("in the future: a clock put back") << u"81.5 "_s + daysAgo(-2) << 0.0;
    QTest::newRow("unreadable") << u"fast"_s << 0.0;
    QTest::newRow("no date") << u"81.5"_s << 0.0;
}

// The rate of each server's link, by host and port: a connection's compression is decided by it
// before connecting, in the next run as well.
void TestUserSettings::linkRateIsKeptPerServerForAWeek()
{
    QFETCH(QString, stored);
    QFETCH(double, expected);
    const Db::ConnectionParams server {.host = u"db.unit.example"_s, .port = 3307};
    const Db::ConnectionParams other {.host = u"db.unit.example"_s, .port = 3306};
    if (!stored.isEmpty()) {
        QSettings file {UserSettings::filePath(), QSettings::IniFormat};
        file.setValue(u"LinkRate/db.unit.example:3307"_s, stored);
    }
    Db::LinkRates &rates = Db::userLinkRates();
    QCOMPARE(rates.rate(server).value_or(0.0), expected);
    QVERIFY(!rates.rate(other));

    rates.record(other, 940.25);
    QCOMPARE(rates.rate(other).value_or(0.0), 940.3);
    QCOMPARE(rates.rate(server).value_or(0.0), expected);
}

#include "test_usersettings.moc"
