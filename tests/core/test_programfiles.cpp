// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its own files: beside it in a build tree (and on Windows), in the data
// folder when installed, told apart by where the defaults file lies.
#include "core/config/programdefaults.h"
#include "core/config/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestProgramFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installedLayout();
    void buildTree();
    void besideWinsOverInstalled();
    void nothingFound();
    void folderFollowsTheProgram();
    void chosenFolder();
    void keptFileTakesTheReleaseValuesItLacks_data();
    void keptFileTakesTheReleaseValuesItLacks();
    void releaseCopyIsTheShippedFile();

private:
    void writeDefaults(const QString &dir);
    QString programDir() const { return m_root->filePath(u"usr/bin"_s); }
    QString dataDir() const { return QDir::cleanPath(programDir() + u'/' + ProgramFiles::installedDataFolder()); }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestProgramFiles::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir {m_root->path()}.mkpath(u"usr/bin"_s));
}

void TestProgramFiles::writeDefaults(const QString &dir)
{
    QVERIFY(QDir {}.mkpath(dir));
    QFile file {QDir {dir}.filePath(ProgramDefaults::fileName())};
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Program]\nWebSite=https://installed.example/\n");
}

void TestProgramFiles::installedLayout()
{
#ifdef Q_OS_WIN
    // On Windows the files are installed beside the programs: a share/ocumara next to them is
    // not theirs.
    QCOMPARE(ProgramFiles::installedDataFolder(), QString());
    writeDefaults(dataDir());
    QCOMPARE(ProgramFiles::folderFor(programDir()), programDir());
    return;
#endif
    // The install rules put the programs in bin and their files in share/ocumara of one prefix.
    QCOMPARE(ProgramFiles::installedDataFolder(), u"../share/ocumara"_s);
    writeDefaults(dataDir());
    QVERIFY(QFile::exists(m_root->filePath(u"usr/share/ocumara/ocumara-defaults.ini"_s)));
    QCOMPARE(ProgramFiles::folderFor(programDir()), m_root->filePath(u"usr/share/ocumara"_s));
    QCOMPARE(ProgramDefaults::load(ProgramFiles::folderFor(programDir())).webSite, u"https://installed.example/"_s);

    // A deployment's own file lies in the prefix's etc/ocumara (/etc/ocumara for /usr), which the
    // package does not own; without one the shipped file is read.
    QVERIFY(ProgramFiles::installedDeploymentFolder().endsWith(u"etc/ocumara"_s));
    const QString deployment = QDir::cleanPath(programDir() + u'/' + ProgramFiles::installedDeploymentFolder());
    QCOMPARE(ProgramFiles::deploymentFolderFor(programDir()), deployment);
    const auto installed = [this] {
        return ProgramDefaults::load(
            ProgramFiles::folderFor(programDir()), ProgramFiles::deploymentFolderFor(programDir()));
    };
    QCOMPARE(installed().webSite, u"https://installed.example/"_s);
    // With one, it is read instead, and what it lacks is this release's.
    QVERIFY(QDir {}.mkpath(deployment));
    QFile own {QDir {deployment}.filePath(ProgramDefaults::fileName())};
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("[Update]\nSetup=http://10.0.0.5/SETUP-SIGHTARA.exe\n");
    own.close();
    const ProgramDefaults release = ProgramDefaults::load(QStringLiteral(OCUMARA_SOURCE_DIR "/app"));
    QCOMPARE(installed().updateSetup, u"http://10.0.0.5/SETUP-SIGHTARA.exe"_s);
    QCOMPARE(installed().webSite, release.webSite);
    QCOMPARE(installed().updateVersionText, release.updateVersionText);
}

void TestProgramFiles::buildTree()
{
    writeDefaults(programDir());
    QCOMPARE(ProgramFiles::folderFor(programDir()), programDir());
    // A build tree (or a copied folder) keeps its file beside the program and reads no other.
    QCOMPARE(ProgramFiles::deploymentFolderFor(programDir()), QString());
}

