// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// What the program remembers for each user of a PC, apart from the shared settings file: the
/// folder exports last went to, the folder the month's delivery went to, the folder a file was last saved to, how dates
/// are shown and whether the main window's ribbon is collapsed. Kept in one INI file in the user's own configuration
/// folder (on Windows the roaming application data folder, never the registry); a missing or unreadable file gives the
/// defaults, and a value that cannot be written is simply not remembered.
namespace UserSettings {

/// The per-user INI file: "Ocumara/ocumara-user.ini" in the user's configuration folder
/// (XDG_CONFIG_HOME or ~/.config elsewhere, %APPDATA% on Windows).
QString filePath();

/// The folder a new window's export folder box starts at: the last folder the user exported to
/// when it still exists, else the user's documents folder on Windows and the home folder elsewhere
/// (Platform::userFilesFolder()). Native separators are not applied.
QString exportFolder();
/// Remembers the folder an export has just been written to.
void setExportFolder(const QString &folder);

/// The folder the month's delivery window starts at: the folder it last delivered into when that
/// still exists, else where a new export folder box starts (exportFolder()).
QString deliveryFolder();
/// Remembers the folder a month's delivery has just been written into.
void setDeliveryFolder(const QString &folder);

/// The folder the user last saved a file to through a save dialog, when it still exists; empty
/// text when there is none.
QString lastSaveFolder();
/// Remembers the folder of a file the user has just saved.
void setLastSaveFolder(const QString &folder);

/// The folder a save dialog opens in: the window's export folder box (exportFolderBox, its text as
/// typed; empty for a window without one) when it names a folder that exists, else the folder the
/// user last saved to, else where a new window's export folder box starts (exportFolder()). Never
/// the program's own folder, where a dialog given no folder would open.
QString saveDialogFolder(const QString &exportFolderBox = {});

/// Whether dates on screen carry the Buddhist-era year (the default) rather than the Christian-era
/// year.
bool buddhistEraDates();
void setBuddhistEraDates(bool buddhistEra);
/// The rate of the link to a database server ("host:port") as a connection last measured it, and
/// when; none when none was measured or the value cannot be read.
struct LinkRate
{
    double mbit = 0;
    QDateTime measured;
};
std::optional<LinkRate> linkRate(const QString &server);
/// Remembers a rate measured now.
void setLinkRate(const QString &server, double mbit);

/// Whether the main window's ribbon shows only its tab headers (the default) rather than its
/// commands too, as the user last left it.
bool ribbonCollapsed();
void setRibbonCollapsed(bool collapsed);

} // namespace UserSettings
