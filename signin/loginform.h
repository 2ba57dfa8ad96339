// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "widgets/filechooser.h"
#include "widgets/urlopener.h"

#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class THOSxPDM;

namespace Db {
struct ConnectionParams;
}

/// What a successful sign-in decided: the back end in use and the user's name to show.
struct SignInDecision
{
    Backend backend = Backend::Hosxp;
    QString displayName;

    bool operator==(const SignInDecision &) const = default;
};

/// Texts and addresses of the sign-in window that a deployment sets.
struct SignInOptions
{
    QString authorCredit;
    QUrl socialMediaPage;
    QUrl messengerContact;
    UrlOpener openUrl; ///< asks the desktop to open a document or address; false when it could not
    /// Asks where to save a copy of the manual when the desktop cannot open it; none offered when empty.
    FileChooser chooseFile;
};

/// The sign-in window: chooses the back end and verifies the user against its user table, on the
/// database module it is given. Closed with Accepted after a successful sign-in; with Rejected when
/// cancelled.
class TLoginForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLoginForm)

public:
    TLoginForm(THOSxPDM &module, SignInOptions options, QWidget *parent = nullptr);

    /// What the sign-in decided, once the window has closed with Accepted; nullopt before.
    const std::optional<SignInDecision> &decision() const { return m_decision; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void RadioButton1Click();
    void RadioButton2Click();
    void OKHOSClick();
    void OKJHCISClick();
    void ConnectionSettingClick();
    void ThemeComboboxChange(const QString &name);
    void NoSkinCheckClick(bool checked);

private:
    void checkConnection();
    /// The "DB :" line: database@host.
    void showDatabase(const Db::ConnectionParams &params);
    void signIn(Backend backend);
    THOSxPDM &m_module;
    std::optional<SignInDecision> m_decision;
    SignInOptions m_options;
    QLabel *m_version;
    QLabel *m_database;
    QLabel *m_domain;
    QLabel *m_address;
    QLabel *m_system;
    QLineEdit *m_userName;
    QLineEdit *m_password;
    QComboBox *m_theme;
    QCheckBox *m_noSkin;
    QRadioButton *m_hosxp;
    QRadioButton *m_jhcis;
    QPushButton *m_okHos;
    QPushButton *m_okJhcis;
    bool m_shown = false;
};
