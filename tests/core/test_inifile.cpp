// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/connectionsettings.h"
#include "core/db/hosxpdm.h"
#include "core/db/inifile.h"
#include "core/error.h"
#include "core/text/tis620.h"
#include "tests/support/filetesting.h"
#include "tests/support/wine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>

#include <aclapi.h>
#else
#include <sys/stat.h>

#include <thread>
#endif

using namespace Qt::StringLiterals;

// Runs Db::IniFile and the connection settings read through it against real files in a temporary
// folder. A typical test puts bytes on disk, opens an IniFile on the path, changes values in
// memory, calls save(), and then compares the raw bytes or reads the path again with a fresh
// object. The tests cover lookup rules, encodings, file rights, refused files, failed saves and
// two threads saving together. Failures are expected as AppError, with the file on disk left as it
// was. The encoding enum is declared as a metatype so that it can travel through a test data
// column.
Q_DECLARE_METATYPE(Db::IniFile::Encoding)

#ifdef Q_OS_WIN
namespace {

// Whether the file's access list lets the built-in Users group read, write and delete it.
bool usersMayModify(const QString &path)
{
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    // Users is identified by its well-known SID rather than by name, because the group's name
    // differs between Windows languages.
    PSID users = nullptr;
    if (!AllocateAndInitializeSid(
            &authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS, 0, 0, 0, 0, 0, 0, &users))
        return false;
    std::wstring name = path.toStdWString();
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Rights may be spread over several entries for the group, so their masks are joined here and
    // judged together at the end. Entries that deny access are not subtracted.
    ACCESS_MASK granted = 0;
    if (GetNamedSecurityInfoW(
            name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr, &descriptor)
            == ERROR_SUCCESS
        && acl) {
        for (DWORD i = 0; i < acl->AceCount; ++i) {
            void *entry = nullptr;
            if (!GetAce(acl, i, &entry))
                continue;
            const auto *ace = static_cast<const ACCESS_ALLOWED_ACE *>(entry);
            // The SID is stored inside the entry itself, beginning at SidStart, so the address of
            // that field serves as the SID pointer.
            if (ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(const_cast<DWORD *>(&ace->SidStart), users))
                granted |= ace->Mask;
        }
        // The list points into the descriptor, so freeing the descriptor ends both; this has to
        // come after the loop.
        LocalFree(descriptor);
    }
    FreeSid(users);
    const ACCESS_MASK modify = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;
    // Every bit of the three rights must be present. An entry with read access alone gives a
    // non-zero overlap and still counts as false.
    return (granted & modify) == modify;
}

} // namespace
#endif

// Qt Test finds the tests through the private slots and pairs a test with its rows by name:
// readsValues() runs once for each row of readsValues_data(). Renaming one of a pair means
// renaming the other.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row; if the temporary folder could not be made, the
    // test is not run.
    void init() { QVERIFY(m_dir.isValid()); }
    void missingFileGivesDefaults();
    void readsValues_data();
    void readsValues();
    void writesOwnerOnlyAndKeepsOtherLines();
    void writtenValueReadsAsTheSavedFile_data();
    void writtenValueReadsAsTheSavedFile();
    void createsMissingFolder();
    void failedSaveThrowsAndKeepsOldFile();
    void savesAtOnceFromTwoCopiesAllSucceed();
    void savesAtALongPath();
    void thaiIsReadAndWrittenInTheFilesEncoding_data();
    void thaiIsReadAndWrittenInTheFilesEncoding();
    void valueOutsideCodePage874IsRefused();
    void refusesWhatIsNotASettingsFile_data();
    void refusesWhatIsNotASettingsFile();

private:
    // One folder serves the whole test object, so a file left by an earlier test or row is still
    // there for the next one that uses the same name.
    QTemporaryDir m_dir;
};

void TestIniFile::missingFileGivesDefaults()
{
    const Db::IniFile settings(m_dir.filePath(u"nowhere/SIGHTARA-WIN32.ini"_s));
    const Db::ConnectionParams params = Db::readConnectionSettings(settings);
    // Not even the folder exists, yet reading does not throw: the fields are those of a default
    // ConnectionParams, with port 3306.
    QCOMPARE(params, (Db::ConnectionParams {.port = 3306}));
}

