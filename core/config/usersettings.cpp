// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/config/usersettings.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// Keeps one user's settings as key and value pairs in an INI file. The code holds no copy of its
// own: getters and setters open the file anew through openFile(), so a getter sees what an earlier
// setter synced. Folders are stored with forward slashes and tested for existence only when read.
// That lets the folder getters fall back along a chain, from the delivery folder or the last save
// folder to the export folder and then to the platform's folder.
const QString ExportFolderKey = u"Folders/Export"_s;
const QString SaveFolderKey = u"Folders/LastSave"_s;
const QString DeliveryFolderKey = u"Folders/Delivery"_s;
const QString BuddhistEraKey = u"Dates/BuddhistEra"_s;
const QString RibbonCollapsedKey = u"Window/RibbonCollapsed"_s;
const QString LinkRateGroup = u"LinkRate"_s;

// An INI file at an explicit path: QSettings' own user scope would use the registry on Windows.
QSettings openFile()
{
    return QSettings {UserSettings::filePath(), QSettings::IniFormat};
}

// A missing key, an empty value, a deleted folder and a path that is now a plain file all give
// empty text, which callers take as the sign to fall back. The stored value is left alone, so a
// folder that comes back counts again.
QString existingFolder(const QString &key)
{
    const QString folder = openFile().value(key).toString();
    if (folder.isEmpty() || !QFileInfo {folder}.isDir())
        return {};
    return folder;
}

void remember(const QString &key, const QVariant &value)
{
    QSettings file = openFile();
    file.setValue(key, value);
    file.sync();
}

} // namespace

namespace UserSettings {

QString filePath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#ifdef Q_OS_WIN
    // GenericConfigLocation is the local application data folder on Windows; a user's settings
    // follow them in the roaming one.
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty())
        base = QDir::fromNativeSeparators(roaming);
#endif
    // An empty base would put the file under "/Ocumara" at the root of the file system.
    if (base.isEmpty())
        base = QDir::homePath();
    return base + u"/Ocumara/ocumara-user.ini"_s;
}

QString exportFolder()
{
    const QString folder = existingFolder(ExportFolderKey);
    return folder.isEmpty() ? Platform::userFilesFolder() : folder;
}

void setExportFolder(const QString &folder)
{
    // Empty text is ignored, so it cannot wipe out the folder remembered before.
    if (!folder.isEmpty())
        remember(ExportFolderKey, QDir::fromNativeSeparators(folder));
}

QString deliveryFolder()
{
    const QString folder = existingFolder(DeliveryFolderKey);
    return folder.isEmpty() ? exportFolder() : folder;
}

void setDeliveryFolder(const QString &folder)
{
    if (!folder.isEmpty())
        remember(DeliveryFolderKey, QDir::fromNativeSeparators(folder));
}

QString lastSaveFolder()
{
    return existingFolder(SaveFolderKey);
}

void setLastSaveFolder(const QString &folder)
{
    if (!folder.isEmpty())
        remember(SaveFolderKey, QDir::fromNativeSeparators(folder));
}

QString saveDialogFolder(const QString &exportFolderBox)
{
    // The folder text exports write to, as the box's text names it.
    const QFileInfo box {QDir::fromNativeSeparators(exportFolderBox)};
    // A relative text is resolved against the current directory, so the dialog gets a full path.
    if (!exportFolderBox.isEmpty() && box.isDir())
        return box.absoluteFilePath();
    const QString saved = lastSaveFolder();
    return saved.isEmpty() ? exportFolder() : saved;
}

bool buddhistEraDates()
{
    return openFile().value(BuddhistEraKey, true).toBool();
}

void setBuddhistEraDates(bool buddhistEra)
{
    remember(BuddhistEraKey, buddhistEra);
}

bool ribbonCollapsed()
{
    return openFile().value(RibbonCollapsedKey, true).toBool();
}

void setRibbonCollapsed(bool collapsed)
{
    remember(RibbonCollapsedKey, collapsed);
}

std::optional<LinkRate> linkRate(const QString &server)
{
    QSettings file = openFile();
    file.beginGroup(LinkRateGroup);
    // "81.0 2027-01-05T01:23:45Z": Mbit/s and when, in UTC
    const QStringList parts = file.value(server).toString().split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const double mbit = parts.value(0).toDouble(&isNumber);
    const QDateTime measured = QDateTime::fromString(parts.value(1), Qt::ISODate);
    // parts.value() gives empty text past the end of the list, so a missing key or half a value
    // ends here without an index check. The form !(mbit > 0) also refuses NaN, which mbit <= 0
    // would let through.
    if (!isNumber || !(mbit > 0) || !measured.isValid())
        return std::nullopt;
    return LinkRate {.mbit = mbit, .measured = measured};
}

void setLinkRate(const QString &server, double mbit)
{
    QSettings file = openFile();
    file.beginGroup(LinkRateGroup);
    // The shape linkRate() splits at the space: 81.04 is stored as "81.0", then the UTC time. A
    // rate that rounds to "0.0" reads back as none.
    const QString value = QString::number(mbit, 'f', 1) + u' ' + QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    file.setValue(server, value);
    file.endGroup();
    file.sync();
}

} // namespace UserSettings
