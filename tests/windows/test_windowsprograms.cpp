// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows programs carry for Windows itself: the application manifest Windows reads when a
// program starts, and the mark a running program holds, which stops the installer.
#include "core/platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <windows.h>

using namespace Qt::StringLiterals;

namespace {

// The manifest resource Windows reads at process start (RT_MANIFEST, resource 1) of the program at
// path, or empty bytes when it has none.
QByteArray manifestOf(const QString &path)
{
    const HMODULE module = LoadLibraryExW(QDir::toNativeSeparators(path).toStdWString().c_str(), nullptr,
        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    QByteArray bytes;
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        if (const HGLOBAL loaded = LoadResource(module, found))
            bytes
                = QByteArray(static_cast<const char *>(LockResource(loaded)), qsizetype(SizeofResource(module, found)));
    }
    FreeLibrary(module);
    return bytes;
}

// Each element of the manifest as "namespace|name", with its text or the attributes it is asked for.
struct Entry
{
    QString text;
    QXmlStreamAttributes attributes;
};

QMultiHash<QString, Entry> entries(const QByteArray &manifest)
{
    QList<std::pair<QString, Entry>> found;
    QList<qsizetype> open;
    QXmlStreamReader xml(manifest);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            open.append(found.size());
            found.append({xml.namespaceUri().toString() + u'|' + xml.name().toString(),
                Entry {.text = {}, .attributes = xml.attributes()}});
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                found[open.last()].second.text += xml.text().trimmed();
            break;
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        default:
            break;
        }
    }
    QMultiHash<QString, Entry> byName;
    if (!xml.hasError()) {
        for (const auto &[key, entry] : found)
            byName.insert(key, entry);
    }
    return byName;
}

bool runningMarkExists()
{
    const HANDLE mark = OpenMutexW(SYNCHRONIZE, FALSE, reinterpret_cast<const wchar_t *>(Platform::RunningMarkName));
    if (!mark)
        return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(mark);
    return true;
}

const QString Settings2016 = u"http://schemas.microsoft.com/SMI/2016/WindowsSettings"_s;
const QString Asm3 = u"urn:schemas-microsoft-com:asm.v3"_s;

} // namespace

class TestWindowsPrograms : public QObject
{
    Q_OBJECT

private slots:
    void manifest_data();
    void manifest();
    void runningProgramStopsTheInstaller();
};

void TestWindowsPrograms::manifest_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("ocumara") << QStringLiteral(OCUMARA_PROGRAM_BINARY);
    QTest::newRow("ocumara-export") << QStringLiteral(OCUMARA_EXPORT_BINARY);
    QTest::newRow("ocumara-report") << QStringLiteral(OCUMARA_REPORT_BINARY);
}

void TestWindowsPrograms::manifest()
{
    QFETCH(QString, program);
    const QByteArray manifest = manifestOf(program);
    QVERIFY2(!manifest.isEmpty(), "no manifest resource");
    const QMultiHash<QString, Entry> found = entries(manifest);
    QVERIFY2(!found.isEmpty(), manifest.constData());

    // Made for Windows 10 and 11 (one entry for both).
    const QList<Entry> supported = found.values(u"urn:schemas-microsoft-com:compatibility.v1|supportedOS"_s);
    QCOMPARE(supported.size(), 1);
    QCOMPARE(supported[0].attributes.value(u"Id"_s).toString(), u"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"_s);
    // Paths past 260 characters.
    QCOMPARE(found.value(Settings2016 + u"|longPathAware"_s).text, u"true"_s);
    // Per-monitor DPI awareness, version 2, as Qt sets it, and its older form for older readers.
    QCOMPARE(found.value(Settings2016 + u"|dpiAwareness"_s).text, u"PerMonitorV2"_s);
    QCOMPARE(found.value(u"http://schemas.microsoft.com/SMI/2005/WindowsSettings|dpiAware"_s).text, u"true/pm"_s);
    // No elevation.
    QCOMPARE(found.value(Asm3 + u"|requestedExecutionLevel"_s).attributes.value(u"level"_s).toString(), u"asInvoker"_s);
    // Windows' own common controls, version 6.
    bool commonControls = false;
    for (const Entry &identity : found.values(u"urn:schemas-microsoft-com:asm.v1|assemblyIdentity"_s)) {
        if (identity.attributes.value(u"name"_s) == u"Microsoft.Windows.Common-Controls"_s)
            commonControls = identity.attributes.value(u"version"_s) == u"6.0.0.0"_s;
    }
    QVERIFY(commonControls);
    // The program's own identity names it and its version.
    bool ownIdentity = false;
    for (const Entry &identity : found.values(u"urn:schemas-microsoft-com:asm.v1|assemblyIdentity"_s)) {
        if (identity.attributes.value(u"name"_s) == QString(u"Ocumara."_s + QFileInfo(program).completeBaseName()))
            ownIdentity = identity.attributes.value(u"version"_s) == QStringLiteral(OCUMARA_VERSION);
    }
    QVERIFY(ownIdentity);
}