void TestIniFile::readsValues_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("port");

    QTest::newRow("plain") << QByteArray("[SECURITY]\r\nDB_SERVER=192.168.1.10\r\nPASSWORD=s3cret\r\nDB_PORT=3307\r\n")
                           << u"192.168.1.10"_s << u"s3cret"_s << 3307;
    // Section and key names match in any case, blanks around name and value are dropped, and one
    // pair of quotes is removed. The semicolon inside the value does not start a comment. With no
    // DB_PORT line the port is 3306.
    QTest::newRow("case of names, blanks, quotes")
        << QByteArray("[security]\nDb_Server = hosxp.local \npassword=\"a b;c\"\n") << u"hosxp.local"_s << u"a b;c"_s
        << 3306;
    // The value holds a letter o. It must be rejected whole and give 3306, not be cut to the
    // leading 33.
    QTest::newRow("port not a number") << QByteArray("[SECURITY]\nDB_PORT=33o6\n") << QString() << QString() << 3306;
    QTest::newRow("other section only") << QByteArray("[OTHER]\nDB_SERVER=x\nDB_PORT=1\n") << QString() << QString()
                                        << 3306;
    // The line is split at its first equals sign, so the rest, a=b, is the value.
    QTest::newRow("equals sign in value") << QByteArray("[SECURITY]\nPASSWORD=a=b\n") << QString() << u"a=b"_s << 3306;
    QTest::newRow("commented key") << QByteArray("[SECURITY]\n;DB_SERVER=old\nDB_SERVER=new\n") << u"new"_s << QString()
                                   << 3306;
}

void TestIniFile::readsValues()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    writeFile(path, content);
    const Db::ConnectionParams params = Db::readConnectionSettings(Db::IniFile(path));
    // QTEST compares with the column of that name in the current row, so the expected values need
    // no QFETCH.
    QTEST(params.host, "host");
    QTEST(params.password, "password");
    QTEST(params.port, "port");
}

void TestIniFile::writesOwnerOnlyAndKeepsOtherLines()
{
    const QString path = m_dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    writeFile(path, "; machine settings\r\n[SECURITY]\r\nDB_SERVER=old\r\n\r\n[OTHER]\r\nKEY=1\r\n");
    // The file starts out readable by others, so the owner-only mode checked below must come from
    // the save and not from how the file was made.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    Db::IniFile settings(path);
    settings.writeString(u"SECURITY"_s, u"DB_SERVER"_s, u"10.0.0.5"_s);
    settings.writeString(u"SECURITY"_s, u"PASSWORD"_s, u"p@ss"_s);
    settings.writeInteger(u"SECURITY"_s, u"DB_PORT"_s, 3306);
    settings.save();

    // The existing key changes on its own line. The two new keys go after the last key of their
    // section, before the blank line, so they do not slip into [OTHER]. The comment, the blank
    // line and the CRLF endings survive.
    QCOMPARE(readFile(path),
        QByteArray("; machine settings\r\n[SECURITY]\r\nDB_SERVER=10.0.0.5\r\nPASSWORD=p@ss\r\n"
                   "DB_PORT=3306\r\n\r\n[OTHER]\r\nKEY=1\r\n"));
    const Db::ConnectionParams params = Db::readConnectionSettings(Db::IniFile(path));
    QCOMPARE(params.host, u"10.0.0.5"_s);
    QCOMPARE(params.password, u"p@ss"_s);
#ifdef Q_OS_WIN
    // Shared by the machine's accounts, as the units keep it.
    if (!usersMayModify(path) && runningUnderWine())
        QSKIP("Wine keeps a file's access list as Linux permission bits, without the Users group's entry");
    QVERIFY2(usersMayModify(path), "the machine's Users group may not replace the shared settings file");
#else
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits from the mode and leaves the permissions: 0600 is read and
    // write for the owner and nothing for group or others.
    QCOMPARE(info.st_mode & 0777, 0600u);
#endif
}

