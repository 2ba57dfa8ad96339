// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class THOSxPDM;

namespace Db {
struct ConnectionSettings;
}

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

private:
    Db::ConnectionSettings settings() const;
    void fill(const Db::ConnectionSettings &settings);

    THOSxPDM &m_module;
    QLineEdit *m_host;
    QLineEdit *m_db;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_port;
    bool m_filled = false;
};
