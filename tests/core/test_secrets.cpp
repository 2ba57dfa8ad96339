// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords in memory: overwritten where they lie, and kept out of core files.
#include "core/platform/platform.h"

#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void wipeOverwritesSharedCopies();
    void wipeLiteral();
    void wipeBytes();
    void processLeavesNoCoreFile();
};

void TestSecrets::wipeOverwritesSharedCopies()
{
    QString secret = QString::fromUtf8("รหัส-1234");
    const QString copy = secret; // shares the same characters
    const QChar *where = copy.constData();
    const qsizetype length = secret.size();
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(copy.constData(), where);
    QCOMPARE(copy, QString(length, QChar(0)));
}

// Text a literal made lies in read-only data: wiping it only empties the string.
void TestSecrets::wipeLiteral()
{
    QString secret = u"รหัส-1234"_s;
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QByteArray bytes = "1234"_ba;
    Platform::wipeSecret(bytes);
    QVERIFY(bytes.isEmpty());
}

void TestSecrets::wipeBytes()
{
    QByteArray secret("ocumara-test");
    const QByteArray copy = secret;
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(copy, QByteArray(12, '\0'));
}

void TestSecrets::processLeavesNoCoreFile()
{
    QVERIFY(Platform::keepOutOfCoreDumps());
#ifdef Q_OS_WIN
    // No crash box that keeps the process alive for a debugger, and a crash handler of the
    // program's own that ends the process before the system's error reporting writes it out.
    QVERIFY(GetErrorMode() & SEM_NOGPFAULTERRORBOX);
    const LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
    QVERIFY(installed != nullptr);
    SetUnhandledExceptionFilter(installed);
#else
    rlimit limit {};
    QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
    QCOMPARE(limit.rlim_cur, rlim_t(0));
    QCOMPARE(limit.rlim_max, rlim_t(0));
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
#endif
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "test_secrets.moc"
