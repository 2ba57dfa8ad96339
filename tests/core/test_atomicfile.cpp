// SPDX-License-Identifier: GPL-3.0-or-later
// The one helper every export writes through: the file appears whole or not at all.
#include "core/error.h"
#include "core/files/atomicfile.h"
#include "tests/support/filetesting.h"
#include "tests/support/linktesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

// Drives Files::AtomicFile and Files::copyFile against real files in a temporary folder and checks
// what is left on disk. Qt Test runs init() and cleanup() around every test and every data row, so
// the tests share m_dir but each starts with it empty. A typical test opens an AtomicFile on a
// target, writes through file(), calls commit(), then reads back the content, the mode or the
// folder listing. The listing matters as much as the content, because a temporary file left behind
// shows up there as an extra name.
class TestAtomicFile : public QObject
{
    Q_OBJECT

private slots:
    // A failed check here makes Qt Test skip the test body, so nothing runs against a folder that
    // could not be made.
    void init() { QVERIFY(m_dir.isValid()); }
    void cleanup()
    {
        // Removes the folder itself along with its content, so it has to be made again under the
        // same path: m_dir goes on handing out that path to the next test.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void appearsOnlyWhenCommitted();
    void droppedLeavesTheOlderFile();
    void linkAtTargetIsReplacedNotFollowed();
    void newFileTakesTheUserMask_data();
    void newFileTakesTheUserMask();
    void replacedTargetStillTakesTheUserMask_data();
    void replacedTargetStillTakesTheUserMask();
    void givenPermissionsStandWhateverWasThere_data();
    void givenPermissionsStandWhateverWasThere();
    void missingFolderIsRefused();
    void readOnlyTargetIsReplaced();
    void targetHeldOpenKeepsTheOldFile();
    void copyReplacesAnOlderFile();
    void copyOfAMissingFileLeavesTheTarget();
    void copyOntoItselfChangesNothing();

private:
    // Hidden and system entries are included so that a leftover temporary file is seen even when
    // its name starts with a dot. Subfolders are not listed.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir m_dir;
};

void TestAtomicFile::appearsOnlyWhenCommitted()
{
    const QString target = m_dir.filePath(u"export_person_07477.txt"_s);
    Files::AtomicFile file(target);
    file.file().write("row\r\n");
    QVERIFY(!QFile::exists(target));
    // The temporary file must sit beside the target, since a rename replaces a name in one step
    // only within a single file system.
    QVERIFY(QFileInfo(file.temporaryPath()).dir() == QFileInfo(target).dir());
    file.commit();
    QCOMPARE(readFile(target), QByteArray("row\r\n"));
    // Comparing the whole list also shows that the temporary name is gone once commit() returns,
    // while the object is still alive.
    QCOMPARE(entries(), QStringList {u"export_person_07477.txt"_s});
}

void TestAtomicFile::droppedLeavesTheOlderFile()
{
    const QString target = m_dir.filePath(u"list.xls"_s);
    writeFile(target, "last month");
    {
        // The inner block ends without commit(), so the destructor has already run when the checks
        // below look at the folder.
        Files::AtomicFile file(target);
        file.file().write("half a file");
    }
    QCOMPARE(readFile(target), QByteArray("last month"));
    QCOMPARE(entries(), QStringList {u"list.xls"_s});
}

void TestAtomicFile::linkAtTargetIsReplacedNotFollowed()
{
    const QString victim = m_dir.filePath(u"victim.txt"_s);
    writeFile(victim, "someone else's file");
    const QString target = m_dir.filePath(u"export_person_07477.txt"_s);
    if (!makeSymbolicLink(victim, target))
        QSKIP("this account may not make symbolic links (Windows without the privilege or developer mode)");
    Files::AtomicFile file(target);
    file.file().write("export");
    file.commit();
    // Writing through the link would have changed this file, and the link check below would not
    // notice that by itself.
    QCOMPARE(readFile(victim), QByteArray("someone else's file"));
    // Asks about the name itself, as reading the target would follow a link and could not tell the
    // two apart.
    QVERIFY(!QFileInfo(target).isSymLink());
    QCOMPARE(readFile(target), QByteArray("export"));
}

void TestAtomicFile::newFileTakesTheUserMask_data()
{
    QTest::addColumn<int>("mask");
    // The expected mode is 0666 with the mask's bits cleared: mask 022 gives 0644, 077 gives 0600
    // and 002 gives 0664.
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void TestAtomicFile::newFileTakesTheUserMask()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no file-creation mask: a new file takes its folder's rights (readOnlyTargetIsReplaced)");
#else
    QFETCH(int, mask);
    QFETCH(int, mode);
    // The mask belongs to the whole process. It is put back before the comparison because a
    // failing QCOMPARE returns at once and would leave later tests running under this mask.
    const mode_t before = ::umask(mode_t(mask));
    const QString target = m_dir.filePath(u"book.xlsx"_s);
    {
        Files::AtomicFile file(target);
        file.file().write("x");
        file.commit();
    }
    ::umask(before);
    QCOMPARE(int(fileMode(target)), mode);
#endif
}

void TestAtomicFile::replacedTargetStillTakesTheUserMask_data()
{
    // "before" says what stands at the target, a file or a link, and "beforeMode" its permissions.
    // The expected mode follows from the mask alone: an old 0640 under mask 022 still ends as
    // 0644.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("beforeMode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("file 0640, mask 022") << u"file"_s << 0640 << 022 << 0644;
    QTest::newRow("file 0666, mask 077") << u"file"_s << 0666 << 077 << 0600;
    // The old file has no write bit for anyone, yet the new one gets 0666 less 002, which is 0664.
    QTest::newRow("file 0400, mask 002") << u"file"_s << 0400 << 002 << 0664;
    // Execute bits of the old file are not carried over either.
    QTest::newRow("file 0755, mask 022") << u"file"_s << 0755 << 022 << 0644;
    QTest::newRow("link to a 0644 file, mask 077") << u"link"_s << 0644 << 077 << 0600;
}

void TestAtomicFile::replacedTargetStillTakesTheUserMask()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no file-creation mask: a new file takes its folder's rights (readOnlyTargetIsReplaced)");
#else
    QFETCH(QString, before);
    QFETCH(int, beforeMode);
    QFETCH(int, mask);
    QFETCH(int, mode);
    const QString target = m_dir.filePath(u"book.xls"_s);
    // In the link row the old content lives in another file and the target only points to it;
    // otherwise both names are the same path.
    const QString existing = before == u"link"_s ? m_dir.filePath(u"elsewhere.xls"_s) : target;
    writeFile(existing, "old");
    // The mode is set after writing, because chmod is not filtered by the mask and a file already
    // at 0400 could refuse the write.
    QCOMPARE(::chmod(QFile::encodeName(existing).constData(), mode_t(beforeMode)), 0);
    if (before == u"link"_s)
        QVERIFY(QFile::link(existing, target));

