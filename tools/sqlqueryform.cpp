// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sqlqueryform.h"

#include "tools/consolecelldelegate.h"
#include "tools/consoleresultmodel.h"

#include "widgets/keyboard.h"
#include "widgets/waithelper.h"

#include "core/config/programdefaults.h"
#include "core/config/usersettings.h"
#include "core/console/autolimit.h"
#include "core/console/consolestatement.h"
#include "core/console/resultfile.h"
#include "core/db/connection.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/worktoken.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString FileFilter = u"*.cds *.xml"_s;

// Counts with thousands separators, the same under every locale.
QString number(qint64 value)
{
    // The C locale leaves out group separators by default; clearing its options brings them back,
    // so 1234567 gives "1,234,567".
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions({});
    return grouped.toString(value);
}

// One row has its own wording; other counts, 0 included, use the plural with a grouped number, as
// in "1,200 rows".
QString rowsText(qint64 rows)
{
    return rows == 1 ? QCoreApplication::translate("TSQLQueryForm", "1 row")
                     : QCoreApplication::translate("TSQLQueryForm", "%1 rows").arg(number(rows));
}

} // namespace

// The console has its own connection, used by the jobs that m_background runs. At most one job
// runs at a time, with m_work telling which, and its end comes back through workFinished(),
// workFailed() or workCancelled(). The grid stays without a model until RebuildResultGrid() first
// binds cds.
TSQLQueryForm::TSQLQueryForm(THOSxPDM &module, QWidget *parent)
    : QWidget {parent}
    , m_module {module}
    , m_connection {std::make_unique<Db::Connection>("tis620")}
    , cds {new ConsoleResultModel {this}}
    , cxComboBox1 {new QComboBox}
    , IsLimit {new QCheckBox {u"Auto Add Limit"_s}}
    , SQLEditor {new QPlainTextEdit}
    , grid {new QTableView}
    , navigator {new QToolBar}
    , recordLabel {new QLabel}
    , lblStatus {new QLabel}
    , lblLink {new QLabel}
    , btnRun {new QPushButton {u"RUN"_s}}
    , btnExec {new QPushButton {u"EXEC"_s}}
    , btnSave {new QPushButton {u"SAVE"_s}}
    , btnOpen {new QPushButton {u"OPEN"_s}}
    , btnStop {new QPushButton {u"Stop"_s}}
    , m_background {new Wait::Background}
    , m_maxResultBytes {ProgramDefaults::load().sqlConsoleMaxResultMB * 1024 * 1024}
{
    setObjectName(u"SQLQueryForm"_s);
    setWindowTitle(u"SQL Query"_s);
    cds->setObjectName(u"cds"_s);

    auto *tabs = new QTabWidget;
    tabs->setDocumentMode(true);
    auto *page = new QWidget;
    tabs->addTab(page, u"Query"_s);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel {u"Table"_s});
    cxComboBox1->setObjectName(u"cxComboBox1"_s);
    cxComboBox1->setEditable(true);
    // Typed names are not added to the list, which holds just what the server reported.
    cxComboBox1->setInsertPolicy(QComboBox::NoInsert);
    cxComboBox1->setMinimumContentsLength(24);
    bar->addWidget(cxComboBox1);
    for (auto [button, name] : {std::pair {btnRun, u"btnRun"_s}, {btnExec, u"btnExec"_s}, {btnSave, u"btnSave"_s},
             {btnOpen, u"btnOpen"_s}, {btnStop, u"btnStop"_s}}) {
        button->setObjectName(name);
        bar->addWidget(button);
    }
    btnStop->setEnabled(false);
    IsLimit->setObjectName(u"IsLimit"_s);
    IsLimit->setChecked(true);
    bar->addWidget(IsLimit);
    bar->addStretch(1);

    SQLEditor->setObjectName(u"SQLEditor"_s);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    SQLEditor->setFont(mono);
    // Three lines at the least; the splitter gives the rest to the result.
    SQLEditor->setMinimumHeight(3 * QFontMetrics {mono}.lineSpacing() + 2 * SQLEditor->frameWidth() + 8);

    grid->setObjectName(u"grid"_s);
    grid->setItemDelegate(new ConsoleCellDelegate {grid});
    grid->verticalHeader()->setVisible(true); // the row indicator
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    navigator->setObjectName(u"navigator"_s);
    // Small icons and thin margins: on a small screen the room goes to the result's rows.
    navigator->setIconSize({16, 16});
    QStyle *look = style();
    // The outer lambda is used only inside this constructor, so it may capture by reference; the
    // inner one lives on with the action and must copy where.
    const auto navigate = [&](const QString &caption, QStyle::StandardPixmap icon, int where) {
        QAction *action = navigator->addAction(look->standardIcon(icon), caption);
        action->setToolTip(caption);
        connect(action, &QAction::triggered, this, [this, where] { moveRecord(where); });
    };
    // The numbers are moveRecord()'s codes: -2 and 2 jump to the ends, -1 and 1 step by one row.
    navigate(u"First"_s, QStyle::SP_MediaSkipBackward, -2);
    navigate(u"Prior"_s, QStyle::SP_MediaSeekBackward, -1);
    navigate(u"Next"_s, QStyle::SP_MediaSeekForward, 1);
    navigate(u"Last"_s, QStyle::SP_MediaSkipForward, 2);
    recordLabel->setObjectName(u"recordLabel"_s);
    navigator->addWidget(recordLabel);

    auto *results = new QWidget;
    auto *resultsLayout = new QVBoxLayout {results};
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    resultsLayout->addWidget(grid, 1);
    resultsLayout->addWidget(navigator);

    auto *splitter = new QSplitter {Qt::Vertical};
    // showEvent() finds the splitter by this name to set its first sizes; change both together.
    splitter->setObjectName(u"splitter"_s);
    splitter->addWidget(SQLEditor);
    splitter->addWidget(results);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    auto *pageLayout = new QVBoxLayout {page};
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addLayout(bar);
    pageLayout->addWidget(splitter, 1);

    lblStatus->setObjectName(u"lblStatus"_s);
    lblLink->setObjectName(u"lblLink"_s);
    auto *statusLine = new QHBoxLayout;
    statusLine->addWidget(lblStatus, 1);
    statusLine->addWidget(lblLink);
    auto *layout = new QVBoxLayout {this};
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(tabs, 1);
    layout->addLayout(statusLine);

    // Result files are saved, and opened again, where the user last saved a file; never in the
    // program's own folder, where a dialog given no folder would open.
    chooseFile = [this](const FileRequest &request) { return fileDialog(this, request); };

    // Fires for typing as well as for picking a table, so code that fills the list must block the
    // box's signals or the editor's statement is overwritten.
    connect(cxComboBox1, &QComboBox::editTextChanged, this, &TSQLQueryForm::cxComboBox1PropertiesChange);
    connect(btnRun, &QPushButton::clicked, this, &TSQLQueryForm::RunClick);
    connect(btnExec, &QPushButton::clicked, this, &TSQLQueryForm::ExecClick);
    Keyboard::addShortcut(btnRun, QKeySequence {Qt::Key_F5}, this);
    cxComboBox1->setAccessibleName(u"Table"_s);
    SQLEditor->setAccessibleName(u"SQL"_s);
    grid->setAccessibleName(u"Result"_s);
    connect(btnSave, &QPushButton::clicked, this, &TSQLQueryForm::SaveClick);
    connect(btnOpen, &QPushButton::clicked, this, &TSQLQueryForm::OpenClick);
    connect(btnStop, &QPushButton::clicked, this, &TSQLQueryForm::StopClick);
    // Just the count received so far is used; the second number is left aside.
    connect(m_background, &Wait::Background::progress, this, [this](qint64 done, qint64) { showProgress(done); });
    // These three are the ways a job can end. Each handler must set m_work back to None and call
    // setBusy(false), or the form would refuse further work.
    connect(m_background, &Wait::Background::finished, this, &TSQLQueryForm::workFinished);
    connect(m_background, &Wait::Background::failed, this, &TSQLQueryForm::workFailed);
    connect(m_background, &Wait::Background::cancelled, this, &TSQLQueryForm::workCancelled);
    updateNavigator();
}

