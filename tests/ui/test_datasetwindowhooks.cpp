// SPDX-License-Identifier: GPL-3.0-or-later
// What a window that extends the data-set window gets: its hooks called at the right moments, and a
// second query for exports that read other rows.
#include "datasets/datasetwindow.h"
#include "datasets/resulttablemodel.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "widgets/waithelper.h"
#include "widgets/waitstatusform.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// A window that uses every hook: counts checks, offers one grid command, colours odd rows.
class HookedWindow final : public DataSetWindow
{
public:
    using DataSetWindow::DataSetWindow;

    int checks = 0;
    // -1 means that the hook never ran, which a check that finds no rows (0) can't be mistaken
    // for.
    qsizetype rowsSeenAfterCheck = -1;
    int menuRow = -2;

protected:
    // Reads the result inside the hook, so the test can tell that the rows are already in place
    // when the hook is called.
    void afterCheck() override
    {
        ++checks;
        rowsSeenAfterCheck = result().rowCount();
    }
    // Notes which result row is current while the menu is being built, then adds the one command
    // the test looks for.
    void addGridActions(QMenu *menu) override
    {
        menuRow = int(currentResultRow());
        menu->addAction(u"ทำเครื่องหมาย"_s);
    }
    // Rows count from 0, so of three rows only row 1 is red. An invalid QVariant leaves a row
    // without a background of its own.
    QVariant rowBackground(qsizetype resultRow) const override
    {
        return resultRow % 2 ? QVariant(QColor(Qt::red)) : QVariant();
    }
};

// A window that fixes a column's width and keeps it through checks.
class FixedWidthWindow final : public DataSetWindow
{
public:
    FixedWidthWindow(THOSxPDM &module, const DataSets::DataSetDefinition &definition)
        : DataSetWindow {module, definition}
    {
        // The grid already exists here, because the base class constructor has finished.
        grid()->setColumnWidth(1, 173);
    }

protected:
    // The empty body is what keeps the width of 173: the base class would fit the columns to their
    // contents after a check.
    void sizeColumns() override { }
};

} // namespace

class TestDataSetWindowHooks : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hooksFollowTheCheck();
    void gridMenuShowsTheSubclassCommands();
    void fixedColumnWidths();
    void textExportReadsItsOwnQuery();
    void cancelledExportLeavesNoFile();
    void textExportLeavesTheLastRowCurrent_data();
    void textExportLeavesTheLastRowCurrent();
    void cancelledCheckEndsTheStatement();

private:
    DataSets::DataSetDefinition definition(const QString &listSql, const QString &exportSql = {});
    HookedWindow *open(const DataSets::DataSetDefinition &definition);
};

void TestDataSetWindowHooks::init()
{
    startModule(TestServer::caseParams(u"person-hosxp"_s));
}

void TestDataSetWindowHooks::cleanup()
{
    finishModule();
}

// Builds a definition whose queries are paths to files, not SQL text, so each statement is first
// written to the test's folder. The file names are fixed, so a second call in the same test writes
// to the same paths.
DataSets::DataSetDefinition TestDataSetWindowHooks::definition(const QString &listSql, const QString &exportSql)
{
    const auto file = [this](const QString &name, const QString &sql) {
        const QString path = m_env->dir.filePath(name);
        writeFile(path, u"-- a query for the test\n"_s.toUtf8() + sql.toUtf8());
        return path;
    };
    DataSets::DataSetDefinition d {.title = u":: ทดสอบ"_s, .checkCaption = u"ตรวจสอบ"_s, .rowNumberCaption = u"No"_s};
    d.queries.insert(DataSets::QueryRole::List, file(u"list.sql"_s, listSql));
    // Without export SQL the role is left out altogether, and the window has only its list query.
    if (!exportSql.isEmpty())
        d.queries.insert(DataSets::QueryRole::Export, file(u"export.sql"_s, exportSql));
    // The grid puts the row number in column 0, so "name" is grid column 1 and "hospcode" is
    // column 2.
    d.columns = {{.column = u"name"_s}, {.column = u"hospcode"_s}};
    return d;
}

// Shows the window but runs no check; the caller sets what it needs, such as the export folder,
// and then clicks checkButton.
HookedWindow *TestDataSetWindowHooks::open(const DataSets::DataSetDefinition &definition)
{
    HookedWindow *window = m_windows.add(new HookedWindow {m_env->module, definition});
    window->show();
    return window;
}

void TestDataSetWindowHooks::hooksFollowTheCheck()
{
    HookedWindow *window = open(definition(
        u"SELECT \"ก\" AS name, \"07477\" AS hospcode UNION ALL SELECT \"ข\", \"07477\" UNION ALL SELECT \"ค\", \"07477\""_s));
    // Opening the window alone must not count as a check.
    QCOMPARE(window->checks, 0);
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(window->checks, 1);
    QCOMPARE(window->rowsSeenAfterCheck, 3);

    // Each row's background comes from the window, by result row.
    const QAbstractItemModel *model = grid(window)->model();
    // Asked through the grid's model rather than the hook itself, so this also covers the way from
    // the model back to the window.
    QVERIFY(!model->index(0, 1).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!model->index(2, 2).data(Qt::BackgroundRole).isValid());
}