void TestIniFile::writtenValueReadsAsTheSavedFile_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("plain") << u"hos"_s << u"hos"_s;
    QTest::newRow("blanks around") << u" 10.0.0.7 "_s << u"10.0.0.7"_s;
    QTest::newRow("quoted") << u"\"p w\""_s << u"p w"_s;
    // A quote without a partner is part of the value and stays; quotes are removed as a pair.
    QTest::newRow("one quote") << u"\"pw"_s << u"\"pw"_s;
}

// What a file gives for a key it was just given is what reading the saved file gives.
void TestIniFile::writtenValueReadsAsTheSavedFile()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    const QString path = m_dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    // A key the file lacks, then one it has.
    for (int round = 0; round < 2; ++round) {
        Db::IniFile settings(path);
        settings.writeString(u"SECURITY"_s, u"PASSWORD"_s, value);
        // Asked before the save, so the object must already apply the trimming and unquoting that
        // a later read of the file would.
        QCOMPARE(settings.readString(u"SECURITY"_s, u"PASSWORD"_s), read);
        settings.save();
        QCOMPARE(Db::IniFile(path).readString(u"SECURITY"_s, u"PASSWORD"_s), read);
    }
}

void TestIniFile::createsMissingFolder()
{
    const QString path = m_dir.filePath(u"config/new/SIGHTARA-WIN32.ini"_s);
    Db::IniFile settings(path);
    settings.writeString(u"SECURITY"_s, u"DB_NAME"_s, u"hos"_s);
    settings.save();
    // Both missing folder levels are made by the save, and a file started from nothing gets its
    // section header and CRLF endings.
    QCOMPARE(readFile(path), QByteArray("[SECURITY]\r\nDB_NAME=hos\r\n"));
}

void TestIniFile::failedSaveThrowsAndKeepsOldFile()
{
    // A folder in the way of the file: the save cannot succeed, and must say so.
    const QString blocked = m_dir.filePath(u"blocked"_s);
    // A regular file takes the name the folder would need, so the path below it cannot be created,
    // whatever rights the test runs with.
    writeFile(blocked, "not a folder");
    Db::IniFile settings(blocked + u"/SIGHTARA-WIN32.ini"_s);
    settings.writeString(u"SECURITY"_s, u"DB_NAME"_s, u"hos"_s);
    QVERIFY_THROWS_EXCEPTION(AppError, settings.save());
    QCOMPARE(readFile(blocked), QByteArray("not a folder"));
}

namespace {

QByteArray inCp874(const QString &text)
{
    return Text::toCp874(text);
}

} // namespace

void TestIniFile::thaiIsReadAndWrittenInTheFilesEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Db::IniFile::Encoding>("encoding");

    const QString read = u"[SECURITY]\r\nUSERNAME=ผู้ใช้\r\nPASSWORD=old\r\n"_s;
    const QString written = u"[SECURITY]\r\nUSERNAME=ผู้ใช้\r\nPASSWORD=รหัสใหม่\r\n"_s;
    QTest::newRow("utf-8") << read.toUtf8() << written.toUtf8() << Db::IniFile::Encoding::Utf8;
    // The mark must be kept by the save and must not hide the section header that follows it
    // directly.
    QTest::newRow("utf-8 with byte-order mark")
        << "\xEF\xBB\xBF" + read.toUtf8() << "\xEF\xBB\xBF" + written.toUtf8() << Db::IniFile::Encoding::Utf8;
    // Nothing in the file names its encoding, so it has to be told from the bytes.
    QTest::newRow("code page 874") << inCp874(read) << inCp874(written) << Db::IniFile::Encoding::Cp874;
    QTest::newRow("new file") << QByteArray() << u"[SECURITY]\r\nUSERNAME=ผู้ใช้\r\nPASSWORD=รหัสใหม่\r\n"_s.toUtf8()
                              << Db::IniFile::Encoding::Utf8;
}