TSQLQueryForm::~TSQLQueryForm()
{
    // Stops and waits for running work before the connection it uses goes.
    delete m_background;
}

// A job copies the ceiling when it is started, so a change counts from the next statement or file.
// One MB is 1024 * 1024 bytes here.
void TSQLQueryForm::setMaxResultMB(qint64 megabytes)
{
    m_maxResultBytes = megabytes * 1024 * 1024;
}

// m_work is the one record of running work; start() sets it and the three end handlers clear it.
bool TSQLQueryForm::isBusy() const
{
    return m_work != Work::None;
}

// Estimates the width from the declaration alone, without looking at cells, so the cost does not
// grow with the number of rows. The wider of caption and data wins.
int TSQLQueryForm::naturalColumnWidth(const QFontMetrics &metrics, const Db::Column &field, Db::TextEncoding encoding)
{
    qint64 chars = field.size;
    switch (field.type) {
    case Db::FieldType::Date:
        // As in 2024-01-31.
        chars = 10;
        break;
    case Db::FieldType::DateTime:
        // 19 for 2024-01-31 12:30:45, and with decimals a point and the digits: 3 decimals give 19
        // + 4 = 23.
        chars = 19 + (field.decimals > 0 ? field.decimals + 1 : 0);
        break;
    case Db::FieldType::Time:
        // A TIME can be negative and have three hour digits, as in -838:59:59, which is 10
        // characters.
        chars = 10 + (field.decimals > 0 ? field.decimals + 1 : 0);
        break;
    case Db::FieldType::Text:
        // The declared size is in bytes; a UTF-8 session declares up to three per character.
        if (encoding == Db::TextEncoding::Utf8)
            chars = (field.size + 2) / 3;
        break;
    default:
        break;
    }
    // Long text types declare sizes up to gigabytes; the bound keeps the multiplication below
    // within int.
    chars = qBound(qint64(0), chars, qint64(1000));
    // Text takes the font's average character; numbers, dates and times are digits, which are wider.
    const bool text = field.type == Db::FieldType::Text || field.type == Db::FieldType::Binary;
    const int charWidth = text ? metrics.averageCharWidth() : metrics.horizontalAdvance(u'0');
    const int caption = metrics.horizontalAdvance(field.name) + 16;
    const int data = int(chars) * charWidth + 12;
    return qMax(caption, data);
}

