// SPDX-License-Identifier: GPL-3.0-or-later
// The path the Windows file calls are handed: as given while short enough for them, in the
// extended-length form when not (exports deep in a share, the settings file, reports).
#include "core/platform/platform.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A folder name that makes a path long: 60 characters, Thai ones among them.
const QString Step = u"รายงานสายตานักเรียน-"_s + QString(40, u'x');

QString deep(const QString &root, int steps)
{
    QString path = root;
    for (int i = 0; i < steps; ++i)
        path += Step + u'\\';
    return path + u"export_eye_va_12345.txt"_s;
}

} // namespace

class TestWindowsPath : public QObject
{
    Q_OBJECT

private slots:
    void apiPath_data();
    void apiPath();
};

void TestWindowsPath::apiPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("short, as Qt writes it")
        << u"C:/Users/staff/Documents/a.txt"_s << u"C:\\Users\\staff\\Documents\\a.txt"_s;
    QTest::newRow("short share") << u"//server/share/a.txt"_s << u"\\\\server\\share\\a.txt"_s;
    // 3 + 254 + 2 characters: one short of the limit.
    const QString justShort = u"C:\\"_s + QString(Platform::MaxPlainPathLength - 6, u'a') + u".x"_s;
    QTest::newRow("one short of the limit") << justShort << justShort;
    const QString atLimit = justShort + u'x';
    QTest::newRow("at the limit") << atLimit << u"\\\\?\\"_s + atLimit;
    QTest::newRow("long, as Qt writes it")
        << QString(deep(u"D:\\"_s, 5)).replace(u'\\', u'/') << u"\\\\?\\"_s + deep(u"D:\\"_s, 5);
    QTest::newRow("long share") << deep(u"\\\\pcu-server\\exports\\"_s, 5)
                                << u"\\\\?\\UNC\\pcu-server\\exports\\"_s + deep(QString(), 5);
    // The extended-length form takes names literally: steps are resolved first.
    QTest::newRow("long with . and ..") << u"C:\\a\\.\\b\\..\\"_s + deep(QString(), 5)
                                        << u"\\\\?\\C:\\a\\"_s + deep(QString(), 5);
    QTest::newRow("long with doubled separators")
        << u"C:\\a\\\\"_s + deep(QString(), 5) << u"\\\\?\\C:\\a\\"_s + deep(QString(), 5);
    QTest::newRow(".. never above the drive")
        << u"C:\\..\\..\\"_s + deep(QString(), 5) << u"\\\\?\\C:\\"_s + deep(QString(), 5);
    QTest::newRow(".. never above the share")
        << u"\\\\srv\\share\\..\\"_s + deep(QString(), 5) << u"\\\\?\\UNC\\srv\\share\\"_s + deep(QString(), 5);
    const QString extended = u"\\\\?\\C:\\"_s + deep(QString(), 5);
    QTest::newRow("already extended") << extended << extended;
    QTest::newRow("device path") << u"\\\\.\\PhysicalDrive0"_s << u"\\\\.\\PhysicalDrive0"_s;
}

void TestWindowsPath::apiPath()
{
    QFETCH(QString, path);
    QTEST(Platform::windowsApiPath(path), "expected");
}

QTEST_GUILESS_MAIN(TestWindowsPath)
#include "test_windowspath.moc"
