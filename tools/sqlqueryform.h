// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/resultset.h"
#include "widgets/filechooser.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ConsoleResultModel;
class QCheckBox;
class QComboBox;
class QFontMetrics;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolBar;
class THOSxPDM;

namespace Db {
class Connection;
}
namespace Console {
struct ConsoleOutcome;
struct OpenedResultFile;
} // namespace Console
namespace Wait {
class Background;
}

/// The SQL console: a table list, an editor for any statement, and a grid that shows the
/// statement's result, which can be saved to a result file and opened again. Each console talks to
/// the database on a connection of its own, with the current settings of the database module's main
/// connection (the module it is opened with), so what a
/// user types (USE, SET NAMES) never reaches the program's own queries. Statements, the table list,
/// SAVE and OPEN run on a worker while the window stays usable; a running statement can be stopped
/// and ends on the server, and a result larger than the ceiling is cut there, whether it comes
/// from a statement or from a file.
class TSQLQueryForm final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSQLQueryForm)

public:
    explicit TSQLQueryForm(THOSxPDM &module, QWidget *parent = nullptr);
    ~TSQLQueryForm() override;

    /// The ceiling on a held result, in MiB ([SqlConsole] MaxResultMB).
    void setMaxResultMB(qint64 megabytes);
    qint64 maxResultBytes() const { return m_maxResultBytes; }

    /// Asks where to save a result (Save) and which result file to open (Open), both starting where
    /// the user last saved a file; empty text when cancelled. The file dialog by default.
    FileChooser chooseFile;

    /// True while a statement, the table list, SAVE or OPEN is running.
    bool isBusy() const;
    /// The console's result (the table list until the first RUN or OPEN).
    const ConsoleResultModel &result() const { return *cds; }

    /// The width a grid column takes for its field before the width rule: the wider of its caption
    /// and the field's declared size, never measured from the rows.
    static int naturalColumnWidth(const QFontMetrics &metrics, const Db::Column &field, Db::TextEncoding encoding);

public slots:
    void RunClick();
    /// Runs the editor's statement as typed (no automatic limit).
    void ExecClick();
    void SaveClick();
    void OpenClick();
    void StopClick();
    /// Recreates the grid's columns from the loaded result: field order, width rule, editors.
    void RebuildResultGrid();

signals:
    /// Emitted when running work has delivered its outcome and the window is idle again.
    void idle();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Work { None, Tables, Statement, Save, Open };

    void cxComboBox1PropertiesChange(const QString &text);
    void loadTables();
    // Runs sql on the console's connection in the background; status shows meanwhile.
    void runStatement(Work kind, const QString &sql, const QString &status);
    bool start(Work work, std::function<void(class WorkToken &)> job);
    void followMainConnection();
    void showLink();
    void workFinished();
    void workFailed(const QString &message);
    void workCancelled();
    void showProgress(qint64 rows);
    void showOutcome(const Console::ConsoleOutcome &outcome);
    /// A statement stopped before any row arrived: an empty grid under "Stopped.".
    void showStoppedWithoutRows();
    void setBusy(bool busy);
    void moveRecord(int where);
    void updateNavigator();

    THOSxPDM &m_module;
    std::unique_ptr<Db::Connection> m_connection;
    ConsoleResultModel *cds;
    QComboBox *cxComboBox1;
    QCheckBox *IsLimit;
    QPlainTextEdit *SQLEditor;
    QTableView *grid;
    QToolBar *navigator;
    QLabel *recordLabel;
    QLabel *lblStatus;
    /// What the console's link to the server is (encrypted, its TLS version, verified).
    QLabel *lblLink;
    QPushButton *btnRun;
    QPushButton *btnExec;
    QPushButton *btnSave;
    QPushButton *btnOpen;
    QPushButton *btnStop;
    Wait::Background *m_background;

    qint64 m_maxResultBytes;
    Work m_work = Work::None;
    bool m_shownBefore = false;
    QString m_workPath;
    std::shared_ptr<std::optional<Console::ConsoleOutcome>> m_outcome;
    std::shared_ptr<std::optional<Console::OpenedResultFile>> m_opened;
};
