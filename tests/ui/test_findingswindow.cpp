// SPDX-License-Identifier: GPL-3.0-or-later
// The data-set window's data check: the command, the findings window (grid, summary, sorting,
// double-click to the row, workbook of the findings).
#include "core/config/usersettings.h"
#include "datasets/datasetwindows.h"
#include "datasets/findingswindow.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "tests/support/workbookreader.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

class TestFindingsWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commandWaitsForACheck();
    void findingsOfPopulation();
    void opensCentredOnItsWindow();
    void keysCheckOpenAndCloseIt();
    void doubleClickSelectsTheRow_data();
    void doubleClickSelectsTheRow();
    void workbookOfTheFindings();
    void unknownVaReadings_data();
    void unknownVaReadings();

private:
    // Runs the check and then the quality command on window. The result stays owned by window's
    // object tree; it is null unless exactly one findings window is there.
    FindingsWindow *openFindings(QWidget *window);
};

void TestFindingsWindow::init()
{
    startModule(TestServer::caseParams(u"person-hosxp-check"_s));
}

void TestFindingsWindow::cleanup()
{
    finishModule();
}

// The Snellen VA windows: a reading the code table does not know is a warning, with the reading.
void TestFindingsWindow::unknownVaReadings_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("findings"); ///< "row column value" of each finding

    QTest::newRow("hosxp") << u"screen-va-hosxp-check"_s
                           << QStringList {u"2 va_r 20/25"_s, u"2 va_l  6/9"_s, u"3 va_r CF 3"_s, u"5 va_r ๖/๖"_s};
    QTest::newRow("jhcis") << u"screen-va-jhcis-check"_s
                           << QStringList {u"2 va_r 20/25"_s, u"2 va_l 6/6M"_s, u"3 va_r 20/40"_s, u"4 va_l H.M."_s,
                                  u"5 va_l x"_s};
}

void TestFindingsWindow::unknownVaReadings()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, findings);

    m_env->connect(TestServer::caseParams(caseName));
    QWidget *window = caseName.contains(u"hosxp"_s)
        ? static_cast<QWidget *>(m_windows.open<Tfrm_screen_va>(m_env->module))
        : m_windows.open<TFrm_Screen_VaJ>(m_env->module);
    setRange(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    FindingsWindow *shown = openFindings(window);
    QVERIFY(shown);
    QTableView *grid = shown->grid();
    QStringList found;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QCOMPARE(cell(grid, row, 5), Check::ruleText(Check::Rule::VaReadingUnknown));
        found.append(cell(grid, row, 0) + u' ' + cell(grid, row, 3) + u' ' + cell(grid, row, 4));
    }
    QCOMPARE(found, findings);
    QCOMPARE(shown->findChild<QLabel *>(u"findingsSummary"_s)->text(),
        u"ตรวจ 5 แถว: ส่งออกไม่ได้ 0 แถว, คำเตือน %1 รายการ"_s.arg(findings.size()));
}

FindingsWindow *TestFindingsWindow::openFindings(QWidget *window)
{
    click(window, u"checkButton"_s);
    click(window, u"qualityCheckButton"_s);
    // A second findings window left open would make the count 2 and the result null, so callers
    // verify the pointer before using it.
    const QList<FindingsWindow *> found = window->findChildren<FindingsWindow *>();
    return found.size() == 1 ? found.front() : nullptr;
}

void TestFindingsWindow::commandWaitsForACheck()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    auto *command = window->findChild<QPushButton *>(u"qualityCheckButton"_s);
    QVERIFY(command);
    QCOMPARE(command->text(), u"ตรวจสอบคุณภาพข้อมูล"_s);
    QVERIFY(!command->isEnabled());
    click(window, u"checkButton"_s);
    QVERIFY(command->isEnabled());

    // A new check closes the findings of the rows it replaces.
    const QPointer<FindingsWindow> findings = openFindings(window);
    QVERIFY(findings);
    click(window, u"checkButton"_s);
    QTRY_VERIFY(!findings);
}

void TestFindingsWindow::findingsOfPopulation()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    FindingsWindow *findings = openFindings(window);
    QVERIFY(findings);
    QVERIFY(findings->isVisible());
    QCOMPARE(m_env->messages, QStringList());
    QTableView *grid = findings->grid();
    QCOMPARE(headers(grid),
        (QStringList {u"แถว"_s, u"เลขประจำตัวประชาชน"_s, u"ชื่อ-สกุล"_s, u"คอลัมน์"_s, u"ค่า"_s, u"ผลการตรวจ"_s}));
    QCOMPARE(grid->model()->rowCount(), 8);
    // In the rows' order: row 2 first, its "|" in the first name stopping the export.
    QCOMPARE(cell(grid, 0, 0), u"2"_s);
    QCOMPARE(cell(grid, 0, 1), u"1101700203451"_s);
    QCOMPARE(cell(grid, 0, 2), u"สม|หญิง ใจดี"_s);
    QCOMPARE(cell(grid, 0, 3), u"fname"_s);
    QCOMPARE(cell(grid, 0, 5), Check::ruleText(Check::Rule::SeparatorInValue));
    QCOMPARE(cell(grid, 7, 0), u"5"_s);
    QCOMPARE(cell(grid, 7, 5), u"วันเกิดย้อนหลังเกิน 120 ปี"_s);
    QCOMPARE(
        findings->findChild<QLabel *>(u"findingsSummary"_s)->text(), u"ตรวจ 5 แถว: ส่งออกไม่ได้ 2 แถว, คำเตือน 6 รายการ"_s);

    // The grid's own sorting: by row, highest first, as a number.
    grid->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    QCOMPARE(cell(grid, 0, 0), u"5"_s);
    QCOMPARE(cell(grid, 7, 0), u"2"_s);
    grid->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);
    QCOMPARE(cell(grid, 0, 3), u"birthdate"_s);
}