// Other programs of the unit write the file in UTF-8 or in code page 874 and read it back.
void TestIniFile::thaiIsReadAndWrittenInTheFilesEncoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(Db::IniFile::Encoding, encoding);
    // The row's name becomes a folder of its own, so the "new file" row does not meet a file
    // written by an earlier row.
    const QString path = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + u"/SIGHTARA-WIN32.ini"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    if (!before.isEmpty())
        writeFile(path, before);

    Db::IniFile settings(path);
    // The encoding is settled by opening the file, before any value is written; a path without a
    // file counts as UTF-8.
    QCOMPARE(settings.encoding(), encoding);
    if (!before.isEmpty()) {
        QCOMPARE(settings.readString(u"SECURITY"_s, u"USERNAME"_s), u"ผู้ใช้"_s);
        QCOMPARE(Db::readConnectionSettingsStrictly(path).user, u"ผู้ใช้"_s);
    } else {
        // The new file needs the user name too, and written first, because the expected bytes have
        // USERNAME before PASSWORD.
        settings.writeString(u"SECURITY"_s, u"USERNAME"_s, u"ผู้ใช้"_s);
    }
    settings.writeString(u"SECURITY"_s, u"PASSWORD"_s, u"รหัสใหม่"_s);
    settings.save();
    QCOMPARE(readFile(path), after);
    QCOMPARE(Db::IniFile(path).readString(u"SECURITY"_s, u"PASSWORD"_s), u"รหัสใหม่"_s);
}

void TestIniFile::valueOutsideCodePage874IsRefused()
{
    const QString path = m_dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    const QByteArray before = inCp874(u"[SECURITY]\r\nUSERNAME=ผู้ใช้\r\n"_s);
    writeFile(path, before);
    Db::IniFile settings(path);
    // Code page 874 has no é. The write is accepted in memory, and the refusal comes from save(),
    // where the text must become bytes.
    settings.writeString(u"SECURITY"_s, u"PASSWORD"_s, u"café"_s);
    try {
        settings.save();
        QFAIL("a value the file's code page cannot hold must not be saved as \"?\"");
    } catch (const AppError &error) {
        // The message must name the key, so that the user can tell which value to change.
        QVERIFY2(error.message().contains(u"PASSWORD"_s), qPrintable(error.message()));
    }
    QCOMPARE(readFile(path), before);
}

void TestIniFile::refusesWhatIsNotASettingsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("bytes"); // for "large": how long its comment line is
    QTest::addColumn<QString>("refusal"); // %1: the file's path; empty: the file is read
    const QString special = u"The settings file %1 is not a regular file; it was not read."_s;
    const QString large = u"The settings file %1 is larger than 1024 KB; it was not read."_s;
    QTest::newRow("a link to a device without end") << u"device"_s << qint64(0) << special;
    QTest::newRow("a named pipe nobody writes") << u"pipe"_s << qint64(0) << special;
    // The comment line alone is as long as the bound, so the key lines beside it push the file
    // over.
    QTest::newRow("a byte past the bound") << u"large"_s << Db::IniFile::MaxBytes << large;
    QTest::newRow("far past the bound") << u"large"_s << 8 * Db::IniFile::MaxBytes << large;
    // The 40 bytes left free make room for the section and key lines, which take 25 (12 and 13
    // with their line ends), so the file stays within the bound and is read.
    QTest::newRow("at the bound") << u"large"_s << Db::IniFile::MaxBytes - 40 << QString();
}

