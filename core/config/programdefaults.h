// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/linkcompression.h"

#include <QString>

/// Addresses and texts that ship with the program in ocumara-defaults.ini beside the executable,
/// which a deployment may edit (its installer keeps an edited file). The file is only read, never
/// written; a key the file lacks takes the value this release ships (releaseCopy()), while a
/// missing file gives empty text.
class ProgramDefaults final
{
public:
    /// The file's name; it lies in the program's folder.
    static QString fileName();

    /// The release's own ocumara-defaults.ini, compiled into the program (a Qt resource path).
    static QString releaseCopy();

    /// Reads fileName() in folder dir.
    static ProgramDefaults load(const QString &dir);
    /// Reads fileName() among the program's own files (ProgramFiles::folder()), or an installed
    /// copy's deployment file (ProgramFiles::deploymentFolder(), /etc/ocumara) when there is one.
    static ProgramDefaults load();
    /// Reads fileName() in deploymentDir when it holds one, else in dir.
    static ProgramDefaults load(const QString &dir, const QString &deploymentDir);

    /// [Program] WebSite: the programme's web site, opened by the ribbon's web-site button.
    QString webSite;
    /// [Program] AuthorCredit: shown in the main window's caption after signing in.
    QString authorCredit;
    /// [Connection] InitialConnectionPassword: the password a new connection settings window
    /// shows before any settings file exists.
    QString initialConnectionPassword;
    /// [Connection] ReadTimeout: seconds the program's and the exporter's connections wait for the
    /// server to answer before giving a statement up (0: for ever). A missing or unreadable value
    /// gives DefaultReadTimeout.
    int readTimeout = DefaultReadTimeout;
    static constexpr int DefaultReadTimeout = 600;
    /// [Connection] MaxHeldMB: the most one held result of the program's own statements (a window's
    /// check, a report's rows, a picker list, the session and sign-in queries) may take, in MiB. A
    /// missing or unreadable value gives DefaultMaxHeldMB.
    qint64 maxHeldMB = DefaultMaxHeldMB;
    static constexpr qint64 DefaultMaxHeldMB = 2048;
    /// [Connection] ServerCA: the CA certificate (PEM) that the database server's certificate must
    /// be signed by, as an absolute path (the file gives it absolute or relative to its own folder);
    /// empty when not set. The value is taken as written (backslashes are separators, not escapes).
    /// With it, every connection requires a verified TLS link.
    QString serverCa;
    /// [Connection] RequireTLS=1: every connection refuses a server that offers no TLS.
    bool requireTls = false;
    /// [Connection] Compress: auto (the default: compressed when the server's results last came
    /// slower than Db::CompressBelowMbit), on or off.
    Db::LinkCompression compression = Db::LinkCompression::Auto;
    /// [Contact] Facebook and Line: the programme's social-media page and messenger address.
    QString facebookPage;
    QString lineContact;
    /// [Update] VersionText: the address of the text that names the latest release.
    QString updateVersionText;
    /// [Update] Setup: the address of the latest release's setup program, opened in the browser.
    QString updateSetup;
    /// [Support] RemoteSupportDownload: where the remote-support program is downloaded from.
    QString remoteSupportDownload;
    /// [SqlConsole] MaxResultMB: the most a console holds of one result, in MiB (1024 when the
    /// file gives no positive whole number).
    qint64 sqlConsoleMaxResultMB = 1024;
    /// [About] texts of the about window: the developer team, the people thanked, the dedication
    /// and the testers.
    QString aboutTeam;
    QString aboutThanks;
    QString aboutDedication;
    QString aboutTesters;

    bool operator==(const ProgramDefaults &) const = default;
};
