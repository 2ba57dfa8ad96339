// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/consolecelldelegate.h"
#include "tools/consoleresultmodel.h"
#include "tools/sqlqueryform.h"

#include "core/config/usersettings.h"
#include "core/console/resultfile.h"
#include "core/db/connection.h"
#include "core/db/hosxpdm.h"
#include "core/platform/platform.h"
#include "tests/support/filetesting.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives the SQL console window against a real server, from typing a statement to reading the
// grid, the status line and the saved files. One database with three tables is built before the
// first test and dropped after the last; each test gets a fresh module and opens its own consoles.
// The usual path is openConsole(), then run(), which fills the editor, clicks RUN and waits until
// the console is idle, after which the test reads messages and results. Separate connections watch
// the server from outside the console. Tests that change the scratch table put its rows back,
// since later tests count on them.
const QString Database = u"console_test"_s;

// Changes nothing but the database name, so a connection made with these settings needs the
// database that initTestCase() creates.
Db::ConnectionParams consoleParams()
{
    Db::ConnectionParams params = TestServer::params();
    params.database = Database;
    return params;
}

// The lookups here go by object name, and findChild() gives null for a name that is not there.
// Renaming a widget in the console therefore breaks these helpers at run time, not at compile
// time.
QPlainTextEdit *editor(const QWidget *console)
{
    return console->findChild<QPlainTextEdit *>(u"SQLEditor"_s);
}

QComboBox *tableList(const QWidget *console)
{
    return console->findChild<QComboBox *>(u"cxComboBox1"_s);
}

// Gives the text at the moment of the call. While a statement runs the label reports progress, so
// a final text can be read only after waitIdle().
QString status(const QWidget *console)
{
    return console->findChild<QLabel *>(u"lblStatus"_s)->text();
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls init() and cleanup() around each
// data row too. A row thus starts with a new module, while the tables on the server carry over
// from the row before.
class TestSqlQueryForm : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openingLeavesListAndEditorEmpty();
    void choosingATableThenRun();
    void autoLimit_data();
    void autoLimit();
    void saveBeforeRunWritesTheTableList();
    void saveDialogStartsWhereTheLastSaveWent();
    void columnWidths();
    void editorsByType_data();
    void editorsByType();
    void checkBoxes();
    void editsStayInTheConsole();
    void statementWithoutRows_data();
    void statementWithoutRows();
    void f5RunsTheEditorsStatement();
    void execSaysWhatItDid_data();
    void execSaysWhatItDid();
    void rejectedStatementKeepsGridAndEditor();
    void characterTheConnectionCannotCarry();
    void useStaysInTheConsole();
    void saveAndOpen_data();
    void saveAndOpen();
    void badFileLeavesTheGridEmpty();
    void stopEndsTheStatementOnTheServer();
    void stopKeepsTheRowsReceived();
    void ceilingCutsTheResult();
    void ceilingCutsAnOpenedFile_data();
    void ceilingCutsAnOpenedFile();
    void twoConsolesTwoSessions();
    void closingStopsTheStatement();
    void screenshot();

private:
    TSQLQueryForm *openConsole();
    void run(TSQLQueryForm *console, const QString &sql, bool limit = true);
    static void waitIdle(TSQLQueryForm *console, int timeout = 15000);
};

void TestSqlQueryForm::initTestCase()
{
    // The Thai names below travel over this connection, so it uses the same character set as the
    // database being created.
    Db::Connection admin("tis620");
    Db::ConnectionParams params = TestServer::params();
    // No database is named on connecting, because the one wanted does not exist yet.
    params.database.clear();
    admin.setParams(params);
    // A run that was broken off before cleanupTestCase() leaves its database behind, and CREATE
    // DATABASE would then fail.
    admin.execute(u"DROP DATABASE IF EXISTS "_s + Database);
    admin.execute(u"CREATE DATABASE "_s + Database + u" CHARACTER SET tis620 COLLATE tis620_thai_ci"_s);
    admin.execute(u"USE "_s + Database);
    admin.execute(u"CREATE TABLE person (id int NOT NULL PRIMARY KEY, fname varchar(50), note varchar(20))"_s);
    QStringList rows;
    // The 150 rows are more than the automatic limit of 100, so a row count tells whether the
    // limit was applied. arg() fills both places marked %1: row 7 has id 7 and a name ending in 7.
    for (int i = 1; i <= 150; ++i)
        rows << u"(%1, \"สมชาย %1\", NULL)"_s.arg(i);
    admin.execute(u"INSERT INTO person VALUES "_s + rows.join(u", "_s));
    admin.execute(uR"(CREATE TABLE types (
        id int NOT NULL PRIMARY KEY, t_varchar varchar(20), t_text text, t_tiny tinyint, t_bigint bigint,
        t_ubig bigint unsigned, t_bool tinyint(1), t_bit1 bit(1), t_float float, t_double double,
        t_dec decimal(65,30), t_date date, t_time time, t_datetime datetime, t_blob blob))"_s);
    // Row 1 holds ordinary values and the outer limits of the integer types, row 2 zeros and zero
    // dates, row 3 mostly NULLs, and row 4 a TINYINT(1) that is neither 0 nor 1. The raw literal
    // passes \n on as two characters, which the server turns into a line break. The server's SQL
    // mode must accept zero dates and double-quoted text for this to work.
    admin.execute(uR"(INSERT INTO types VALUES
        (1, "ตรวจตา", "สายตาสั้น\nใส่แว่น", -128, -9223372036854775808, 18446744073709551615, 1, b'1',
         0.1, 3.141592653589793, 12345678901234567890123456789012345.123456789012345678901234567890,
         "2026-12-14", "13:45:07", "2026-12-14 08:30:15", X'89504E470D0A1A0A'),
        (2, "", NULL, 0, 0, 0, 0, b'0', 0, 0, 0, "0000-00-00", "-838:59:59", "0000-00-00 00:00:00", NULL),
        (3, NULL, "", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "100:00:00", NULL, X'00'),
        (4, "x", "", 1, 1, 1, 7, b'1', 1, 1, 1, "2000-01-01", "00:00:00", "2000-01-01 00:00:00", NULL))"_s);
    // The table that tests may change. They expect to find a, b and c under the ids 1, 2 and 3.
    admin.execute(u"CREATE TABLE scratch (id int NOT NULL PRIMARY KEY, v varchar(10))"_s);
    admin.execute(u"INSERT INTO scratch VALUES (1, \"a\"), (2, \"b\"), (3, \"c\")"_s);
}