// Must follow cds->setResult(), because the widths and the current cell are taken from the result
// just set.
void TSQLQueryForm::RebuildResultGrid()
{
    if (grid->model() != cds) {
        grid->setModel(cds);
        // The selection model exists only once the grid has a model, hence the order. Connecting
        // inside this branch, entered once, keeps updateNavigator() from being called several
        // times for one move.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TSQLQueryForm::updateNavigator);
    }
    // Held off so that a result with many columns is painted once rather than after each width.
    grid->setUpdatesEnabled(false);
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < cds->columnCount(); ++column) {
        int width = naturalColumnWidth(metrics, cds->field(column), cds->result().encoding());
        // Wide columns are cut back to 175, not to the limit itself: 200 stays 200, while 201
        // becomes 175. Narrow ones are raised to 30.
        if (width > 200)
            width = 175;
        if (width < 30)
            width = 30;
        grid->setColumnWidth(column, width);
    }
    grid->setUpdatesEnabled(true);
    // Setting a new result cleared the current cell, so the first one is chosen again; an empty
    // result has none to choose.
    if (cds->rowCount() > 0 && cds->columnCount() > 0)
        grid->setCurrentIndex(cds->index(0, 0));
    // Called directly because an empty result chooses no cell, and the record label must still be
    // brought up to date.
    updateNavigator();
}

void TSQLQueryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The table list and the first layout are done once; a later show keeps the user's statement,
    // result and splitter position.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // Typing starts in the editor; F5 runs what it holds, as it checks a data set.
    SQLEditor->setFocus(Qt::OtherFocusReason);
    loadTables();
    // Once laid out: a quarter of the height for the statement and the rest for its result,
    // whatever each would like to have (on a small screen the editor's wish left a few rows).
    QTimer::singleShot(0, this, [this] {
        if (auto *splitter = findChild<QSplitter *>(u"splitter"_s)) {
            const int total = splitter->height();
            // The second part is what remains, so no pixel is lost to rounding: 401 splits into
            // 100 and 301.
            splitter->setSizes({total / 4, total - total / 4});
        }
    });
}

void TSQLQueryForm::closeEvent(QCloseEvent *event)
{
    // The statement ends on the server before the window goes; the destructor waits for the worker.
    if (isBusy())
        m_background->cancel();
    event->accept();
}

// Call it only while no job runs, since the worker uses the same connection. The parameters are
// set only when they differ, so an unchanged sign-in leaves the connection as it is.
void TSQLQueryForm::followMainConnection()
{
    // A sign-in may have changed the settings since the last statement: follow them.
    const Db::ConnectionParams current = GetMainConnection(m_module).params();
    if (m_connection->params() != current)
        m_connection->setParams(current);
}

// Starts a job if none is running; false means that it did not start. The job runs in the
// background, so it must work on values captured for it and leave the widgets alone.
bool TSQLQueryForm::start(Work work, std::function<void(WorkToken &)> job)
{
    if (isBusy())
        return false;
    // Set before setBusy(), which reads m_work to decide whether Stop is available.
    m_work = work;
    setBusy(true);
    // A refused start sends none of the end signals that would clear the state, so it is undone
    // here.
    if (!m_background->start(std::move(job))) {
        m_work = Work::None;
        setBusy(false);
        return false;
    }
    return true;
}

void TSQLQueryForm::loadTables()
{
    runStatement(
        Work::Tables, u"SHOW TABLES "_s, QCoreApplication::translate("TSQLQueryForm", "Reading the table list…"));
}

// Shared by the table list and by RUN and EXEC. Callers make sure that nothing is running: the
// connection and m_outcome are touched here before start() gets to refuse a second job.
void TSQLQueryForm::runStatement(Work kind, const QString &sql, const QString &status)
{
    followMainConnection();
    // The worker fills the optional and the end handlers read it once the job is over. Both sides
    // share ownership, so it lasts as long as either needs it; still empty at the end means that
    // the statement returned no outcome.
    auto outcome = std::make_shared<std::optional<Console::ConsoleOutcome>>();
    m_outcome = outcome;
    // The job borrows the connection without owning it, which is why the destructor deletes
    // m_background while m_connection still exists.
    Db::Connection *connection = m_connection.get();
    const qint64 ceiling = m_maxResultBytes;
    lblStatus->setText(status);
    start(kind, [connection, outcome, ceiling, sql](WorkToken &token) {
        outcome->emplace(Console::runConsoleStatement(*connection, sql, ceiling, token));
    });
}

// Replaces the whole statement with each change of the box's text. Unlike the cursor edits
// elsewhere, setPlainText() also clears the undo history.
void TSQLQueryForm::cxComboBox1PropertiesChange(const QString &text)
{
    SQLEditor->setPlainText(u"select * from "_s + text);
}

void TSQLQueryForm::RunClick()
{
    if (isBusy())
        return;
    QString text = SQLEditor->toPlainText();
    if (IsLimit->isChecked()) {
        // Compared with the original so that a statement left unchanged by addAutoLimit() adds no
        // empty step to the undo history.
        const QString limited = Console::addAutoLimit(text);
        if (limited != text) {
            // Through a cursor, so the user can undo the clause like any edit.
            QTextCursor cursor {SQLEditor->document()};
            cursor.select(QTextCursor::Document);
            cursor.insertText(limited);
            // What is run is then exactly what the editor shows.
            text = limited;
        }
    }
    runStatement(Work::Statement, text, QCoreApplication::translate("TSQLQueryForm", "Running…"));
}