void TestDataSetWindowHooks::gridMenuShowsTheSubclassCommands()
{
    HookedWindow *window = open(definition(u"SELECT \"ก\" AS name, \"07477\" AS hospcode"_s));
    click(window, u"checkButton"_s);
    auto *view = grid(window);
    // The menu hook reads the current row, so a cell must be made current before the menu is
    // requested.
    view->setCurrentIndex(view->model()->index(0, 1));
    QStringList shown;
    // Queued before the menu is requested, because the request doesn't return while the menu is
    // open. The timer fires inside the menu's event loop, reads the commands and closes it. With
    // no menu open, the list stays empty and the comparison below fails.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                shown << action->text();
            menu->close();
        }
    });
    // Emits the request directly instead of simulating a right click; the position is the centre
    // of the cell in row 0.
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(0, 1)).center());
    QCOMPARE(shown, QStringList {u"ทำเครื่องหมาย"_s});
    QCOMPARE(window->menuRow, 0);
}

// A window that sizes its columns itself keeps its widths through a check; one that does not has
// them fitted to what the check found.
void TestDataSetWindowHooks::fixedColumnWidths()
{
    // Sixty characters make the text wider than 173 pixels, so a column fitted to it can be told
    // from the fixed one.
    const DataSets::DataSetDefinition d = definition(u"SELECT REPEAT(\"ก\", 60) AS name, \"07477\" AS hospcode"_s);
    auto *fixed = m_windows.add(new FixedWidthWindow {m_env->module, d});
    fixed->show();
    QCOMPARE(grid(fixed)->columnWidth(1), 173);
    // Shows that 173 isn't simply the width a column starts with.
    QVERIFY(grid(fixed)->columnWidth(2) != 173);
    click(fixed, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(grid(fixed)->columnWidth(1), 173);

    HookedWindow *fitted = open(d);
    click(fitted, u"checkButton"_s);
    QVERIFY(grid(fitted)->columnWidth(1) > 173);
}

void TestDataSetWindowHooks::textExportReadsItsOwnQuery()
{
    // The grid lists one row; the export query gives two, and the export writes those.
    DataSets::DataSetDefinition d = definition(u"SELECT \"ก\" AS name, \"07477\" AS hospcode"_s,
        u"SELECT \"x\" AS code, \"07477\" AS hospcode UNION ALL SELECT \"y\", \"07477\""_s);
    d.textExports = {{.caption = u"ส่งออก"_s,
        .prefix = u"export_test_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"code"_s, .column = u"code"_s}},
        .source = DataSets::QueryRole::Export}};
    HookedWindow *window = open(d);
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"checkButton"_s);
    QCOMPARE(window->result().rowCount(), 1);
    // One check fills both results: a single row for the grid and two rows for the export.
    QCOMPARE(window->result(DataSets::QueryRole::Export).rowCount(), 2);
    click(window, u"textExport0"_s);
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + folder});
    // The file name is the prefix, the unit code from the rows and the extension: "export_test_" +
    // "07477" + ".txt". The content is a heading line and one line per row, each ended by CR LF.
    QCOMPARE(readFile(folder + u"/export_test_07477.txt"_s), QByteArray("code\r\nx\r\ny\r\n"));
    // The worker's progress reached the bar.
    const auto *bar = window->findChild<QProgressBar *>(u"pg"_s);
    // Two is the row count of the export query; the list's single row would have given 1.
    QCOMPARE(bar->maximum(), 2);
    QCOMPARE(bar->value(), 2);
}