void TestSqlQueryForm::cleanupTestCase()
{
    Db::Connection admin;
    Db::ConnectionParams params = TestServer::params();
    params.database.clear();
    admin.setParams(params);
    admin.execute(u"DROP DATABASE IF EXISTS "_s + Database);
}

void TestSqlQueryForm::init()
{
    startModule(consoleParams());
}

void TestSqlQueryForm::cleanup()
{
    finishModule();
}

// Keeps the event loop turning until the console is idle. On a timeout the macro records the
// failure and returns from this helper only, so the calling test goes on to its next line.
void TestSqlQueryForm::waitIdle(TSQLQueryForm *console, int timeout)
{
    QTRY_VERIFY_WITH_TIMEOUT(!console->isBusy(), timeout);
}

// Opening a console starts work of its own. Waiting for it here means that callers find the table
// list filled and the buttons ready.
TSQLQueryForm *TestSqlQueryForm::openConsole()
{
    auto *console = m_windows.open<TSQLQueryForm>(m_env->module);
    waitIdle(console);
    return console;
}

// Sets the limit box on each call, because the box keeps its state from the run before. With the
// limit on, the editor's text may differ afterwards from the sql passed in.
void TestSqlQueryForm::run(TSQLQueryForm *console, const QString &sql, bool limit)
{
    console->findChild<QCheckBox *>(u"IsLimit"_s)->setChecked(limit);
    editor(console)->setPlainText(sql);
    click(console, u"btnRun"_s);
    waitIdle(console);
}

void TestSqlQueryForm::openingLeavesListAndEditorEmpty()
{
    TSQLQueryForm *console = openConsole();
    QComboBox *list = tableList(console);
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    // The tables come in order of name, not in the order of their creation, which was person,
    // types, scratch.
    QCOMPARE(items, (QStringList {u"person"_s, u"scratch"_s, u"types"_s}));
    QCOMPARE(list->currentText(), QString());
    QCOMPARE(editor(console)->toPlainText(), QString());
    QVERIFY(console->findChild<QCheckBox *>(u"IsLimit"_s)->isChecked());
    // The grid stays unbound until the first RUN or OPEN.
    QCOMPARE(grid(console)->model(), nullptr);
    // The status line says what the console's link is: the private server offers no TLS.
    QCOMPARE(console->findChild<QLabel *>(u"lblLink"_s)->text(), u"Link: not encrypted"_s);
    QCOMPARE(m_env->messages, QStringList());
}

void TestSqlQueryForm::choosingATableThenRun()
{
    TSQLQueryForm *console = openConsole();
    QComboBox *list = tableList(console);
    list->setCurrentIndex(list->findText(u"person"_s));
    QCOMPARE(editor(console)->toPlainText(), u"select * from person"_s);
    click(console, u"btnRun"_s);
    waitIdle(console);
    // The limit is written into the editor itself, on a line of its own, so the user sees the
    // statement that was really run. It cuts the 150 persons to 100.
    QCOMPARE(editor(console)->toPlainText(), u"select * from person\n limit 100"_s);
    QTableView *view = grid(console);
    QCOMPARE(view->model()->rowCount(), 100);
    QCOMPARE(headers(view), (QStringList {u"id"_s, u"fname"_s, u"note"_s}));
    QCOMPARE(cell(view, 0, 1), u"สมชาย 1"_s);
    QCOMPARE(status(console), u"100 rows"_s);

    // Typing into the list writes the editor too.
    list->setEditText(u"sc"_s);
    QCOMPARE(editor(console)->toPlainText(), u"select * from sc"_s);
}

