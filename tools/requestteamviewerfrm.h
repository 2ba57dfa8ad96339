// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/urlopener.h"

#include <QUrl>
#include <QWidget>

#include <functional>

/// The remote-support window: one command that opens the remote-support program's download
/// address ([Support] RemoteSupportDownload) in the browser. The window stays open.
class TRequestTeamViewerFrm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRequestTeamViewerFrm)

public:
    explicit TRequestTeamViewerFrm(QWidget *parent = nullptr);

    void setDownloadAddress(const QUrl &address) { m_download = address; }
    /// Opens an address in the desktop's browser; false when it could not.
    UrlOpener openUrl;

public slots:
    void btnStartClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QUrl m_download;
    bool m_centred = false;
};