void TestWindowsPrograms::runningProgramStopsTheInstaller()
{
    const QString setup = QStringLiteral(OCUMARA_SETUP);
    if (!QFileInfo::exists(setup))
        QSKIP("no installer built (scripts/windows-build makes it)");
    QVERIFY2(!runningMarkExists(), "a copy of the program already runs");
    if (Platform::runningUnderWine()) {
        // Debian's Wine passes for Windows 7, which the installer refuses before it looks for a
        // running copy: this installer is told it runs on Windows 10 (a Wine setting per program).
        const std::wstring key
            = QString(u"Software\\Wine\\AppDefaults\\"_s + QFileInfo(setup).fileName()).toStdWString();
        QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Version", REG_SZ, L"win10", sizeof L"win10"),
            LSTATUS(ERROR_SUCCESS));
    }
    const QString log = QDir(qEnvironmentVariable("TEMP")).filePath(u"ocumara-setup.log"_s);
    const auto logText = [&log]() -> QString {
        QFile written(log);
        if (!written.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = written.readAll();
        if (!bytes.startsWith("\xff\xfe"))
            return u"(no byte-order mark) "_s + QString::fromLatin1(bytes);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    };
    // NSIS reads "/D=" and "_?=" to the end of the command line, unquoted.
    QTemporaryDir temporary;
    const QString target = QDir::toNativeSeparators(temporary.filePath(u"Ocumara"_s));
    const auto run = [](const QString &program, const QString &arguments) {
        QProcess process;
        process.setProgram(program);
        process.setNativeArguments(arguments);
        process.start();
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                                               : -1;
    };
    const QString uninstaller = target + u"\\uninstall.exe"_s;
    // The uninstaller runs in place ("_?="), so that its exit code is its own.
    const QString uninstallInPlace = u"/S _?="_s + target;
    QCOMPARE(run(setup, u"/S /D="_s + target), 0);
    QVERIFY(QFileInfo::exists(uninstaller));
    const auto removeInstalled = qScopeGuard([&] { run(uninstaller, uninstallInPlace); });

    // The main program, on the offscreen platform, runs until it is ended.
    QProcess program;
    program.start(QStringLiteral(OCUMARA_PROGRAM_BINARY), {});
    QVERIFY(program.waitForStarted());
    const auto end = qScopeGuard([&program] {
        program.kill();
        program.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(runningMarkExists(), 60000);

    // A silent install and a silent removal then stop at once, say why in the log and change nothing.
    const QString exe = target + u"\\ocumara.exe"_s;
    const QDateTime installed = QFileInfo(exe).lastModified();
    QFile::remove(log);
    QCOMPARE(run(setup, u"/S /D="_s + target), 3);
    QVERIFY2(logText().contains(u"Ocumara is running on this PC"_s), qPrintable(logText()));
    QCOMPARE(QFileInfo(exe).lastModified(), installed);
    QFile::remove(log);
    QCOMPARE(run(uninstaller, uninstallInPlace), 3);
    QVERIFY2(logText().contains(u"Ocumara is running on this PC"_s), qPrintable(logText()));
    QVERIFY(QFileInfo::exists(exe));

    // Once it has ended, the removal goes ahead.
    program.kill();
    QVERIFY(program.waitForFinished());
    QTRY_VERIFY(!runningMarkExists());
    QCOMPARE(run(uninstaller, uninstallInPlace), 0);
    QVERIFY(!QFileInfo::exists(exe));
    QFile::remove(log);
}

QTEST_GUILESS_MAIN(TestWindowsPrograms)
#include "test_windowsprograms.moc"