// The limit goes to a statement that begins with select, whatever its case and leading blanks, and
// has no limit of its own. The expected row counts show which way a case went: 100 is the added
// limit, 150 the whole table, and 3 the number of tables.
void TestSqlQueryForm::autoLimit_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("afterRun");
    QTest::addColumn<int>("rows");
    QTest::newRow("blanks and any case") << u"   SeLeCt * from person"_s << u"   SeLeCt * from person\n limit 100"_s
                                         << 100;
    QTest::newRow("show") << u"show tables"_s << u"show tables"_s << 3;
    QTest::newRow("parenthesis first") << u"(select * from person)"_s << u"(select * from person)"_s << 150;
    QTest::newRow("own limit") << u"select * from person limit 5"_s << u"select * from person limit 5"_s << 5;
    // In this form the first number is an offset: three rows are skipped and four returned.
    QTest::newRow("limit m, n") << u"select * from person limit 3, 4"_s << u"select * from person limit 3, 4"_s << 4;
    // The limit has to go in front of the semicolon, or it would stand outside the statement.
    QTest::newRow("semicolon") << u"select * from person;"_s << u"select * from person\n limit 100;"_s << 100;
}

void TestSqlQueryForm::autoLimit()
{
    QFETCH(QString, sql);
    QFETCH(QString, afterRun);
    QFETCH(int, rows);
    TSQLQueryForm *console = openConsole();
    run(console, sql);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(editor(console)->toPlainText(), afterRun);
    QCOMPARE(grid(console)->model()->rowCount(), rows);

    // Without the box ticked nothing is added.
    run(console, u"select * from person"_s, false);
    QCOMPARE(editor(console)->toPlainText(), u"select * from person"_s);
    QCOMPARE(grid(console)->model()->rowCount(), 150);
}

void TestSqlQueryForm::saveBeforeRunWritesTheTableList()
{
    QTemporaryDir dir;
    // The extension is in capitals on purpose: the choice of the XML format must not depend on its
    // case.
    const QString path = dir.filePath(u"tables.XML"_s);
    TSQLQueryForm *console = openConsole();
    // Replacing chooseFile answers the file question directly, so no modal dialog opens and holds
    // up the test.
    console->chooseFile = [&](const FileRequest &) { return path; };
    click(console, u"btnSave"_s);
    waitIdle(console);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(readFile(path).startsWith("<?xml"));
    // Before any RUN, SAVE has the table list to write: one row per table, with types as the
    // third.
    const Db::ResultSet tables = Console::openResultFile(path);
    QCOMPARE(tables.rowCount(), 3);
    QCOMPARE(tables.text(2, 0), u"types"_s);
}

// The console's own SAVE dialog: a new user's opens in the user's own files, not the program's
// folder; after a save, where that file went.
void TestSqlQueryForm::saveDialogStartsWhereTheLastSaveWent()
{
    TSQLQueryForm *console = openConsole();
    // Kept so that the console's real dialog can be put back after the scripted save below.
    const auto ownDialog = console->chooseFile;
    QString openedIn;
    // The dialog is modal, so click() does not return while it is open. The timer is queued before
    // the click and fires inside the dialog's own event loop, where it notes the folder and
    // cancels. If no file dialog is active, openedIn stays empty and the comparison after the call
    // fails.
    const auto clickSave = [&] {
        openedIn.clear();
        QTimer::singleShot(0, this, [&] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                openedIn = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        click(console, u"btnSave"_s);
    };
    clickSave();
    QCOMPARE(openedIn, QDir {Platform::userFilesFolder()}.absolutePath());

    QTemporaryDir dir;
    console->chooseFile = [&](const FileRequest &) { return dir.filePath(u"tables.xml"_s); };
    click(console, u"btnSave"_s);
    waitIdle(console);
    QCOMPARE(m_env->messages, QStringList());
    // The folder is remembered when the file is saved, even though the path came from the replaced
    // function and not from the dialog.
    QCOMPARE(UserSettings::lastSaveFolder(), dir.path());
    console->chooseFile = ownDialog;
    clickSave();
    QCOMPARE(openedIn, QDir {dir.path()}.absolutePath());
}

void TestSqlQueryForm::columnWidths()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select t_text, t_bool as a, t_varchar, t_date, t_blob from types"_s);
    QTableView *view = grid(console);
    QCOMPARE(view->columnWidth(0), 175); // TEXT declares 65,535 characters
    QCOMPARE(view->columnWidth(1), 30); // too narrow for a handle
    QCOMPARE(view->columnWidth(4), 175); // BLOB
    // The widths of t_varchar and t_date depend on the font, so no pixel value is fixed for them.
    // They must lie within the bounds and equal what naturalColumnWidth() gives for the grid's own
    // font, the field and the encoding of the result.
    for (int column = 2; column < 4; ++column) {
        const int width = view->columnWidth(column);
        QVERIFY2(width >= 30 && width <= 200, qPrintable(QString::number(width)));
        QCOMPARE(width,
            TSQLQueryForm::naturalColumnWidth(
                view->fontMetrics(), console->result().field(column), console->result().result().encoding()));
    }
}

