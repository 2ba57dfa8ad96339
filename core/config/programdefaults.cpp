// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/programdefaults.h"

#include "core/config/programfiles.h"
#include "core/db/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

// Turns the shipped INI file into a ProgramDefaults value. The overload without arguments asks
// ProgramFiles for the folder, which in turn looks for fileName() to find it, and the overload
// with a folder does the reading. Texts are taken as found, while a number replaces its member
// default only when it parses and lies in range.
QString ProgramDefaults::fileName()
{
    return u"ocumara-defaults.ini"_s;
}

QString ProgramDefaults::releaseCopy()
{
    return u":/config/ocumara-defaults.ini"_s;
}

ProgramDefaults ProgramDefaults::load()
{
    // An installed copy reads the deployment's own file in place of the one the package ships,
    // when there is one; what it lacks comes from this release.
    return load(ProgramFiles::folder(), ProgramFiles::deploymentFolder());
}

ProgramDefaults ProgramDefaults::load(const QString &dir, const QString &deploymentDir)
{
    if (!deploymentDir.isEmpty() && QFileInfo {QDir {deploymentDir}.filePath(fileName())}.isFile())
        return load(deploymentDir);
    return load(dir);
}

ProgramDefaults ProgramDefaults::load(const QString &dir)
{
    // QSettings writes only what is set, and nothing is set here, so the shipped file stays as it is.
    const QString path = QDir {dir}.filePath(fileName());
    const QSettings file {path, QSettings::IniFormat};
    // A deployment's own file, kept through upgrades, may come from a release that did not have a
    // key yet: such a key reads as this release ships it (its copy compiled into the program). A key
    // the file holds, even empty, is the deployment's choice.
    const bool present = QFileInfo {path}.isFile();
    const QSettings release {releaseCopy(), QSettings::IniFormat};
    const auto text
        = [&](const QString &key) { return (present && !file.contains(key) ? release : file).value(key).toString(); };

    ProgramDefaults d;
    d.webSite = text(u"Program/WebSite"_s);
    d.authorCredit = text(u"Program/AuthorCredit"_s);
    d.initialConnectionPassword = text(u"Connection/InitialConnectionPassword"_s);
    bool isNumber = false;
    const int timeout = text(u"Connection/ReadTimeout"_s).trimmed().toInt(&isNumber);
    if (isNumber && timeout >= 0)
        d.readTimeout = timeout;
    bool isSize = false;
    const qint64 held = text(u"Connection/MaxHeldMB"_s).trimmed().toLongLong(&isSize);
    if (isSize && held > 0 && held <= 1024 * 1024)
        d.maxHeldMB = held;
    // Read as it stands: QSettings takes a backslash for an escape, so a Windows path such as
    // C:\certs\ca.pem would lose its separators.
    const QString serverCa = Db::IniFile {QDir {dir}.filePath(fileName())}.readString(u"Connection"_s, u"ServerCA"_s);
    if (!serverCa.isEmpty())
        d.serverCa = QDir::cleanPath(QDir {dir}.absoluteFilePath(serverCa));
    d.requireTls = text(u"Connection/RequireTLS"_s).trimmed() == u"1"_s;
    d.compression = Db::linkCompressionFrom(text(u"Connection/Compress"_s));
    d.facebookPage = text(u"Contact/Facebook"_s);
    d.lineContact = text(u"Contact/Line"_s);
    d.updateVersionText = text(u"Update/VersionText"_s);
    d.updateSetup = text(u"Update/Setup"_s);
    d.remoteSupportDownload = text(u"Support/RemoteSupportDownload"_s);
    bool ok = false;
    const qint64 ceiling = text(u"SqlConsole/MaxResultMB"_s).toLongLong(&ok);
    if (ok && ceiling > 0 && ceiling <= 1024 * 1024)
        d.sqlConsoleMaxResultMB = ceiling;
    d.aboutTeam = text(u"About/Team"_s);
    d.aboutThanks = text(u"About/Thanks"_s);
    d.aboutDedication = text(u"About/Dedication"_s);
    d.aboutTesters = text(u"About/Testers"_s);
    return d;
}