    const mode_t saved = ::umask(mode_t(mask));
    {
        Files::AtomicFile file(target);
        file.file().write("new");
        file.commit();
    }
    ::umask(saved);
    QCOMPARE(readFile(target), QByteArray("new"));
    QCOMPARE(int(fileMode(target)), mode);
    // In the link row the file pointed to must keep its 0644, while the new file at the link's
    // name gets 0600.
    QCOMPARE(int(fileMode(existing)), existing == target ? mode : beforeMode);
#endif
}

void TestAtomicFile::givenPermissionsStandWhateverWasThere_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("beforeMode");
    // The mode 0 is a filler: with nothing at the target, chmod is not called.
    QTest::newRow("nothing") << u"nothing"_s << 0;
    QTest::newRow("file 0644") << u"file"_s << 0644;
    QTest::newRow("file 0666") << u"file"_s << 0666;
    QTest::newRow("link to a 0644 file") << u"link"_s << 0644;
}

// A file holding a password is made owner-only: neither the user's mask nor what stood at its name
// opens it to others.
void TestAtomicFile::givenPermissionsStandWhateverWasThere()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows keeps only whether a file is read-only");
#else
    QFETCH(QString, before);
    QFETCH(int, beforeMode);
    const QString target = m_dir.filePath(u"SIGHTARA-WIN32.ini"_s);
    const QString existing = before == u"link"_s ? m_dir.filePath(u"elsewhere.ini"_s) : target;
    if (before != u"nothing"_s) {
        writeFile(existing, "old");
        QCOMPARE(::chmod(QFile::encodeName(existing).constData(), mode_t(beforeMode)), 0);
    }
    if (before == u"link"_s)
        QVERIFY(QFile::link(existing, target));

    // An empty mask takes no bits away, so the 0600 expected below can come only from the
    // permissions passed to the constructor.
    const mode_t saved = ::umask(0);
    {
        Files::AtomicFile file(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.file().write("new");
        file.commit();
    }
    ::umask(saved);
    QCOMPARE(readFile(target), QByteArray("new"));
    QCOMPARE(int(fileMode(target)), 0600);
    if (before == u"link"_s) {
        // The old content must survive behind the link, or the new text would have landed in a
        // file with wider permissions.
        QCOMPARE(readFile(existing), QByteArray("old"));
        QCOMPARE(int(fileMode(existing)), beforeMode);
    }
#endif
}