// The row counts from zero, so row 0 is the record with id 1. The cases show that the editor is
// chosen by the value as well as by the column type: t_date gets a date editor for 2026-12-14, but
// a plain text line for 0000-00-00 or NULL.
void TestSqlQueryForm::editorsByType_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("editorClass");
    QTest::addColumn<QString>("text");
    const auto add = [](const char *name, const QString &column, int row, CellEditor kind, const char *editorClass,
                         const QString &text) {
        // The kind travels as an int, which spares CellEditor from being registered as a metatype
        // for the test data.
        QTest::newRow(name) << column << row << int(kind) << QString::fromLatin1(editorClass) << text;
    };
    add("varchar", u"t_varchar"_s, 0, CellEditor::Text, "QLineEdit", u"ตรวจตา"_s);
    add("text", u"t_text"_s, 0, CellEditor::Memo, "QPlainTextEdit", u"สายตาสั้น\nใส่แว่น"_s);
    add("tinyint", u"t_tiny"_s, 0, CellEditor::Integer, "QLineEdit", u"-128"_s);
    add("bigint", u"t_bigint"_s, 0, CellEditor::Integer, "QLineEdit", u"-9223372036854775808"_s);
    add("bigint unsigned", u"t_ubig"_s, 0, CellEditor::Unsigned, "QLineEdit", u"18446744073709551615"_s);
    add("float", u"t_float"_s, 0, CellEditor::Currency, "QLineEdit", u"0.1"_s);
    add("double", u"t_double"_s, 0, CellEditor::Currency, "QLineEdit", u"3.141592653589793"_s);
    add("decimal(65,30)", u"t_dec"_s, 0, CellEditor::Decimal, "QLineEdit",
        u"12345678901234567890123456789012345.123456789012345678901234567890"_s);
    add("date", u"t_date"_s, 0, CellEditor::Date, "QDateEdit", u"2026-12-14"_s);
    add("time", u"t_time"_s, 0, CellEditor::Time, "QTimeEdit", u"13:45:07"_s);
    add("datetime", u"t_datetime"_s, 0, CellEditor::DateTime, "QDateTimeEdit", u"2026-12-14 08:30:15"_s);
    // Latin-1 maps each byte to one character and back, so the binary value survives its trip
    // through a QString column.
    add("blob", u"t_blob"_s, 0, CellEditor::Picture, "QLabel", QString::fromLatin1("\x89PNG\r\n\x1a\n"));
    add("zero date", u"t_date"_s, 1, CellEditor::Text, "QLineEdit", u"0000-00-00"_s);
    // QTime covers a single day from midnight. Times below zero or past 24 hours would be lost in
    // a time editor, so they are edited as text.
    add("negative time", u"t_time"_s, 1, CellEditor::Text, "QLineEdit", u"-838:59:59"_s);
    add("time past a day", u"t_time"_s, 2, CellEditor::Text, "QLineEdit", u"100:00:00"_s);
    add("zero datetime", u"t_datetime"_s, 1, CellEditor::Text, "QLineEdit", u"0000-00-00 00:00:00"_s);
    add("null date", u"t_date"_s, 2, CellEditor::Text, "QLineEdit", QString());
    add("tinyint(1) other value", u"t_bool"_s, 3, CellEditor::Text, "QLineEdit", u"7"_s);
}

void TestSqlQueryForm::editorsByType()
{
    QFETCH(QString, column);
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(QString, editorClass);
    QFETCH(QString, text);
    TSQLQueryForm *console = openConsole();
    // The order fixes which record stands in which row; the data rows address the cells by
    // position.
    run(console, u"select * from types order by id"_s);
    QCOMPARE(m_env->messages, QStringList());
    const ConsoleResultModel &model = console->result();
    const int c = model.result().columnIndex(column);
    QVERIFY(c >= 0);
    QCOMPARE(int(editorForCell(model, row, c)), kind);
    if (column != u"t_blob"_s)
        QCOMPARE(model.cellText(row, c), text);
    else
        QCOMPARE(model.cellBytes(row, c), std::optional<QByteArray>(text.toLatin1()));

    // Opening the editor and closing it again keeps the value.
    QTableView *view = grid(console);
    const QModelIndex at = view->model()->index(row, c);
    // The optional keeps NULL apart from an empty value, a difference that cellText() alone would
    // not show.
    const std::optional<QByteArray> before = model.cellBytes(row, c);
    QStyleOptionViewItem option;
    option.rect = view->visualRect(at);
    QAbstractItemDelegate *delegate = view->itemDelegateForIndex(at);
    // The viewport is the widget's parent, but the pointer deletes it first. A widget that is
    // destroyed takes itself out of its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> widget {delegate->createEditor(view->viewport(), option, at)};
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), editorClass);
    delegate->setEditorData(widget.get(), at);
    if (auto *line = qobject_cast<QLineEdit *>(widget.get()))
        QCOMPARE(line->text(), text);
    // Nothing was typed, so writing the editor back must leave the bytes alone and the model
    // unedited. A NULL date, for example, opens as an empty line and has to stay NULL, not turn
    // into an empty string.
    delegate->setModelData(widget.get(), view->model(), at);
    QCOMPARE(model.cellBytes(row, c), before);
    QVERIFY(!model.isEdited());
}

