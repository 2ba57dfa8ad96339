// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/connectionsettings.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class THOSxPDM;

/// The connection settings window: shows the settings file of the database module and hands the
/// values to the module, which writes the file.
class TConnectionSettingForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TConnectionSettingForm)

public:
    /// initialPassword: what a new window shows in the password box (from the program defaults).
    TConnectionSettingForm(THOSxPDM &module, const QString &initialPassword, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void saveClick();
    void testClick();
    /// The database check over the connection the last successful test made.
    void checkDatabaseClick();

private:
    Db::ConnectionSettings settings() const;
    void fill(const Db::ConnectionSettings &settings);

    THOSxPDM &m_module;
    QLineEdit *m_host;
    QLineEdit *m_db;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_port;
    QPushButton *m_checkDatabase;
    std::optional<Db::ConnectionSettings> m_tested; ///< the values of the last successful test
    bool m_filled = false;
};
