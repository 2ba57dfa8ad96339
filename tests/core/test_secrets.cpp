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
    QString secret = QString::fromUtf8("รหัส-1234"); // on the heap, as a password read from a file or typed
    const QString copy = secret;                       // shares the same characters
    const QChar *where = copy.constData();
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(copy.constData(), where);
    QCOMPARE(copy, QString(9, QChar(0)));
}

void TestSecrets::wipeBytes()
{
    QByteArray secret("ocumara-test");
    const QByteArray copy = secret;
    Platform::wipeSecret(secret);
    QVERIFY(secret.isEmpty());
    QCOMPARE(copy, QByteArray(12, '\0'));

    // Constant text (a literal) is only let go of: it has nothing of its own to overwrite.
    QString literal = u"ocumara-test"_s;
    Platform::wipeSecret(literal);
    QVERIFY(literal.isEmpty());
    QCOMPARE(u"ocumara-test"_s, QString::fromLatin1("ocumara-test"));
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