void TestSqlQueryForm::checkBoxes()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select t_bool, t_bit1 from types order by id"_s);
    QAbstractItemModel *model = grid(console)->model();
    for (int column : {0, 1}) {
        QCOMPARE(model->index(0, column).data(Qt::CheckStateRole), QVariant(Qt::Checked));
        QCOMPARE(model->index(1, column).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
        QCOMPARE(model->index(2, column).data(Qt::CheckStateRole), QVariant(Qt::Unchecked)); // NULL
        QVERIFY(model->flags(model->index(0, column)) & Qt::ItemIsUserCheckable);
    }
    // A TINYINT(1) holding 7 is shown as text.
    QCOMPARE(model->index(3, 0).data(Qt::CheckStateRole), QVariant());
    // With no check state the view draws no box, and the number itself stays visible.
    QCOMPARE(model->index(3, 0).data().toString(), u"7"_s);
    // Ticking a NULL cell gives 1; unticking the BIT gives its zero byte.
    QVERIFY(model->setData(model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(console->result().cellText(2, 0), u"1"_s);
    QVERIFY(model->setData(model->index(0, 1), Qt::Unchecked, Qt::CheckStateRole));
    // A BIT value is held as raw bytes, so the cleared cell is one byte of value zero, neither the
    // digit 0 nor an empty array.
    QCOMPARE(console->result().cellBytes(0, 1), std::optional<QByteArray>(QByteArray(1, '\0')));
}

void TestSqlQueryForm::editsStayInTheConsole()
{
    QTemporaryDir dir;
    TSQLQueryForm *console = openConsole();
    run(console, u"select id, v from scratch order by id"_s);
    QAbstractItemModel *model = grid(console)->model();
    QVERIFY(model->setData(model->index(0, 1), u"แก้ไข"_s));
    QCOMPARE(cell(grid(console), 0, 1), u"แก้ไข"_s);
    // The module asks over its own session and still finds the old value, so the edit changed the
    // console's copy and not the table.
    QCOMPARE(GetQueryValue(m_env->module, u"select v from scratch where id = 1"_s).toString(), u"a"_s);

    // What SAVE writes holds the edit.
    const QString path = dir.filePath(u"edited.cds"_s);
    console->chooseFile = [&](const FileRequest &) { return path; };
    click(console, u"btnSave"_s);
    waitIdle(console);
    QCOMPARE(Console::openResultFile(path).text(0, 1), u"แก้ไข"_s);

    // A number editor refuses what the type cannot hold.
    run(console, u"select t_ubig from types order by id"_s);
    QTableView *view = grid(console);
    const QModelIndex at = view->model()->index(0, 0);
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> widget {view->itemDelegate()->createEditor(view->viewport(), option, at)};
    auto *line = qobject_cast<QLineEdit *>(widget.get());
    QVERIFY(line);
    view->itemDelegate()->setEditorData(line, at);
    // This is 2 to the power of 64, one more than an unsigned BIGINT can hold. The cell keeps its
    // former value, and the same editor then accepts 42.
    line->setText(u"18446744073709551616"_s);
    view->itemDelegate()->setModelData(line, view->model(), at);
    QCOMPARE(console->result().cellText(0, 0), u"18446744073709551615"_s);
    line->setText(u"42"_s);
    view->itemDelegate()->setModelData(line, view->model(), at);
    QCOMPARE(console->result().cellText(0, 0), u"42"_s);
}

void TestSqlQueryForm::statementWithoutRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");
    QTest::newRow("update") << u"update scratch set v = \"z\" where id <= 2"_s << u"2 rows affected"_s;
    QTest::newRow("set") << u"set @x = 1"_s << u"0 rows affected"_s;
    // No row has the id 9, so the server counts one row. Replacing an existing row with other
    // values would count as two, the deletion and the insertion.
    QTest::newRow("replace") << u"replace into scratch values (9, \"r\")"_s << u"1 rows affected"_s;
}

void TestSqlQueryForm::statementWithoutRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    TSQLQueryForm *console = openConsole();
    // Fills the grid first, so that the test can see whether a statement without a result set
    // leaves the rows in place.
    run(console, u"select * from person"_s);
    run(console, sql);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(status(console), shown);
    QCOMPARE(grid(console)->model()->rowCount(), 100); // the grid is kept
    Db::Connection check;
    check.setParams(consoleParams());
    // The server by default counts only rows whose value really changes. Were the z values left in
    // place, the same update in a later test would report 0 rows in place of 2.
    check.execute(u"UPDATE scratch SET v = CASE id WHEN 1 THEN \"a\" WHEN 2 THEN \"b\" ELSE \"c\" END"_s);
    // Takes out row 9, which the replace case adds.
    check.execute(u"DELETE FROM scratch WHERE id > 3"_s);
}

// The console opens with the focus in its editor, and F5 runs the statement there.
void TestSqlQueryForm::f5RunsTheEditorsStatement()
{
    TSQLQueryForm *console = openConsole();
    // The focus arrives only once the window has become active, which can be a moment after it is
    // shown.
    QTRY_COMPARE(QApplication::focusWidget(), editor(console));
    QTest::keyClicks(editor(console), u"select * from person"_s);
    QTest::keyClick(editor(console), Qt::Key_F5);
    waitIdle(console);
    QCOMPARE(m_env->messages, QStringList());
    // F5 takes the same way as the button: the limit box is ticked on opening, so 100 of the 150
    // rows come.
    QCOMPARE(grid(console)->model()->rowCount(), 100);
    QVERIFY(console->findChild<QPushButton *>(u"btnRun"_s)->toolTip().endsWith(u"(F5)"_s));
}