void TSQLQueryForm::ExecClick()
{
    if (isBusy())
        return;
    // The statement as typed, without the automatic limit; the status line then says what it did,
    // as RUN's does.
    runStatement(Work::Statement, SQLEditor->toPlainText(), QCoreApplication::translate("TSQLQueryForm", "Running…"));
}

void TSQLQueryForm::SaveClick()
{
    if (isBusy())
        return;
    // Tests columns, not rows: a query that found nothing still has its fields and can be saved.
    if (cds->columnCount() == 0) {
        Messages::show(QCoreApplication::translate("TSQLQueryForm", "There is no result to save."));
        return;
    }
    // chooseFile can be replaced, and may be unset; an unset one counts as a cancelled dialog, as
    // an empty path does.
    QString path = chooseFile ? chooseFile({.kind = FileRequest::Kind::Save,
                       .caption = u"SAVE"_s,
                       .start = UserSettings::saveDialogFolder(),
                       .filter = FileFilter,
                       .defaultSuffix = u"cds"_s})
                              : QString();
    if (path.isEmpty())
        return;
    // A name without a suffix, such as "report", becomes "report.cds". This must come before the
    // format is chosen, which goes by the path.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".cds"_s;
    // Taken here, on the form's own thread, and copied into the job: the grid can still be edited
    // while the file is written, and such edits are not in the file.
    const Db::ResultSet result = cds->editedResult();
    const Console::ResultFileFormat format = Console::resultFileFormatFor(path);
    // Kept for workFinished(), which shows the path and remembers its folder.
    m_workPath = path;
    lblStatus->setText(QCoreApplication::translate("TSQLQueryForm", "Saving…"));
    start(Work::Save, [result, path, format](WorkToken &) { Console::saveResultFile(result, path, format); });
}

// Reads the file in the background and leaves the grid alone until workFinished() gets the rows.
// The dialog starts in the same folder as the one for saving.
void TSQLQueryForm::OpenClick()
{
    if (isBusy())
        return;
    const QString path = chooseFile ? chooseFile({.kind = FileRequest::Kind::Open,
                             .caption = u"OPEN"_s,
                             .start = UserSettings::saveDialogFolder(),
                             .filter = FileFilter})
                                    : QString();
    if (path.isEmpty())
        return;
    // Shared with the job in the same way as the outcome in runStatement().
    auto opened = std::make_shared<std::optional<Console::OpenedResultFile>>();
    m_opened = opened;
    m_workPath = path;
    const qint64 ceiling = m_maxResultBytes;
    lblStatus->setText(QCoreApplication::translate("TSQLQueryForm", "Opening…"));
    start(
        Work::Open, [path, opened, ceiling](WorkToken &) { opened->emplace(Console::openResultFile(path, ceiling)); });
}

// Only asks the job to stop. The form stays busy until an end signal arrives, and rows received up
// to then may still be shown.
void TSQLQueryForm::StopClick()
{
    m_background->cancel();
}

// When work begins, m_work must already be set, because the Stop button depends on which kind it
// is.
void TSQLQueryForm::setBusy(bool busy)
{
    btnRun->setEnabled(!busy);
    btnExec->setEnabled(!busy);
    btnSave->setEnabled(!busy);
    btnOpen->setEnabled(!busy);
    // SAVE and OPEN finish what they started: a file is written whole or not at all.
    btnStop->setEnabled(busy && (m_work == Work::Statement || m_work == Work::Tables));
}

void TSQLQueryForm::showProgress(qint64 rows)
{
    // Saving and opening keep their own status text, and a report that arrives after the end, when
    // m_work is None, changes nothing.
    if (m_work == Work::Statement || m_work == Work::Tables)
        lblStatus->setText(QCoreApplication::translate("TSQLQueryForm", "Running… %1 received").arg(rowsText(rows)));
}

