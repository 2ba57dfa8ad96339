// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/urlopener.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTimer;

/// The version window: shows the running version, asks the update server for the latest one
/// without holding up the window, and hands the setup program's address to the browser when a
/// newer release exists. The check never downloads the setup program itself.
class TUpdateVersionFrm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TUpdateVersionFrm)

public:
    /// How long and how much a check may take.
    struct Limits
    {
        int idleMs = 10000; ///< without any data from the server
        int totalMs = 30000; ///< for the whole check, redirects included
        qint64 maxBytes = 4096;
        int maxRedirects = 3; ///< each to the same or a safer scheme
    };

    /// Takes the addresses from the defaults file ([Update] VersionText and Setup).
    explicit TUpdateVersionFrm(QWidget *parent = nullptr);
    /// Aborts a check still running.
    ~TUpdateVersionFrm() override;

    void setAddresses(const QUrl &versionText, const QUrl &setup);
    void setLimits(const Limits &limits) { m_limits = limits; }
    /// Opens an address in the desktop's browser; false when it could not.
    UrlOpener openUrl;

    bool isChecking() const;

public slots:
    /// "ตรวจสอบเวอร์ชั่น ล่าสุด": asks the update server for the latest version.
    void btnCheckClick();
    /// "อัพเดตเวอร์ชั่น": reminds the user to be online and opens the setup program's address.
    void btnUpdateClick();

signals:
    /// A check has ended, whatever its outcome (after its message, if any).
    void checkEnded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readAnswer();
    void answerFinished();
    void giveUp(const QString &reason);
    void endCheck(const QString &failure);

    QLabel *lblCurrentVersion;
    QLabel *lblLatestVersion;
    QLabel *lblNewer;
    /// Says in words that the program in use is the latest, when a check found it so.
    QLabel *lblLatestInUse;
    QPushButton *btnCheck;
    QPushButton *btnUpdate;

    QUrl m_versionText;
    QUrl m_setup;
    Limits m_limits;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer *m_idle;
    QTimer *m_total;
    QByteArray m_answer;
    QString m_abortReason;
    bool m_centred = false;
};