// The last column is the size of the grid afterwards. Statements that return no rows leave the 100
// from the select before them, while a query replaces them with its own result.
void TestSqlQueryForm::execSaysWhatItDid_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rows");
    QTest::newRow("update") << u"update scratch set v = \"z\" where id <= 2"_s << u"2 rows affected"_s << 100;
    QTest::newRow("set") << u"set @x = 1"_s << u"0 rows affected"_s << 100;
    // A query runs as typed: no limit is added to it.
    QTest::newRow("select") << u"select * from person"_s << u"150 rows"_s << 150;
}

// EXEC runs the statement and its status line says what it did.
void TestSqlQueryForm::execSaysWhatItDid()
{
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    QFETCH(int, rows);
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    editor(console)->setPlainText(sql);
    click(console, u"btnExec"_s);
    waitIdle(console);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(status(console), shown);
    // The limit box is still ticked from run(), yet EXEC leaves the editor's text as it was typed.
    QCOMPARE(editor(console)->toPlainText(), sql);
    QCOMPARE(grid(console)->model()->rowCount(), rows);
    Db::Connection check;
    check.setParams(consoleParams());
    check.execute(u"UPDATE scratch SET v = CASE id WHEN 1 THEN \"a\" WHEN 2 THEN \"b\" ELSE \"c\" END"_s);
}

void TestSqlQueryForm::rejectedStatementKeepsGridAndEditor()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    run(console, u"select * from nosuch"_s);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    // The words compared are the server's own error text, so the server has to report its errors
    // in English.
    QVERIFY2(messages.first().contains(u"nosuch"_s) && messages.first().contains(u"doesn't exist"_s),
        qPrintable(messages.first()));
    // The limit was written into the editor before the server refused the statement, and it stays
    // there.
    QCOMPARE(editor(console)->toPlainText(), u"select * from nosuch\n limit 100"_s);
    QCOMPARE(grid(console)->model()->rowCount(), 100);
    QCOMPARE(headers(grid(console)), (QStringList {u"id"_s, u"fname"_s, u"note"_s}));
    QVERIFY(console->findChild<QPushButton *>(u"btnRun"_s)->isEnabled());
}

void TestSqlQueryForm::characterTheConnectionCannotCarry()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    // The first character exists in the connection's character set and the second does not. The
    // console reports the second by its code point, and the row keeps its value, so no version
    // with a substitute character reached the table.
    run(console, u"update scratch set v = \"ก中\" where id = 1"_s);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(u"\"中\" (U+4E2D)"_s), qPrintable(messages.first()));
    QCOMPARE(GetQueryValue(m_env->module, u"select v from scratch where id = 1"_s).toString(), u"a"_s);
    QCOMPARE(grid(console)->model()->rowCount(), 100);
}

void TestSqlQueryForm::useStaysInTheConsole()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"use "_s + TestServer::params(TestServer::Database::Jhcis).database);
    QCOMPARE(m_env->messages, QStringList());
    // The second run still sees the database chosen by the first, which shows that a console keeps
    // one session between its statements.
    run(console, u"select database()"_s);
    QCOMPARE(console->result().cellText(0, 0), TestServer::params(TestServer::Database::Jhcis).database);
    QCOMPARE(GetQueryValue(m_env->module, u"select database()"_s).toString(), Database);

    // After a sign-in to another database the console follows it.
    Db::ConnectionParams other = consoleParams();
    other.database = TestServer::params().database;
    // The module is connected anew to another database. The next run must report that one, and no
    // longer the database picked with USE above.
    m_env->connect(other);
    run(console, u"select database()"_s);
    QCOMPARE(console->result().cellText(0, 0), other.database);
}

void TestSqlQueryForm::saveAndOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("binary") << u"result.cds"_s;
    QTest::newRow("xml") << u"result.xml"_s;
    QTest::newRow("no extension") << u"result"_s;
}

void TestSqlQueryForm::saveAndOpen()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from types order by id"_s);
    console->chooseFile = [&](const FileRequest &) { return dir.filePath(name); };
    click(console, u"btnSave"_s);
    waitIdle(console);
    // A name without an extension gets .cds added, so "result" is found on disk as result.cds.
    const QString saved = name.contains(u'.') ? dir.filePath(name) : dir.filePath(name + u".cds"_s);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(readFile(saved).startsWith("<?xml"), name.endsWith(u".xml"_s));

    TSQLQueryForm *second = openConsole();
    // Gives the second console other rows and another statement first, so that anything left over
    // after OPEN would show in the checks.
    run(second, u"select * from person"_s);
    second->chooseFile = [&](const FileRequest &) { return saved; };
    click(second, u"btnOpen"_s);
    waitIdle(second);
    QCOMPARE(m_env->messages, QStringList());
    // The editor says where the rows came from, not the statement before.
    QCOMPARE(editor(second)->toPlainText(), u"-- Rows opened from "_s + QDir::toNativeSeparators(saved));
    QCOMPARE(status(second), u"4 rows from "_s + QDir::toNativeSeparators(saved));
    const ConsoleResultModel &a = console->result();
    const ConsoleResultModel &b = second->result();
    QCOMPARE(b.rowCount(), 4);
    QCOMPARE(headers(grid(second)), headers(grid(console)));
    // Compares bytes and not shown text: t_varchar is empty in the second record and NULL in the
    // third, and the file has to keep the two apart.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < a.columnCount(); ++column)
            QCOMPARE(b.cellBytes(row, column), a.cellBytes(row, column));
    }
    // The column width is worked out from the field's description, so equal widths show that the
    // description came through the file as well.
    QCOMPARE(grid(second)->columnWidth(1), grid(console)->columnWidth(1));
}

