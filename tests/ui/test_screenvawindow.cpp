// SPDX-License-Identifier: GPL-3.0-or-later
// The Snellen VA windows: the workbook they write, a check over a date range fills the grid, and
// the VA export writes the same bytes as the golden case. What every twin shows is checked in
// test_twinwindows.cpp.
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "datasets/datasetwindows.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Opens each of the two VA windows against test data, one window per patient database, and checks
// what the user would see and what lands on disk. The private open() picks the window class from a
// flag, so the tests run the same steps on both. A test loads its data with useCase() before
// opening a window, sets the date range, clicks the check button, and then reads the grid, the
// count label and the exported file. init() and cleanup() start and finish a module around each
// test and each data row.
class TestScreenVaWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void workbookIsTheVaWorkbook_data();
    void workbookIsTheVaWorkbook();
    void checkWithRangeFillsTheGrid_data();
    void checkWithRangeFillsTheGrid();
    void reversedRangeGivesNoRows();

private:
    DataSetWindow *open(bool jhcis);
};

void TestScreenVaWindow::initTestCase()
{
    // Text that goes through the default locale would otherwise vary with the machine that runs
    // the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestScreenVaWindow::init()
{
    startModule();
}

void TestScreenVaWindow::cleanup()
{
    finishModule();
}

DataSetWindow *TestScreenVaWindow::open(bool jhcis)
{
    if (jhcis)
        return m_windows.open<TFrm_Screen_VaJ>(m_env->module);
    return m_windows.open<Tfrm_screen_va>(m_env->module);
}

void TestScreenVaWindow::workbookIsTheVaWorkbook_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("Tfrm_screen_va") << false;
    QTest::newRow("TFrm_Screen_VaJ") << true;
}

void TestScreenVaWindow::workbookIsTheVaWorkbook()
{
    QFETCH(bool, jhcis);
    DataSetWindow *window = open(jhcis);
    QCOMPARE(window->definition().workbook.prefix, u"eye_va_"_s);
    QCOMPARE(window->definition().workbook.format, Export::WorkbookFormat::Xls);
}

void TestScreenVaWindow::checkWithRangeFillsTheGrid_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("rows");
    QTest::newRow("hosxp") << u"screen-va-hosxp"_s << u"export_eye_va_07477.txt"_s << 18;
    QTest::newRow("jhcis") << u"screen-va-jhcis"_s << u"export_eye_va_03779.txt"_s << 27;
}

void TestScreenVaWindow::checkWithRangeFillsTheGrid()
{
    QFETCH(QString, caseName);
    QFETCH(QString, fileName);
    QFETCH(int, rows);
    useCase(caseName);
    // The end of the case name chooses the window: "screen-va-jhcis" opens TFrm_Screen_VaJ,
    // "screen-va-hosxp" opens Tfrm_screen_va. A new case has to keep to this naming.
    DataSetWindow *window = open(caseName.endsWith(u"jhcis"_s));
    setRange(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    click(window, u"checkButton"_s);
    // Checked before the grid, so that a failed query shows up as its message and not as a wrong
    // row count.
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), rows);
    QCOMPARE(count(window)->text(), QString::number(rows));
    // Every column is centred but the names.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const bool name = column == 3 || column == 4;
        QCOMPARE(alignment(view, 0, column) == int(Qt::AlignCenter), !name);
    }
    QCOMPARE(cell(view, 0, 10), u"F"_s);

    // The export gets a folder of its own, because the folder's whole file list is compared below
    // and must hold the one exported file.
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    const QString expected = QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/") + caseName + u"/expected.txt"_s;
    QVERIFY(!expected.isEmpty());
    QCOMPARE(readFile(folder + u'/' + fileName), readFile(expected));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {fileName});
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + folder});
    // The bar ends at the number of rows written: 18 for the first case, 27 for the second.
    QCOMPARE(window->findChild<QProgressBar *>(u"pg"_s)->value(), rows);
}

void TestScreenVaWindow::reversedRangeGivesNoRows()
{
    useCase(u"screen-va-jhcis"_s);
    DataSetWindow *window = open(true);
    // The range starts on 31 March and ends on 1 January. The window accepts this without a
    // message and shows zero rows.
    setRange(window, QDate(2026, 3, 31), QDate(2026, 1, 1));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    QCOMPARE(count(window)->text(), u"0"_s);

    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    click(window, u"textExport0"_s);
    // With no rows the file name has nothing between its last underscore and the extension, where
    // the full cases have a number such as 07477. The content is the header line with its CRLF.
    QCOMPARE(readFile(m_env->dir.filePath(u"export_eye_va_.txt"_s)),
        QByteArray("cid|pname|fname|lname|birthday|sex|address|moo|aid|unit|va_r|va_l|va_date|hospcode\r\n"));
    // The file of the header alone is written, and said, as any other.
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + m_env->dir.path()});
}

QTEST_MAIN(TestScreenVaWindow)
#include "test_screenvawindow.moc"