// Handles both full and partial outcomes, so workFinished() and workCancelled() can share it. A
// statement that returns no rows, such as an UPDATE, reports its count and leaves the previous
// result in the grid.
void TSQLQueryForm::showOutcome(const Console::ConsoleOutcome &outcome)
{
    if (!outcome.rows) {
        if (outcome.stopped) {
            showStoppedWithoutRows();
            return;
        }
        lblStatus->setText(
            QCoreApplication::translate("TSQLQueryForm", "%1 rows affected").arg(number(qint64(outcome.affectedRows))));
        return;
    }
    cds->setResult(*outcome.rows);
    RebuildResultGrid();
    const qint64 rows = outcome.rows->rowCount();
    // Stopped is tested before the ceiling, so an outcome with both marks is reported as stopped.
    if (outcome.stopped)
        lblStatus->setText(
            QCoreApplication::translate("TSQLQueryForm", "Stopped: %1 received; the result is incomplete.")
                .arg(rowsText(rows)));
    else if (outcome.ceilingReached)
        lblStatus->setText(QCoreApplication::translate(
            "TSQLQueryForm", "The result reached the ceiling of %1 MB: %2 shown, the rest was not fetched.")
                               .arg(number(m_maxResultBytes / (1024 * 1024)), rowsText(rows)));
    else
        lblStatus->setText(rowsText(rows));
}

void TSQLQueryForm::showStoppedWithoutRows()
{
    // Nothing of the stopped statement arrived: the previous result would stand under a statement
    // it does not belong to.
    cds->setResult(Db::ResultSet());
    RebuildResultGrid();
    lblStatus->setText(QCoreApplication::translate("TSQLQueryForm", "Stopped."));
}

void TSQLQueryForm::showLink()
{
    // Read once the worker is done with the connection.
    if (m_connection->isOpen())
        lblLink->setText(
            QCoreApplication::translate("TSQLQueryForm", "Link: %1").arg(Db::describeLink(m_connection->link())));
    else
        lblLink->clear();
}

void TSQLQueryForm::workFinished()
{
    // Clears the state but keeps its old value for the switch, so setBusy() and isBusy() already
    // see the form as idle.
    const Work work = std::exchange(m_work, Work::None);
    setBusy(false);
    showLink();
    switch (work) {
    case Work::Tables:
        // Three things can be missing: the holder, the outcome in it, and the rows in the outcome.
        if (m_outcome && *m_outcome && (*m_outcome)->rows) {
            // Refers into m_outcome, which therefore must not be reset before this case is done.
            const Db::ResultSet &tables = *(*m_outcome)->rows;
            // The table list is the console's first result; the grid shows it only once bound.
            cds->setResult(tables);
            // Clearing and filling the box would otherwise fire editTextChanged and overwrite the
            // editor's statement. The block lasts until the end of this branch.
            const QSignalBlocker quiet {cxComboBox1};
            cxComboBox1->clear();
            for (qsizetype row = 0; row < tables.rowCount(); ++row)
                cxComboBox1->addItem(tables.text(row, 0));
            // A filled list would show its first table: the list and the editor start empty.
            cxComboBox1->setCurrentIndex(-1);
            cxComboBox1->clearEditText();
            lblStatus->setText(
                QCoreApplication::translate("TSQLQueryForm", "%1 tables").arg(number(tables.rowCount())));
        } else {
            lblStatus->clear();
        }
        break;
    case Work::Statement:
        if (m_outcome && *m_outcome)
            showOutcome(**m_outcome);
        break;
    case Work::Save:
        // Remembered after a successful save only; opening a file does not change the folder.
        UserSettings::setLastSaveFolder(QFileInfo {m_workPath}.absolutePath());
        lblStatus->setText(
            QCoreApplication::translate("TSQLQueryForm", "Saved to %1").arg(QDir::toNativeSeparators(m_workPath)));
        break;
    case Work::Open:
        if (m_opened && *m_opened) {
            cds->setResult((*m_opened)->rows);
            RebuildResultGrid();
            const QString file = QDir::toNativeSeparators(m_workPath);
            // The rows are the file's, not the statement's in the editor: the editor says so,
            // through a cursor so that the user can undo it back to the statement.
            QTextCursor cursor {SQLEditor->document()};
            cursor.select(QTextCursor::Document);
            // The two dashes make the line an SQL comment, so it does not read as a statement.
            cursor.insertText(u"-- Rows opened from "_s + file);
            // The path goes in through the same arg() call as the counts, so a "%1" within a file
            // name is not taken for a place to fill.
            if ((*m_opened)->ceilingReached)
                lblStatus->setText(QCoreApplication::translate("TSQLQueryForm",
                    "The result reached the ceiling of %1 MB: %2 shown from %3, the rest of the file "
                    "was not read.")
                                       .arg(number(m_maxResultBytes / (1024 * 1024)), rowsText(cds->rowCount()), file));
            else
                lblStatus->setText(
                    QCoreApplication::translate("TSQLQueryForm", "%1 from %2").arg(rowsText(cds->rowCount()), file));
        }
        break;
    case Work::None:
        break;
    }
    // Lets go of the rows held for the job. This comes before idle(), since a slot that starts new
    // work there sets these members again and they must not be cleared after it.
    m_outcome.reset();
    m_opened.reset();
    emit idle();
}