void TestSqlQueryForm::badFileLeavesTheGridEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.cds"_s);
    // The length is passed because the data ends in a zero byte, where a constructor given just
    // the C string would stop.
    writeFile(path, QByteArray("OCUMRSLT\x01\x00", 10));
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    console->chooseFile = [&](const FileRequest &) { return path; };
    click(console, u"btnOpen"_s);
    waitIdle(console);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().contains(u"bad.cds"_s));
    // Unlike a rejected statement, which keeps the former grid, a file that cannot be read leaves
    // neither rows nor columns.
    QCOMPARE(grid(console)->model()->rowCount(), 0);
    QCOMPARE(grid(console)->model()->columnCount(), 0);
}

void TestSqlQueryForm::stopEndsTheStatementOnTheServer()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    console->findChild<QCheckBox *>(u"IsLimit"_s)->setChecked(false);
    editor(console)->setPlainText(u"select sleep(30) as slept"_s);
    click(console, u"btnRun"_s);
    // RUN returns at once and the statement goes on in the background. RUN and SAVE stay disabled
    // for that time.
    QVERIFY(console->isBusy());
    QVERIFY(!console->findChild<QPushButton *>(u"btnRun"_s)->isEnabled());
    QVERIFY(!console->findChild<QPushButton *>(u"btnSave"_s)->isEnabled());
    Db::Connection watcher;
    watcher.setParams(consoleParams());
    // The watcher's own query contains the searched text too, but it begins with "select count",
    // so the pattern does not match it and the count stays exact.
    const QString running
        = u"select count(*) from information_schema.processlist where info like \"select sleep(30)%\""_s;
    // STOP is clicked only after the server is seen working on the statement; an earlier click
    // might come before there is anything to stop.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.query(running).text(0, 0), u"1"_s, 5000);

    QElapsedTimer clock;
    clock.start();
    click(console, u"btnStop"_s);
    waitIdle(console, 5000);
    // Far below the 30 seconds of the sleep, so the console cannot simply have waited for the
    // statement to finish.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY2(status(console).startsWith(u"Stopped"_s), qPrintable(status(console)));
    // Nothing of the stopped statement arrived: the person rows are not left under it.
    QCOMPARE(grid(console)->model()->rowCount(), 0);
    QCOMPARE(grid(console)->model()->columnCount(), 0);
    // The console being idle is not enough: the statement must also be gone from the server's
    // process list.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.query(running).text(0, 0), u"0"_s, 5000);

    // The console carries on with a new session.
    run(console, u"select 1 as one"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(console->result().cellText(0, 0), u"1"_s);
}

// Stopped after rows arrived: the grid holds those rows, and the status says they are not all.
void TestSqlQueryForm::stopKeepsTheRowsReceived()
{
    TSQLQueryForm *console = openConsole();
    run(console, u"select * from person"_s);
    // The table seq_1_to_500 comes from MariaDB's Sequence engine. At 0.2 seconds a row the full
    // result would take about 100 seconds, which leaves ample time to stop it halfway.
    console->findChild<QCheckBox *>(u"IsLimit"_s)->setChecked(false);
    // Each row outgrows the server's network buffer, so the rows reach the console one by one.
    editor(console)->setPlainText(
        u"select seq, repeat(\"x\", 40000) as filler, sleep(0.2) as slept from seq_1_to_500"_s);
    click(console, u"btnRun"_s);
    // Waits until the progress text counts at least one row, because stopping sooner would give
    // the empty grid of the test above.
    QTRY_VERIFY_WITH_TIMEOUT(status(console).contains(u"received"_s) && !status(console).contains(u" 0 rows"_s), 15000);
    click(console, u"btnStop"_s);
    waitIdle(console, 15000);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY2(status(console).startsWith(u"Stopped: "_s) && status(console).endsWith(u"the result is incomplete."_s),
        qPrintable(status(console)));
    const int rows = grid(console)->model()->rowCount();
    QVERIFY(rows > 0 && rows < 500);
    QCOMPARE(headers(grid(console)), (QStringList {u"seq"_s, u"filler"_s, u"slept"_s}));
    // The pattern leaves off the plural, so it fits "1 row" as well as "12 rows".
    QVERIFY2(status(console).contains(u"%1 row"_s.arg(rows)), qPrintable(status(console)));
}

void TestSqlQueryForm::ceilingCutsTheResult()
{
    TSQLQueryForm *console = openConsole();
    console->setMaxResultMB(1);
    run(console, u"select seq, repeat(\"x\", 1000) as filler from seq_1_to_5000"_s, false);
    QCOMPARE(m_env->messages, QStringList());
    const qsizetype rows = console->result().rowCount();
    // A row holds 1,000 characters and a small number, so about a thousand rows fill 1 MB. The
    // range leaves room for what the model stores besides the text.
    QVERIFY2(rows > 900 && rows < 1100, qPrintable(QString::number(rows)));
    // The held size may pass the ceiling slightly, here by no more than about two rows.
    QVERIFY(console->result().result().heldBytes() <= 1024 * 1024 + 2048);
    // The C locale leaves out group separators by default. Clearing its options brings them back,
    // so that 1040 is written as 1,040, as in the status line.
    QLocale grouped = QLocale::c();
    grouped.setNumberOptions({});
    QVERIFY2(
        status(console).contains(u"ceiling"_s) && status(console).contains(u" %1 rows"_s.arg(grouped.toString(rows))),
        qPrintable(status(console)));

    // Under the ceiling the whole result comes.
    run(console, u"select seq from seq_1_to_5000"_s, false);
    QCOMPARE(console->result().rowCount(), 5000);
    QCOMPARE(status(console), u"5,000 rows"_s);
}

