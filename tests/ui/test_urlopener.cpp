// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's opener says whether the address could be opened: on Linux from xdg-open's own answer,
// which Qt does not wait for.
#include "widgets/urlopener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void saysWhetherTheAddressOpened_data();
    void saysWhetherTheAddressOpened();
};

void TestUrlOpener::saysWhetherTheAddressOpened_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<bool>("opened");

    QTest::newRow("a browser took it") << QByteArray("exit 0") << true;
    QTest::newRow("no program for the address") << QByteArray("exit 3") << false;
    QTest::newRow("the program failed") << QByteArray("exit 4") << false;
    // A browser kept in the foreground: xdg-open does not end while it runs.
    QTest::newRow("still running") << QByteArray("sleep 30") << true;
}

void TestUrlOpener::saysWhetherTheAddressOpened()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("the shell's own answer is taken on this system");
#else
    QFETCH(QByteArray, opener);
    QFETCH(bool, opened);
    QTemporaryDir bin;
    const QString asked = bin.filePath(u"asked"_s);
    QFile script(bin.filePath(u"xdg-open"_s));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(asked) + "'\n" + opener + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const QUrl url(u"http://update.example.org:8008/SETUP-SIGHTARA.exe"_s);
    const bool result = openWithDesktop(url);
    qputenv("PATH", path);
    QCOMPARE(result, opened);
    QFile told(asked);
    QVERIFY(told.open(QIODevice::ReadOnly));
    QCOMPARE(told.readAll(), url.toEncoded());
#endif
}

QTEST_MAIN(TestUrlOpener)
#include "test_urlopener.moc"