void TestAtomicFile::missingFolderIsRefused()
{
    // No write or commit is made, so the refusal has to come from the constructor.
    QVERIFY_THROWS_EXCEPTION(AppError, Files::AtomicFile(m_dir.filePath(u"missing/export.txt"_s)));
    QCOMPARE(entries(), QStringList());
}

void TestAtomicFile::readOnlyTargetIsReplaced()
{
    // Last month's export made read-only by someone: the new one still takes its place, and it is
    // an ordinary writable file (on Windows a read-only file would refuse the replacing move).
    const QString target = m_dir.filePath(u"book.xls"_s);
    writeFile(target, "old");
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    {
        Files::AtomicFile file(target);
        file.file().write("new");
        file.commit();
    }
    QCOMPARE(readFile(target), QByteArray("new"));
    QVERIFY(QFileInfo(target).isWritable());
    QCOMPARE(entries(), QStringList {u"book.xls"_s});
}

void TestAtomicFile::targetHeldOpenKeepsTheOldFile()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows keeps an open file from being replaced (Excel holding the workbook)");
#else
    const QString target = m_dir.filePath(u"book.xlsx"_s);
    writeFile(target, "last month");
    // Excel holds an open workbook this way: others may read it, not write or delete it.
    const HANDLE held = CreateFileW(QDir::toNativeSeparators(target).toStdWString().c_str(),
        GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    QString message;
    // If commit() went through, message would stay empty and the checks below would fail. On a
    // throw, the AtomicFile is destroyed before the handler runs, so its temporary file should be
    // gone by the time the folder is listed.
    try {
        Files::AtomicFile file(target);
        file.file().write("this month");
        file.commit();
    } catch (const AppError &error) {
        message = error.message();
    }
    // Closed before the checks, since a failing one returns early and an open handle would keep
    // cleanup() from deleting the file.
    CloseHandle(held);
    QVERIFY2(message.contains(u"open in another program"_s), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
    QCOMPARE(readFile(target), QByteArray("last month"));
    QCOMPARE(entries(), QStringList {u"book.xlsx"_s});
#endif
}

void TestAtomicFile::copyReplacesAnOlderFile()
{
    const QString source = m_dir.filePath(u"manual.pdf"_s);
    // 3,145,745 bytes: the odd 17 at the end leaves a short last piece for a copy made in
    // power-of-two blocks.
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    writeFile(source, bytes);
    QVERIFY(QDir(m_dir.path()).mkpath(u"usb"_s));
    const QString target = m_dir.filePath(u"usb/manual.pdf"_s);
    writeFile(target, "an older copy");
    Files::copyFile(source, target);
    QCOMPARE(readFile(target), bytes);
    // Lists the subfolder directly, because entries() sees only the top folder.
    QCOMPARE(QDir(m_dir.filePath(u"usb"_s)).entryList(QDir::Files | QDir::Hidden), QStringList {u"manual.pdf"_s});
}

void TestAtomicFile::copyOfAMissingFileLeavesTheTarget()
{
    const QString target = m_dir.filePath(u"copy.pdf"_s);
    writeFile(target, "kept");
    QVERIFY_THROWS_EXCEPTION(AppError, Files::copyFile(m_dir.filePath(u"missing.pdf"_s), target));
    QCOMPARE(readFile(target), QByteArray("kept"));
    QCOMPARE(entries(), QStringList {u"copy.pdf"_s});
    // Into a folder that is not there: refused, nothing written.
    QVERIFY_THROWS_EXCEPTION(AppError, Files::copyFile(target, m_dir.filePath(u"gone/copy.pdf"_s)));
    QCOMPARE(entries(), QStringList {u"copy.pdf"_s});
}

void TestAtomicFile::copyOntoItselfChangesNothing()
{
    const QString path = m_dir.filePath(u"form.xlsx"_s);
    writeFile(path, "the form");
    // A copy that emptied the target before reading the source would lose the content here.
    Files::copyFile(path, path);
    QCOMPARE(readFile(path), QByteArray("the form"));
    QCOMPARE(entries(), QStringList {u"form.xlsx"_s});
}

// Runs under QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