void TestSqlQueryForm::ceilingCutsAnOpenedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("binary") << u"big.cds"_s;
    QTest::newRow("xml") << u"big.xml"_s;
}

void TestSqlQueryForm::ceilingCutsAnOpenedFile()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Db::ResultSet::Builder builder(
        {{.name = u"filler"_s, .type = Db::FieldType::Text, .nativeType = 252}}, Db::TextEncoding::Tis620);
    const QByteArray filler(1000, 'x');
    // The result has a single column, so each added cell completes a row. The file holds 5,000
    // rows of 1,000 bytes, nearly five times the ceiling set below.
    for (int row = 0; row < 5000; ++row)
        builder.addCell(filler.constData(), std::size_t(filler.size()));
    Console::saveResultFile(builder.finish(), path, Console::resultFileFormatFor(path));

    TSQLQueryForm *console = openConsole();
    console->setMaxResultMB(1);
    console->chooseFile = [&](const FileRequest &) { return path; };
    click(console, u"btnOpen"_s);
    waitIdle(console);
    QCOMPARE(m_env->messages, QStringList());
    const qsizetype rows = console->result().rowCount();
    // Each row counts as 1,008 bytes: the filler's 1,000 and 8 more. 1,048,576 divided by 1,008 is
    // 1,040 and a fraction, so 1,040 whole rows fit.
    QCOMPARE(rows, 1024 * 1024 / 1008);
    QVERIFY2(status(console).contains(u"ceiling of 1 MB"_s) && status(console).contains(u" 1,040 rows"_s)
            && status(console).contains(u"the rest of the file was not read"_s),
        qPrintable(status(console)));
}

void TestSqlQueryForm::twoConsolesTwoSessions()
{
    TSQLQueryForm *first = openConsole();
    TSQLQueryForm *second = openConsole();
    run(first, u"select connection_id()"_s);
    run(second, u"select connection_id()"_s);
    // The server gives each session its own connection id, so different ids mean that consoles
    // share no session, and with it no USE or user variables.
    QVERIFY(first->result().cellText(0, 0) != second->result().cellText(0, 0));
    QVERIFY(GetQueryValue(m_env->module, u"select connection_id()"_s).toString() != first->result().cellText(0, 0));
}

void TestSqlQueryForm::closingStopsTheStatement()
{
    TSQLQueryForm *console = openConsole();
    console->findChild<QCheckBox *>(u"IsLimit"_s)->setChecked(false);
    // Sleeps 31 seconds and not 30, so that the pattern below cannot match the statement of the
    // stop test.
    editor(console)->setPlainText(u"select sleep(31)"_s);
    click(console, u"btnRun"_s);
    Db::Connection watcher;
    watcher.setParams(consoleParams());
    const QString running
        = u"select count(*) from information_schema.processlist where info like \"select sleep(31)%\""_s;
    QTRY_COMPARE_WITH_TIMEOUT(watcher.query(running).text(0, 0), u"1"_s, 5000);
    QElapsedTimer clock;
    clock.start();
    // The window must really be deleted on closing, not just hidden. The QPointer turns null when
    // that happens, which may be after close() has returned.
    console->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TSQLQueryForm> alive {console};
    QVERIFY(console->close());
    QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
    // Closing must break the statement off; waiting for it would take the whole 31 seconds.
    QVERIFY(clock.elapsed() < 3000);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.query(running).text(0, 0), u"0"_s, 5000);
}

// Takes a picture on request and is skipped otherwise. The environment variable names the target
// file, whose extension decides the image format.
void TestSqlQueryForm::screenshot()
{
    const QString file = qEnvironmentVariable("OCUMARA_SCREENSHOT");
    if (file.isEmpty())
        QSKIP("set OCUMARA_SCREENSHOT to a .png file to take a picture");
    TSQLQueryForm *console = openConsole();
    console->setGeometry(console->screen()->availableGeometry().adjusted(20, 20, -20, -20));
    QVERIFY(QTest::qWaitForWindowExposed(console));
    // The types table has just four records, so the left join fills the columns for ids 1 to 4 and
    // leaves them NULL in the other 36 rows.
    run(console,
        u"select p.id, p.fname, t.t_varchar, t.t_text, t.t_date, t.t_bool\n"
        "from person p left join types t on t.id = p.id\nwhere p.id <= 40"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTest::qWait(500);
    // Window id 0 stands for the whole screen, so the picture also shows whatever else is visible
    // around the console.
    QVERIFY(console->screen()->grabWindow(0).save(file));
}

QTEST_MAIN(TestSqlQueryForm)
#include "test_sqlqueryform.moc"
