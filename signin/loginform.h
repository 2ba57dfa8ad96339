// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"

#include <QDialog>
#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// What a successful sign-in changes in the main window.
struct SignInTargets
{
    QLabel *userName = nullptr;     ///< the status bar's user name
    QLabel *tevrinStatus = nullptr; ///< the status bar's TEVRIN item
    QWidget *hosxpGroup = nullptr;  ///< the ribbon's HOSxP group
    QWidget *jhcisGroup = nullptr;  ///< the ribbon's JHCIS group
};

/// Texts and addresses of the sign-in window that a deployment sets.
struct SignInOptions
{
    QString authorCredit;
    QUrl socialMediaPage;
    QUrl messengerContact;
    QString programFolder; ///< where help/ lies
    std::function<void(const QUrl &)> openUrl; ///< asks the desktop to open a document or address
};

/// The sign-in window: chooses the back end and verifies the user against its user table.
/// Closed with Accepted after a successful sign-in; with Rejected when cancelled.
class TLoginForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TLoginForm)

public:
    TLoginForm(const SignInTargets &targets, SignInOptions options, QWidget *parent = nullptr);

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
    void signIn(Backend backend);
    void signedIn(const QString &displayName, bool hosxp);

    SignInTargets m_targets;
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
