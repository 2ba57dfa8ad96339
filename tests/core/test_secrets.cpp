// SPDX-License-Identifier: GPL-3.0-or-later
// Passwords in memory: overwritten where they lie, and kept out of core files.
#include "core/platform/platform.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void wipeOverwritesSharedCopies();
    void wipeBytes();
    void processLeavesNoCoreFile();
};

void TestSecrets::wipeOverwritesSharedCopies()
{
    QString secret = u"รหัส-1234"_s;
    const QString copy = secret; // shares the same characters
    const QChar *where = copy.constData();
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(copy.constData(), where);
    QCOMPARE(copy, QString(8, QChar(0)));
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
    rlimit limit {};
    QCOMPARE(::getrlimit(RLIMIT_CORE, &limit), 0);
    QCOMPARE(limit.rlim_cur, rlim_t(0));
    QCOMPARE(limit.rlim_max, rlim_t(0));
    QCOMPARE(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "test_secrets.moc"