void TestDataSetWindowHooks::cancelledExportLeavesNoFile()
{
    // seq_1_to_2000000 is a virtual table of MariaDB's Sequence engine. Two million rows keep the
    // export busy long enough for the stop command to reach it.
    DataSets::DataSetDefinition d = definition(u"SELECT seq AS name, \"07477\" AS hospcode FROM seq_1_to_2000000"_s);
    d.textExports = {{.caption = u"ส่งออก"_s,
        .prefix = u"export_test_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"name"_s, .column = u"name"_s}}}};
    HookedWindow *window = open(d);
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + u"/export_test_07477.txt"_s;
    // Puts a file where the export is going to write, so that a lost or half-written target would
    // show.
    writeFile(target, "last month");
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"checkButton"_s);
    QCOMPARE(window->result().rowCount(), 2000000);

    // A stop command during the export: the file being written goes, last month's stays.
    bool stopped = false;
    // Queued before the click, so it runs once the export lets events through. The return value is
    // kept to show that there was something to cancel.
    QTimer::singleShot(0, this, [&stopped] { stopped = Wait::cancelCurrent(); });
    click(window, u"textExport0"_s);
    QVERIFY(stopped);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(readFile(target), QByteArray("last month"));
    // Hidden files are listed too, so a leftover partial file with a dot name would be noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"export_test_07477.txt"_s});
}

void TestDataSetWindowHooks::cancelledCheckEndsTheStatement()
{
    HookedWindow *window = open(definition(u"SELECT SLEEP(30) AS name, \"07477\" AS hospcode"_s));
    // Counts the matching statements on the server over a connection of its own, since the
    // window's is busy. The pattern is tied to the start of the statement, so the watcher's own
    // query, which begins with SELECT COUNT, doesn't count itself.
    const auto running = [] {
        Db::Connection watcher;
        watcher.setParams(TestServer::caseParams(u"person-hosxp"_s));
        return watcher
            .query(u"SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT SLEEP(30)%'"_s)
            .value(0, 0)
            .toLongLong();
    };
    // The indicator's cancel button, clicked once the statement runs on the server.
    TWaitStatusForm indicator;
    auto *cancel = indicator.findChild<QPushButton *>(u"cancelButton"_s);
    QTimer stopper;
    bool stopped = false;
    connect(&stopper, &QTimer::timeout, this, [&] {
        // The visibility test comes first, so the server is asked only while the indicator shows.
        // The flag limits the test to one click, even if the statement is still listed at the next
        // tick.
        if (!stopped && indicator.isVisible() && running() > 0) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            stopped = true;
        }
    });
    stopper.start(50);
    // Returns long before the 30 seconds are over if the cancel works; the timer does its clicking
    // while this call is waiting.
    click(window, u"checkButton"_s);
    stopper.stop();
    QVERIFY(stopped);
    // Left as a failed check leaves it, and nothing to report: the user asked for it.
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(!window->hasResult());
    QCOMPARE(window->checks, 0);
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    // Retries for a while, as the server may need a moment to drop the statement from its process
    // list.
    QTRY_COMPARE(running(), 0);
}

void TestDataSetWindowHooks::textExportLeavesTheLastRowCurrent_data()
{
    QTest::addColumn<bool>("ownQuery");
    QTest::newRow("list query") << false;
    QTest::newRow("export query") << true;
}

// Runs the same steps twice: an export of the list's own rows moves the current row to the last
// one written, while an export from another query has no matching rows in the grid and leaves it
// alone.
void TestDataSetWindowHooks::textExportLeavesTheLastRowCurrent()
{
    QFETCH(bool, ownQuery);
    // Three units; sorted by name descending, the last row in result order ("ค", 00003) is on top.
    DataSets::DataSetDefinition d = definition(
        u"SELECT \"ก\" AS name, \"00001\" AS hospcode UNION ALL SELECT \"ข\", \"00002\" UNION ALL SELECT \"ค\", \"00003\""_s,
        ownQuery ? u"SELECT \"x\" AS name, \"00009\" AS hospcode"_s : QString());
    d.textExports = {{.caption = u"ส่งออก"_s,
        .prefix = u"export_test_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"name"_s, .column = u"name"_s}},
        .source = ownQuery ? DataSets::QueryRole::Export : DataSets::QueryRole::List}};
    HookedWindow *window = open(d);
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"checkButton"_s);
    auto *view = grid(window);
    // After sorting, view rows 0, 1 and 2 show result rows 2, 1 and 0.
    view->sortByColumn(1, Qt::DescendingOrder);
    // The middle row is result row 1 in either order, and it is not the last row, so a move by the
    // export can be seen.
    view->setCurrentIndex(view->model()->index(1, 1));
    QCOMPARE(window->currentResultRow(), 1);

    click(window, u"textExport0"_s);
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + folder});
    // Result row 2 is the last one the list export wrote; with its own query the selection stays
    // on row 1.
    QCOMPARE(window->currentResultRow(), ownQuery ? 1 : 2);
    if (!ownQuery)
        QCOMPARE(view->currentIndex().row(), 0); // on top after the sort

    // The workbook is then named after the current row's unit.
    QString suggested;
    // Records the suggested name and returns an empty path, so no file is chosen.
    window->chooseFile = [&suggested](const FileRequest &request) {
        suggested = request.start;
        return QString();
    };
    click(window, u"workbookButton"_s);
    // Row 1 belongs to unit 00002 and row 2 to 00003. The export query's 00009 must not turn up,
    // as the name follows the grid's current row.
    QVERIFY2(suggested.endsWith(ownQuery ? u"00002"_s : u"00003"_s), qPrintable(suggested));
}

QTEST_MAIN(TestDataSetWindowHooks)
#include "test_datasetwindowhooks.moc"