void TestProgramFiles::besideWinsOverInstalled()
{
    // A copy run from its own folder never reads the files of a copy installed next to it.
    writeDefaults(programDir());
    writeDefaults(dataDir());
    QCOMPARE(ProgramFiles::folderFor(programDir()), programDir());
}

void TestProgramFiles::nothingFound()
{
    // What is missing is then named beside the program, as a build tree would have it.
    QCOMPARE(ProgramFiles::folderFor(programDir()), programDir());
    // A data folder without the defaults file is not taken for an installed one.
    QVERIFY(QDir {}.mkpath(dataDir() + u"/help"_s));
    QCOMPARE(ProgramFiles::folderFor(programDir() + u'/'), programDir());
}

void TestProgramFiles::folderFollowsTheProgram()
{
    QCOMPARE(ProgramFiles::folder(), ProgramFiles::folderFor(QCoreApplication::applicationDirPath()));
    QCOMPARE(ProgramFiles::path(u"help/qry_hosxp.txt"_s), ProgramFiles::folder() + u"/help/qry_hosxp.txt"_s);
}

void TestProgramFiles::chosenFolder()
{
    ProgramFiles::setFolder(m_root->path() + u"/elsewhere/"_s);
    QCOMPARE(ProgramFiles::folder(), m_root->path() + u"/elsewhere"_s);
    ProgramFiles::setFolder({});
    QCOMPARE(ProgramFiles::folder(), ProgramFiles::folderFor(QCoreApplication::applicationDirPath()));
}

void TestProgramFiles::keptFileTakesTheReleaseValuesItLacks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("an address of the unit's own") << u"Update/Setup"_s << u"http://10.0.0.5/setup.exe"_s;
    QTest::newRow("a number") << u"Connection/ReadTimeout"_s << u"120"_s;
    QTest::newRow("a choice") << u"Connection/Compress"_s << u"off"_s;
    QTest::newRow("a key left empty on purpose") << u"Support/RemoteSupportDownload"_s << QString();
    QTest::newRow("a section the release does not know") << u"Unit/Note"_s << u"kept"_s;
}

void TestProgramFiles::keptFileTakesTheReleaseValuesItLacks()
{
    // A deployment's file kept through an upgrade holds only what it held then: every other key,
    // also one added by a later release, reads as this release ships it.
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString kept = m_root->filePath(u"kept"_s);
    QVERIFY(QDir {}.mkpath(kept));
    {
        QSettings file {QDir {kept}.filePath(ProgramDefaults::fileName()), QSettings::IniFormat};
        file.setValue(key, value);
    }
    // The same change made to the whole shipped file.
    const QString whole = m_root->filePath(u"whole"_s);
    QVERIFY(QDir {}.mkpath(whole));
    const QString wholeFile = QDir {whole}.filePath(ProgramDefaults::fileName());
    QVERIFY(QFile::copy(QStringLiteral(OCUMARA_SOURCE_DIR "/app/ocumara-defaults.ini"), wholeFile));
    QVERIFY(QFile::setPermissions(wholeFile, QFile::ReadOwner | QFile::WriteOwner));
    {
        QSettings file {wholeFile, QSettings::IniFormat};
        file.setValue(key, value);
    }
    const ProgramDefaults loaded = ProgramDefaults::load(kept);
    QVERIFY(loaded == ProgramDefaults::load(whole));
    QVERIFY(
        !(loaded == ProgramDefaults::load(QStringLiteral(OCUMARA_SOURCE_DIR "/app"))) || key.startsWith(u"Unit/"_s));
}

void TestProgramFiles::releaseCopyIsTheShippedFile()
{
    QFile shipped {QStringLiteral(OCUMARA_SOURCE_DIR "/app/ocumara-defaults.ini")};
    QFile compiled {ProgramDefaults::releaseCopy()};
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    QCOMPARE(compiled.readAll(), shipped.readAll());
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "test_programfiles.moc"
