// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/check/databasecheck.h"
#include "core/db/connectionsettings.h"
#include "widgets/filechooser.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QTableWidget;

/// The database check of the connection settings window ("ตรวจสอบฐานข้อมูล"): for the back end
/// chosen in it, the server, the link, the database's character set, one row per table and per
/// column the back end's data sets read (present or missing, type, length, character set, what a
/// missing one stops) and one row per data set; savable as a workbook.
class DatabaseCheckDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseCheckDialog)

public:
    /// settings and tls: the connection the window's test made.
    DatabaseCheckDialog(const Db::ConnectionSettings &settings, const Db::TlsPolicy &tls, QWidget *parent = nullptr);
    ~DatabaseCheckDialog() override;

    /// Asks where to save the workbook (Save, proposing database_check.xls where save dialogs open);
    /// empty when cancelled. The file dialog by default.
    FileChooser chooseFile;

    QTableWidget *pieces() const { return m_pieces; }
    QTableWidget *dataSets() const { return m_dataSets; }
    /// The check last shown; none before the first or after one that failed.
    const std::optional<Check::DatabaseCheck> &shown() const { return m_check; }

public slots:
    /// Runs the check for the back end chosen and shows it; a failure is shown in a message and
    /// leaves the window empty.
    void runCheck();
    void saveWorkbook();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showCheck(const Check::DatabaseCheck &check);
    void clear();

    Db::ConnectionSettings m_settings;
    Db::TlsPolicy m_tls;
    QComboBox *m_backend;
    QLabel *m_server;
    QLabel *m_setNames;
    QLabel *m_link;
    QLabel *m_database;
    QLabel *m_summary;
    QTableWidget *m_pieces;
    QTableWidget *m_dataSets;
    std::optional<Check::DatabaseCheck> m_check;
    bool m_placed = false;
};