// From the keyboard: F5 checks, F7 opens the findings, Escape closes them.
void TestFindingsWindow::keysCheckOpenAndCloseIt()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window opens with the focus on its check command (it has no dates or pickers).
    QTRY_COMPARE(QApplication::focusWidget(), window->findChild<QPushButton *>(u"checkButton"_s));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(count(window)->text(), u"5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    auto *findings = window->findChild<FindingsWindow *>();
    QVERIFY(findings && findings->isVisible());
    const QPointer<FindingsWindow> guard {findings};
    findings->activateWindow();
    QTRY_VERIFY(findings->isActiveWindow());
    QTest::keyClick(findings->focusWidget() ? findings->focusWidget() : findings, Qt::Key_Escape);
    QTRY_VERIFY(guard.isNull());
}

// Not at the screen's corner over the main window's title bar: centred on the window it checked.
void TestFindingsWindow::opensCentredOnItsWindow()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    // On the screen (a findings window is kept on the screen, whatever its opener does).
    const QRect screen = window->screen()->availableGeometry();
    window->setGeometry(
        screen.adjusted(screen.width() / 8, screen.height() / 8, -screen.width() / 8, -screen.height() / 8));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FindingsWindow *findings = openFindings(window);
    QVERIFY(findings);
    QVERIFY(QTest::qWaitForWindowExposed(findings));
    const QPoint expected = window->frameGeometry().center();
    // Window frames may differ by a few pixels between the two windows.
    QTRY_VERIFY2((findings->frameGeometry().center() - expected).manhattanLength() < 40,
        qPrintable(u"%1,%2 against %3,%4"_s.arg(findings->frameGeometry().center().x())
                       .arg(findings->frameGeometry().center().y())
                       .arg(expected.x())
                       .arg(expected.y())));
    QVERIFY(findings->frameGeometry().top() > window->frameGeometry().top());
}

void TestFindingsWindow::doubleClickSelectsTheRow_data()
{
    QTest::addColumn<bool>("sortedGrid");
    QTest::newRow("grid in result order") << false;
    QTest::newRow("grid sorted by cid, descending") << true;
}

void TestFindingsWindow::doubleClickSelectsTheRow()
{
    QFETCH(bool, sortedGrid);
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    FindingsWindow *findings = openFindings(window);
    QVERIFY(findings);
    if (sortedGrid)
        grid(window)->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    QTableView *list = findings->grid();
    // Each finding leads to its own row of the data-set window's grid.
    for (const int at : {4, 0, 7}) {
        const QModelIndex index = list->model()->index(at, 1);
        QVERIFY(QTest::qWaitForWindowExposed(findings));
        list->scrollTo(index);
        // The view takes a double click as one on the item its press landed on.
        const QPoint point = list->visualRect(index).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
        const qsizetype row = window->currentResultRow();
        QCOMPARE(row + 1, cell(list, at, 0).toLongLong());
        QCOMPARE(window->result().text(row, window->result().columnIndex(u"cid"_s)), cell(list, at, 1));
        QVERIFY(grid(window)->selectionModel()->isRowSelected(grid(window)->currentIndex().row()));
    }
}

void TestFindingsWindow::workbookOfTheFindings()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    FindingsWindow *findings = openFindings(window);
    QVERIFY(findings);
    findings->grid()->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    // The dialog opens in the data-set window's export folder box, as the box stands then.
    const QString box = m_env->dir.filePath(u"box"_s);
    QVERIFY(QDir().mkpath(box));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(QDir::toNativeSeparators(box));
    const QString path = m_env->dir.filePath(u"findings.xlsx"_s);
    QString suggested;
    findings->chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        return path;
    };
    click(findings, u"findingsWorkbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(suggested, QDir {box}.filePath(u"data_check.xls"_s));
    QCOMPARE(UserSettings::lastSaveFolder(), m_env->dir.path());
    const QJsonArray rows = WorkbookReader::rows(WorkbookReader::read(path));
    QCOMPARE(rows.size(), 9);
    QCOMPARE(WorkbookReader::texts(rows[0].toArray()).front(), u"แถว"_s);
    // The grid's order, the row as a number.
    QCOMPARE(rows[1].toArray()[0].toObject()[u"v"_s].toDouble(), 5.0);
    QCOMPARE(rows[8].toArray()[0].toObject()[u"v"_s].toDouble(), 2.0);
}

QTEST_MAIN(TestFindingsWindow)
#include "test_findingswindow.moc"