void TestIniFile::refusesWhatIsNotASettingsFile()
{
    QFETCH(QString, kind);
    QFETCH(qint64, bytes);
    QFETCH(QString, refusal);
    // Kind and size are both in the name, so no row finds the file, link or pipe of another.
    const QString path = m_dir.filePath(u"settings-%1-%2.ini"_s.arg(kind).arg(bytes));
    const QByteArray text = "[SECURITY]\r\nDB_NAME=hos\r\n";
    if (!makeOversizedOrSpecialFile(kind, path, text, bytes))
        QSKIP("this system has no such file to make");
    // Only the ordinary files are read here: reading the pipe would wait for a writer, and the
    // device has no end.
    const QByteArray before = kind == u"large"_s ? readFile(path) : QByteArray();
    // Checks the test's own file: it must exceed the bound exactly in the "large" rows that expect
    // a refusal. For a device or pipe both sides are false.
    QCOMPARE(before.size() > Db::IniFile::MaxBytes, !refusal.isEmpty() && kind == u"large"_s);

    Db::IniFile settings(path);
    QCOMPARE(settings.refused(), refusal.isEmpty() ? QString() : refusal.arg(QDir::toNativeSeparators(path)));
    // The static check, made without an IniFile object, must give the same text as opening the
    // file.
    QCOMPARE(Db::IniFile::refusal(path), settings.refused());
    QCOMPARE(settings.readString(u"SECURITY"_s, u"DB_NAME"_s), refusal.isEmpty() ? u"hos"_s : QString());
    if (refusal.isEmpty())
        return;
    // Nothing of a refused file was read, so nothing is written over it.
    settings.writeString(u"SECURITY"_s, u"DB_NAME"_s, u"jhcis"_s);
    try {
        settings.save();
        QFAIL("a refused file was written over");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"Unable to write to "_s + path + u'\n' + settings.refused());
    }
    // A special file has no content to compare. QFileInfo follows links, so a regular file at this
    // path would mean that the save had put one there.
    if (kind == u"large"_s)
        QCOMPARE(readFile(path), before);
    else
        QVERIFY2(!QFileInfo(path).isFile(), "the link or pipe was replaced");
}

void TestIniFile::savesAtOnceFromTwoCopiesAllSucceed()
{
    // Two copies of the program saving the shared settings file together: each save meets the
    // other's reads, rights updates and replacing moves, and none may fail for it.
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"SIGHTARA-WIN32.ini"_s);
    constexpr int Saves = 100;
    // One list per thread: each appends to its own, so no lock is needed.
    QStringList failures[2];
    const auto saveRepeatedly = [&path, &failures](int copy) {
        for (int i = 0; i < Saves; ++i) {
            // Caught inside the loop because an exception leaving a thread's function ends the
            // whole program, and so that the remaining saves still run.
            try {
                Db::IniFile settings(path);
                settings.writeString(u"SECURITY"_s, u"DB_NAME"_s, u"copy%1-%2"_s.arg(copy).arg(i));
                settings.save();
            } catch (const AppError &error) {
                failures[copy].append(error.message());
            }
        }
    };
    std::thread other(saveRepeatedly, 1);
    saveRepeatedly(0);
    // The lists may be read only after this; until then the other thread can still be appending.
    other.join();
    QVERIFY2(failures[0].isEmpty(), qPrintable(failures[0].join(u'\n')));
    QVERIFY2(failures[1].isEmpty(), qPrintable(failures[1].join(u'\n')));
    const QString last = Db::IniFile(path).readString(u"SECURITY"_s, u"DB_NAME"_s);
    // Whichever thread saved last did so with its final round, so the value ends in 99. Anything
    // else means that an older save won or the content was mixed.
    QVERIFY2(last == u"copy0-%1"_s.arg(Saves - 1) || last == u"copy1-%1"_s.arg(Saves - 1), qPrintable(last));
    // Hidden files are listed as well, so a temporary file left behind by a save would show.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"SIGHTARA-WIN32.ini"_s});
}

void TestIniFile::savesAtALongPath()
{
    // A settings file (or an export) deeper than Windows' plain path limit of 260 characters.
    QString folder = m_dir.path();
    // Each round adds 50 characters: the slash, 19 of Thai text and dash, and 30 x. From a path of
    // 20 characters, six rounds give 320. The length is spread over several folders because a
    // single name has its own limit.
    while (folder.size() < 300)
        folder += u"/ตั้งค่าหน่วยบริการ-"_s + QString(30, u'x');
    QVERIFY(QDir {}.mkpath(folder));
    const QString path = folder + u"/SIGHTARA-WIN32.ini"_s;
    // The first save creates the file and the second replaces it, so both ways are tried at this
    // length.
    for (const QString &name : {u"hos"_s, u"jhcis"_s}) {
        Db::IniFile settings(path);
        settings.writeString(u"SECURITY"_s, u"DB_NAME"_s, name);
        settings.save();
        QCOMPARE(Db::IniFile(path).readString(u"SECURITY"_s, u"DB_NAME"_s), name);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"SIGHTARA-WIN32.ini"_s});
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "test_inifile.moc"