// Only a failed open empties the grid; after a failed statement, table list or save the previous
// result stays, edits included.
void TSQLQueryForm::workFailed(const QString &message)
{
    const Work work = std::exchange(m_work, Work::None);
    setBusy(false);
    showLink();
    if (work == Work::Open) {
        // A file that cannot be read leaves the grid without data.
        cds->setResult(Db::ResultSet());
        RebuildResultGrid();
    }
    // The state is back to idle and the results are released before the message is shown; idle()
    // follows once Messages::show() returns.
    lblStatus->clear();
    m_outcome.reset();
    m_opened.reset();
    Messages::show(message);
    emit idle();
}

void TSQLQueryForm::workCancelled()
{
    const Work work = std::exchange(m_work, Work::None);
    setBusy(false);
    // A cancelled statement may still have left an outcome with the rows that arrived, and these
    // are shown as incomplete. With no outcome the grid is emptied; cancelling other work leaves
    // it as it was.
    if (work == Work::Statement && m_outcome && *m_outcome)
        showOutcome(**m_outcome);
    else if (work == Work::Statement)
        showStoppedWithoutRows();
    else
        lblStatus->setText(QCoreApplication::translate("TSQLQueryForm", "Stopped."));
    m_outcome.reset();
    m_opened.reset();
    emit idle();
}

// Takes the codes given to the buttons in the constructor, and does nothing before a result is
// bound or when it has no rows.
void TSQLQueryForm::moveRecord(int where)
{
    if (grid->model() != cds || cds->rowCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // Without a current cell, steps count from the first row.
    int row = current.isValid() ? current.row() : 0;
    if (where == -2)
        row = 0;
    else if (where == 2)
        row = cds->rowCount() - 1;
    else
        row = qBound(0, row + where, cds->rowCount() - 1);
    // The column is kept, so moving through the records stays in the same field.
    grid->setCurrentIndex(cds->index(row, current.isValid() ? current.column() : 0));
    updateNavigator();
}

// Shows the position counted from 1, as in "Record 3 of 1,200". Without a current cell the
// position is 0, and with no rows or no bound model the label is empty.
void TSQLQueryForm::updateNavigator()
{
    // Until RebuildResultGrid() binds it, cds may already hold the table list, whose rows must not
    // be counted here.
    const bool bound = grid->model() == cds;
    const int rows = bound ? cds->rowCount() : 0;
    const QModelIndex current = bound ? grid->currentIndex() : QModelIndex();
    recordLabel->setText(rows == 0
            ? QString()
            : u" Record %1 of %2"_s.arg(number(current.isValid() ? current.row() + 1 : 0), number(rows)));
}
