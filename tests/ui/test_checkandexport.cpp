// SPDX-License-Identifier: GPL-3.0-or-later
// The data-set window's own work, on the population windows: the check fills the grid and counts it, the
// text exports and the workbook write what the grid holds, the date boxes, the folder button and the
// query-text viewer. What each fixed-name twin shows is checked in test_twinwindows.cpp.
#include "core/config/usersettings.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "core/text/tis620.h"
#include "datasets/datasetwindows.h"
#include "datasets/daterangebar.h"
#include "datasets/exportbar.h"
#include "datasets/frm_sql.h"
#include "datasets/resulttablemodel.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/userconfig.h"
#include "tests/support/windowtest.h"
#include "widgets/waithelper.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#ifdef Q_OS_UNIX
#include <array>

#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Drives data-set windows against the test server by clicking their buttons and typing into their
// boxes, then compares the grid, the count, the written files and the collected messages. init()
// sets up a new user's settings, a module and a case database; a test then opens a window or
// builds one from a query of its own, and clicks the check button before it looks at results. Grid
// column 0 holds the record's number, so the first data column is 1. gridOrder() maps shown rows
// back to result rows, which lets sorting be checked apart from the values.
const QString ViewerText = u"-- ประชากรในเขตรับผิดชอบ\nSELECT p.cid, p.fname FROM person p WHERE p.fname = \"สมชาย\"\n"_s;

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name. init() and
// cleanup() run around every row, so windows, messages and user settings do not carry over from
// one row to the next. The default locale is process-wide and is not reset there.
class TestCheckAndExport : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void checkFillsTheGrid_data();
    void checkFillsTheGrid();
    void countUsesThousandsSeparator();
    void countGroupsUnderEveryLocale_data();
    void countGroupsUnderEveryLocale();
    void emptyResult();
    void emptyTextExportLeavesTheBarStill();
    void sortingKeepsEachRecordsNumber();
    void sortingFollowsEachKindOfValue_data();
    void sortingFollowsEachKindOfValue();
    void columnsFitCaptionsAndValues();
    void textExportWritesResultOrder();
    void textExportBeforeCheck();
    void textExportToMissingFolder();
    void textExportWithSeparatorInValue();
    void textExportWithoutFolder_data();
    void textExportWithoutFolder();
    void workbookBeforeCheck();
    void workbookTakesTheChosenNameWithItsExtension();
    void workbookCancelled();
    void workbookTakesTheUserMask_data();
    void workbookTakesTheUserMask();
    void workbookDialogOpensInTheExportFolder();
    void workbookDialogFolder_data();
    void workbookDialogFolder();
    void newWindowStartsWhereTheLastExportWent();
    void failingCheckLeavesTheGridEmpty();
    void cancelledCheckLeavesGridAndCountEmpty();
    void closingDuringACheckStopsItAndCloses_data();
    void closingDuringACheckStopsItAndCloses();
    void dateRangeFillsThePlaceholders();
    void dateBoxTakesTheErasYear_data();
    void dateBoxTakesTheErasYear();
    void dateBoxStepsInTheEra_data();
    void dateBoxStepsInTheEra();
    void dateBoxGivesWhatWasTyped_data();
    void dateBoxGivesWhatWasTyped();
    void calendarCountsInTheEra_data();
    void calendarCountsInTheEra();
    void gridShowsTheErasYear_data();
    void gridShowsTheErasYear();
    void exportsAreTheSameInEitherEra();
    void folderButtonSetsTheFolder();
    void maskedText_data();
    void maskedText();
    void viewerDecodesEachEncoding_data();
    void viewerDecodesEachEncoding();
    void viewerMissingFile();

private:
    DataSets::DataSetDefinition queryDefinition(const QString &sql, bool dateRange = false);

    /// A window whose check returns its from-date as the server got it.
    DataSetWindow *dateEchoWindow();

    // Held by pointer so that cleanup() can destroy it at a chosen moment, which puts the
    // environment variables back.
    std::unique_ptr<TemporaryUserConfig> m_userConfig;
};

void TestCheckAndExport::initTestCase()
{
    // The count's digit grouping follows the default locale, so it is fixed here; otherwise
    // "1,234" would depend on the machine that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestCheckAndExport::init()
{
    // A new user of the PC: dates in the Buddhist era.
    m_userConfig = std::make_unique<TemporaryUserConfig>();
    // A failed check in init() keeps the test function from running, so no test goes on to write
    // into the real user's settings.
    QVERIFY(m_userConfig->isValid());
    startModule();
    // The database most tests expect. A test that needs another calls useCase() again before it
    // opens its window.
    useCase(u"person-hosxp"_s);
}

void TestCheckAndExport::cleanup()
{
    // The module ends while the variables still name the temporary folder, so settings written
    // during the shutdown go there too. Only then is the real environment restored.
    finishModule();
    m_userConfig.reset();
}

// Writes the SQL to a file, since a definition names its query by path, and fills in the smallest
// definition that can be checked. The caller adds columns and exports. With dateRange set, the
// window shows its date boxes and the query may use :date_from and :date_to.
DataSets::DataSetDefinition TestCheckAndExport::queryDefinition(const QString &sql, bool dateRange)
{
    // Numbered by the windows open so far: the first gets query0.sql, and one built after another
    // window gets query1.sql. Two definitions made before either window is added would share a
    // file, and the second query would overwrite the first.
    const QString file = m_env->dir.filePath(u"query%1.sql"_s.arg(m_windows.size()));
    writeFile(file, u"-- a query for the test\n"_s.toUtf8() + sql.toUtf8());
    DataSets::DataSetDefinition d {.title = u":: ทดสอบ"_s,
        .checkCaption = u"ตรวจสอบ"_s,
        .dateRange = dateRange,
        .queries = {{DataSets::QueryRole::List, file}},
        .rowNumberCaption = u"No"_s};
    d.workbook.prefix = u"test_"_s;
    return d;
}

void TestCheckAndExport::checkFillsTheGrid_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<int>("rows");
    QTest::newRow("hosxp") << u"person-hosxp"_s << 4;
    QTest::newRow("jhcis") << u"person-jhcis"_s << 3;
}

// The same check on both back ends. The row count and the numbering hold for each; the cell values
// are compared for the first only, where the case's people are known, and the second is held to
// the day-first shape of its birth date.
void TestCheckAndExport::checkFillsTheGrid()
{
    QFETCH(QString, caseName);
    QFETCH(int, rows);
    useCase(caseName);
    // The two windows are different classes, so one side is cast to their common base to give the
    // conditional expression a single type.
    DataSetWindow *window = caseName.endsWith(u"jhcis"_s)
        ? static_cast<DataSetWindow *>(m_windows.open<TFrm_PersonJ>(m_env->module))
        : m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(grid(window)->model()->rowCount(), rows);
    QCOMPARE(count(window)->text(), QString::number(rows));
    for (int row = 0; row < rows; ++row) {
        // Numbers start at 1 while rows start at 0.
        QCOMPARE(cell(grid(window), row, 0), QString::number(row + 1));
        QCOMPARE(alignment(grid(window), row, 0), int(Qt::AlignCenter));
    }
    if (caseName == u"person-hosxp"_s) {
        // The first person by village number; the cid through its mask.
        QCOMPARE(cell(grid(window), 0, 1), u"3 4001 00123 45 6"_s);
        QCOMPARE(cell(grid(window), 0, 3), u"สมชาย"_s);
        QCOMPARE(cell(grid(window), 0, 6), u"05/03/2523"_s); // 1980, in the Buddhist era
        QCOMPARE(cell(grid(window), 2, 1), QString()); // empty cid stays empty
        QCOMPARE(alignment(grid(window), 0, 1), int(Qt::AlignCenter));
        QCOMPARE(alignment(grid(window), 0, 3), int(Qt::AlignLeft | Qt::AlignVCenter));
    } else {
        // JHCIS sends the birth date as a date; the grid shows it day first.
        QVERIFY(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4}$"_s).match(cell(grid(window), 0, 6)).hasMatch());
    }
}

void TestCheckAndExport::countUsesThousandsSeparator()
{
    // The server's sequence tables produce their rows from their name, here 1 to 1234, so a result
    // large enough to need a separator takes no stored data.
    DataSets::DataSetDefinition d = queryDefinition(u"SELECT seq AS hospcode FROM seq_1_to_1234"_s);
    d.columns = {{.column = u"hospcode"_s, .caption = u"รหัส"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(count(window)->text(), u"1,234"_s);
    QCOMPARE(grid(window)->model()->rowCount(), 1234);
    QCOMPARE(headers(grid(window)), (QStringList {u"No"_s, u"รหัส"_s}));
    // The last row, index 1233, carries number 1234. The number column is not grouped, unlike the
    // count.
    QCOMPARE(cell(grid(window), 1233, 0), u"1234"_s);
}

// The C locale writes no group separators by default, yet the count must have them, so it has rows
// of its own. German shows that a locale's own separator is used and not a fixed comma: 2730
// becomes "2.730".
void TestCheckAndExport::countGroupsUnderEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    const QLocale english {QLocale::English, QLocale::UnitedStates};
    const QLocale thai {QLocale::Thai, QLocale::Thailand};
    const QLocale german {QLocale::German, QLocale::Germany};
    QTest::newRow("en_US") << english << qint64(2730) << u"2,730"_s;
    QTest::newRow("en_US millions") << english << qint64(1234567) << u"1,234,567"_s;
    QTest::newRow("th_TH") << thai << qint64(2730) << u"2,730"_s;
    QTest::newRow("th_TH below a thousand") << thai << qint64(999) << u"999"_s;
    QTest::newRow("C") << QLocale::c() << qint64(2730) << u"2,730"_s;
    QTest::newRow("C millions") << QLocale::c() << qint64(1234567) << u"1,234,567"_s;
    QTest::newRow("C none") << QLocale::c() << qint64(0) << u"0"_s;
    QTest::newRow("de_DE own separator") << german << qint64(2730) << u"2.730"_s;
}

void TestCheckAndExport::countGroupsUnderEveryLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, count);
    QFETCH(QString, expected);
    QLocale::setDefault(locale);
    // Declared right after the change, because a failing comparison returns from the function at
    // once and the later tests would then run under this row's locale.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    ExportBar bar {{}};
    bar.setCount(count);
    QCOMPARE(bar.findChild<QLabel *>(u"lblCount"_s)->text(), expected);
}

// An empty result is still a result, so the count reads "0". A check that failed or was cancelled
// leaves the count blank instead, as the tests for those cases show.
void TestCheckAndExport::emptyResult()
{
    useCase(u"person-jhcis-nobody"_s);
    auto *window = m_windows.open<TFrm_PersonJ>(m_env->module);
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(count(window)->text(), u"0"_s);
    QCOMPARE(grid(window)->model()->rowCount(), 0);
}

void TestCheckAndExport::emptyTextExportLeavesTheBarStill()
{
    // The sequence ends at 10, so the condition leaves no rows while the column still exists.
    DataSets::DataSetDefinition d = queryDefinition(u"SELECT seq AS hospcode FROM seq_1_to_10 WHERE seq > 10"_s);
    d.columns = {{.column = u"hospcode"_s, .caption = u"รหัส"_s}};
    d.textExports = {{.caption = u"Text"_s,
        .prefix = u"empty_"_s,
        .extension = u".txt"_s,
        .fields = {{.header = u"HOSPCODE"_s, .column = u"hospcode"_s}}}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(count(window)->text(), u"0"_s);
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    click(window, u"textExport0"_s);
    // An export without records succeeds. There is no record to take a unit code from, so the file
    // name is the bare prefix and extension, "empty_.txt".
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + m_env->dir.path()});
    QVERIFY(QFile::exists(m_env->dir.filePath(u"empty_.txt"_s)));

    // A range of 0..0 would show the bar as busy; it stands empty instead.
    auto *progress = window->findChild<QProgressBar *>(u"pg"_s);
    QVERIFY(progress->maximum() > progress->minimum());
    QCOMPARE(progress->value(), progress->minimum());
}

// The number belongs to the record, not to the screen row. The test remembers each name's number,
// sorts by name, and expects every name to have kept its number.
void TestCheckAndExport::sortingKeepsEachRecordsNumber()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    QTableView *view = grid(window);
    // Keyed by first name, which works because the four names differ; two equal names would
    // overwrite each other's number and fail the comparison below.
    QMap<QString, QString> numberOf; // fname → number before sorting
    for (int row = 0; row < 4; ++row)
        numberOf.insert(cell(view, row, 3), cell(view, row, 0));

    // Moving the sort indicator sorts the grid just as a click on the header does.
    view->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    QStringList names;
    for (int row = 0; row < 4; ++row) {
        names << cell(view, row, 3);
        QCOMPARE(cell(view, row, 0), numberOf.value(cell(view, row, 3)));
    }
    QStringList sorted = names;
    // This orders plain character codes, while the grid sorts Thai by its own rules. Both agree
    // for the names of this case; a name with a leading vowel added to it could part them.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QCOMPARE(names, sorted);
    QVERIFY(names != numberOf.keys()); // the order did change

    // Sorting by the number column restores result order.
    view->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    QCOMPARE(window->gridOrder(), (QList<qsizetype> {0, 1, 2, 3}));
}

namespace {

// Six rows of every kind the grid sorts, each column with a NULL: Thai names, numbers, dates,
// Buddhist-era birth texts, and numbers held as text.
const QString SortRows = uR"(SELECT "07477" AS hospcode, "เก่ง" AS name, 10 AS amount, DATE("2024-01-05") AS seen,
        "05/03/2553" AS born, "12" AS code
    UNION ALL SELECT "07477", "กมล", 9, DATE("2023-12-31"), "17/11/2552", "9"
    UNION ALL SELECT "07477", "แก้ว", 100, NULL, "01/01/2554", "100"
    UNION ALL SELECT "07477", "ไก่", NULL, DATE("2024-01-04"), NULL, NULL
    UNION ALL SELECT "07477", "ขวัญ", -3, DATE("2022-06-01"), "31/12/2552", "-3"
    UNION ALL SELECT "07477", NULL, 2.5, DATE("2024-01-05"), "", "2.5")"_s;

} // namespace

// The row lists give result rows in the order they should be shown, with NULL first when
// ascending. For the names that is the NULL of row 5, then rows 1, 0, 2 and 3, which begin with ก
// once the leading vowel is passed over, and last row 4 with ข.
void TestCheckAndExport::sortingFollowsEachKindOfValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QList<qsizetype>>("rows");
    // Leading vowels (เ แ ไ) do not decide the order: ก-words before ข-words.
    QTest::newRow("thai names") << 1 << Qt::AscendingOrder << QList<qsizetype> {5, 1, 0, 2, 3, 4};
    QTest::newRow("thai names descending") << 1 << Qt::DescendingOrder << QList<qsizetype> {4, 3, 2, 0, 1, 5};
    // NULL, -3, 2.5, 9, 10, 100.
    QTest::newRow("numbers") << 2 << Qt::AscendingOrder << QList<qsizetype> {3, 4, 5, 1, 0, 2};
    // Equal dates keep their result order, in both directions.
    QTest::newRow("dates") << 3 << Qt::AscendingOrder << QList<qsizetype> {2, 4, 1, 3, 0, 5};
    // Not the exact reverse of the row above: rows 0 and 5 share 2024-01-05 and stay in that order
    // both ways, where a plain reversal would put 5 before 0.
    QTest::newRow("dates descending") << 3 << Qt::DescendingOrder << QList<qsizetype> {0, 5, 3, 1, 4, 2};
    // By the day they name, Buddhist-era years; an empty text before the dates.
    QTest::newRow("birth texts") << 4 << Qt::AscendingOrder << QList<qsizetype> {3, 5, 1, 4, 0, 2};
    // Compared by value. As text, "100" and "12" would come before "9".
    QTest::newRow("numbers as text") << 5 << Qt::AscendingOrder << QList<qsizetype> {3, 4, 5, 1, 0, 2};
    QTest::newRow("row numbers descending") << 0 << Qt::DescendingOrder << QList<qsizetype> {5, 4, 3, 2, 1, 0};
}

void TestCheckAndExport::sortingFollowsEachKindOfValue()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QList<qsizetype>, rows);
    DataSets::DataSetDefinition d = queryDefinition(SortRows);
    // Counting the number column as 0, these are columns 1 to 5, which is what the data rows'
    // column refers to.
    d.columns = {{.column = u"name"_s}, {.column = u"amount"_s},
        {.column = u"seen"_s, .display = DataSets::Display::Date}, {.column = u"born"_s}, {.column = u"code"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), 6);
    // Chosen before sorting, so that the test can see the current row follow its record to a new
    // place.
    view->setCurrentIndex(view->model()->index(2, 1)); // result row 2, "แก้ว"

    view->horizontalHeader()->setSortIndicator(column, order);
    QCOMPARE(window->gridOrder(), rows);
    // The shown number is the result row plus one: when the order begins with 5, the first cell
    // reads "6".
    for (int row = 0; row < rows.size(); ++row)
        QCOMPARE(cell(view, row, 0), QString::number(rows[row] + 1));
    // The current row stays on its record.
    QCOMPARE(window->currentResultRow(), 2);
    QCOMPARE(cell(view, view->currentIndex().row(), 1), u"แก้ว"_s);

    // A new check shows the new result in result order.
    click(window, u"checkButton"_s);
    QCOMPARE(window->gridOrder(), (QList<qsizetype> {0, 1, 2, 3, 4, 5}));
    // Section -1 means that no column is marked as sorted, which matches the restored result
    // order.
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
}

// Widths are measured with the fonts the grid and its header really use, so the test holds
// whatever font the machine has. The first half wants everything to fit, and the second wants one
// overlong value to be limited.
void TestCheckAndExport::columnsFitCaptionsAndValues()
{
    // The population grid: the masked ID and every caption on one line, nothing cut off.
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    QTableView *view = grid(window);
    QVERIFY(!view->wordWrap());
    const QFontMetrics metrics = view->fontMetrics();
    const QFontMetrics headerMetrics = view->horizontalHeader()->fontMetrics();
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(view->columnWidth(column) > headerMetrics.horizontalAdvance(caption), qPrintable(caption));
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString text = cell(view, row, column);
            // The 4 pixels on top of the text leave room for the cell's own margins, without which
            // the text would be shortened on screen.
            QVERIFY2(view->columnWidth(column) > metrics.horizontalAdvance(text) + 4,
                qPrintable(u"%1: %2 px, column %3 px"_s.arg(text)
                               .arg(metrics.horizontalAdvance(text))
                               .arg(view->columnWidth(column))));
        }
    }
    QCOMPARE(cell(view, 0, 1), u"3 4001 00123 45 6"_s);

    // A long caption is shown whole; a very long value is cut rather than widening the column
    // past the screen.
    const QString caption = u"ขวา VA (ใส่แว่นเดิม)"_s;
    // The note is 400 letters wide, far more than a column should take.
    DataSets::DataSetDefinition d
        = queryDefinition(u"SELECT \"07477\" AS hospcode, \"6/6\" AS va, REPEAT(\"ก\", 400) AS note"_s);
    d.columns = {{.column = u"va"_s, .caption = caption}, {.column = u"note"_s}};
    auto *wide = m_windows.add(new DataSetWindow {m_env->module, d});
    wide->show();
    click(wide, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *wideView = grid(wide);
    QVERIFY(wideView->columnWidth(1) > headerMetrics.horizontalAdvance(caption));
    // The limit is checked from both sides: narrower than the whole value, yet wide enough for 20
    // letters, so a column that collapsed would fail too.
    QVERIFY(wideView->columnWidth(2) < metrics.horizontalAdvance(cell(wideView, 0, 2)));
    QVERIFY(wideView->columnWidth(2) >= metrics.horizontalAdvance(u"ก"_s.repeated(20)));
}

// The grid is sorted first and the files are then compared with the golden file, which is in
// result order. A match shows that the export reads the result and not the rows as they are
// displayed.
void TestCheckAndExport::textExportWritesResultOrder()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    grid(window)->horizontalHeader()->setSortIndicator(3, Qt::DescendingOrder);
    // Guards the test itself: if sorting had changed nothing, the file comparison would prove
    // nothing about order.
    QVERIFY(window->gridOrder() != (QList<qsizetype> {0, 1, 2, 3}));

    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    // The second export differs from the first in its extension; the content must be the same
    // bytes.
    click(window, u"textExport1"_s);

    const QString cases = QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/person-hosxp/expected.txt");
    QVERIFY(!cases.isEmpty());
    const QByteArray expected = readFile(cases);
    // readFile() might return nothing for a file that is not there, and two empty contents would
    // compare equal.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(readFile(folder + u"/export_person_07477.txt"_s), expected);
    QCOMPARE(readFile(folder + u"/export_person_07477.csv"_s), expected);
    QCOMPARE(m_env->kinds, (QList<Messages::Kind> {Messages::Kind::Information, Messages::Kind::Information}));
    QCOMPARE(takeMessages(), (QStringList {u" Save to "_s + folder, u" Save to "_s + folder}));
    auto *progress = window->findChild<QProgressBar *>(u"pg"_s);
    // The bar counts records, and this case has four.
    QCOMPARE(progress->maximum(), 4);
    QCOMPARE(progress->value(), 4);
}

// Without a check there is no data set to write. Each button must answer with a warning, and
// comparing the folder's listing before and after shows that not even an empty file was started.
void TestCheckAndExport::textExportBeforeCheck()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    const QStringList before = QDir(m_env->dir.path()).entryList(QDir::Files);
    click(window, u"textExport0"_s);
    click(window, u"textExport1"_s);
    QCOMPARE(m_env->kinds, (QList<Messages::Kind> {Messages::Kind::Warning, Messages::Kind::Warning}));
    QCOMPARE(takeMessages(),
        (QStringList {u"Cannot perform this operation on a closed dataset"_s,
            u"Cannot perform this operation on a closed dataset"_s}));
    QCOMPARE(QDir(m_env->dir.path()).entryList(QDir::Files), before);
}

// The export does not create the folder. The reason comes from the system and varies, so the test
// asks for one message that has some text and is not the success message.
void TestCheckAndExport::textExportToMissingFolder()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    const QString folder = m_env->dir.filePath(u"missing/folder"_s);
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(!messages[0].startsWith(u" Save to "_s), qPrintable(messages[0]));
    QVERIFY(!messages[0].isEmpty());
    QVERIFY(!QDir(folder).exists());
}

// A value containing the field separator would shift the columns of its line, so the export must
// refuse it as a whole. The file of an earlier export is put in place first, to show that a
// refused export leaves it as it was.
void TestCheckAndExport::textExportWithSeparatorInValue()
{
    useCase(u"person-hosxp-pipe"_s);
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + u"/export_person_07477.txt"_s, "last month");
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    const QString expected = QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/person-hosxp-pipe/expected-error.txt");
    QCOMPARE(takeMessages(), QStringList {QString::fromUtf8(readFile(expected))});
    QCOMPARE(readFile(folder + u"/export_person_07477.txt"_s), QByteArray("last month"));
    // Hidden files are listed as well, so a temporary file left behind by the stopped export would
    // be noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"export_person_07477.txt"_s});
}

void TestCheckAndExport::textExportWithoutFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"   "_s;
}

void TestCheckAndExport::textExportWithoutFolder()
{
    QFETCH(QString, folder);
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    // Joined to the file name, an empty folder names a file at the root.
    const QString rootFile = u"/export_person_07477.txt"_s;
    // Whatever already lies at the root is left alone: the clean-up removes the file only when it
    // was not there before, and it runs even if a comparison fails.
    const bool wasThere = QFile::exists(rootFile);
    const auto tidy = qScopeGuard([&] {
        if (!wasThere)
            QFile::remove(rootFile);
    });
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    // Blanks must be treated like an empty box, and the message has to say that nothing was
    // written.
    QCOMPARE(takeMessages(),
        QStringList {u"No export folder is given: choose the folder to write to. No file was written."_s});
    QCOMPARE(QFile::exists(rootFile), wasThere);
}

void TestCheckAndExport::workbookBeforeCheck()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    int asked = 0;
    // chooseFile replaces the file dialog. Counting the calls shows that the missing result is
    // reported before the user is asked for a name.
    window->chooseFile = [&asked](const FileRequest &) {
        ++asked;
        return QString();
    };
    click(window, u"workbookButton"_s);
    QCOMPARE(takeMessages(), QStringList {u"Field 'hospcode' not found"_s});
    QCOMPARE(asked, 0);
}

// The window suggests a name without an extension and passes the extension separately. The user's
// answer "list.txt" must be saved as "list.xls", so the format decides the extension and not what
// was typed.
void TestCheckAndExport::workbookTakesTheChosenNameWithItsExtension()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    // Sorting and moving the current row beforehand shows that neither disturbs the suggested
    // name.
    grid(window)->horizontalHeader()->setSortIndicator(3, Qt::AscendingOrder);
    grid(window)->setCurrentIndex(grid(window)->model()->index(2, 3));
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    FileRequest asked;
    window->chooseFile = [&](const FileRequest &request) {
        asked = request;
        return m_env->dir.filePath(u"list.txt"_s);
    };
    click(window, u"workbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    // The unit's name in the window's export folder.
    QCOMPARE(asked.start, folder + u"/person_07477"_s);
    QCOMPARE(asked.defaultSuffix, u"xls"_s);
    QVERIFY(!QFile::exists(m_env->dir.filePath(u"list.txt"_s)));
    const QByteArray written = readFile(m_env->dir.filePath(u"list.xls"_s));
    // The first bytes prove that a real .xls file was written and not text under that name. On a
    // mismatch the first 16 bytes are printed in hex.
    QVERIFY2(written.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")), written.left(16).toHex().constData());
}

void TestCheckAndExport::workbookCancelled()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    const QStringList before = QDir(m_env->dir.path()).entryList(QDir::Files);
    // An empty path is how chooseFile reports a cancelled dialog. It is no error, so neither a
    // message nor a file may follow.
    window->chooseFile = [](const FileRequest &) { return QString(); };
    click(window, u"workbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(QDir(m_env->dir.path()).entryList(QDir::Files), before);
}

// The enum travels as an int, which QTest can store without registering a type. Each format is
// written once to a free name and once over an existing file, because replacing a file could carry
// over its old rights.
void TestCheckAndExport::workbookTakesTheUserMask_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("replacing");
    QTest::newRow("xls, new") << int(Export::WorkbookFormat::Xls) << false;
    QTest::newRow("xls, over a 0644 file") << int(Export::WorkbookFormat::Xls) << true;
    QTest::newRow("xlsx, new") << int(Export::WorkbookFormat::Xlsx) << false;
    QTest::newRow("xlsx, over a 0644 file") << int(Export::WorkbookFormat::Xlsx) << true;
}

// A new file asks for at most 0666, and a mask of 077 leaves 0600. The same is expected over a
// file that had 0644, so the rights come from the user's mask and not from the file replaced.
void TestCheckAndExport::workbookTakesTheUserMask()
{
#ifndef Q_OS_UNIX
    QSKIP("Windows has no file-creation mask: a workbook takes its folder's rights (core.atomicfile)");
#else
    QFETCH(int, format);
    QFETCH(bool, replacing);
    DataSets::DataSetDefinition d = queryDefinition(u"SELECT \"07477\" AS hospcode, \"สมชาย\" AS fname"_s);
    d.columns = {{.column = u"hospcode"_s, .caption = u"รหัส"_s}, {.column = u"fname"_s, .caption = u"ชื่อ"_s}};
    d.workbook.format = Export::WorkbookFormat(format);
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);

    const QString path = m_env->dir.filePath(u"book."_s + Export::extensionOf(d.workbook.format));
    if (replacing) {
        writeFile(path, "last month");
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    window->chooseFile = [&](const FileRequest &) { return path; };
    // The mask belongs to the whole process. It is put back straight after the click and before
    // any comparison, since a failing one would return and leave it set for the tests that follow.
    const mode_t saved = ::umask(077);
    click(window, u"workbookButton"_s);
    ::umask(saved);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(readFile(path) != "last month");
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The file type bits are masked off so that only the permissions are compared.
    QCOMPARE(int(info.st_mode & 0777), 0600);
#endif
}

// chooseFile is left alone here, so the window's real dialog appears. It blocks the click until it
// is closed, which is why the test inspects and accepts it from a timer.
void TestCheckAndExport::workbookDialogOpensInTheExportFolder()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    const QString folder = m_env->dir.filePath(u"books"_s);
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + u"/person_07477.xls"_s, "an older workbook");
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);

    // The window's own dialog: it opens in the folder box with the unit's name, and takes the
    // existing file without asking.
    QString openedIn;
    QStringList named;
    bool asksBeforeReplacing = true;
    // Queued before the click and fired inside the dialog's own event loop. If another window is
    // active it returns without touching anything.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        openedIn = dialog->directory().absolutePath();
        named = dialog->selectedFiles();
        asksBeforeReplacing = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // accept() is protected in QFileDialog but public in QDialog. As it is virtual, the call
        // through the base still runs the file dialog's version.
        static_cast<QDialog *>(dialog)->accept(); // as the Save button does
    });
    click(window, u"workbookButton"_s);
    QCOMPARE(openedIn, QDir {folder}.absolutePath());
    QCOMPARE(named, QStringList {folder + u"/person_07477.xls"_s});
    QVERIFY(!asksBeforeReplacing);
    QCOMPARE(m_env->messages, QStringList());
    const QByteArray written = readFile(folder + u"/person_07477.xls"_s);
    QVERIFY2(written.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")), written.left(16).toHex().constData());
}

// Each word stands for a folder that workbookDialogFolder() looks up. "missing" is the one it does
// not create, and "home" means the user's files folder.
void TestCheckAndExport::workbookDialogFolder_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("savedBefore");
    QTest::addColumn<QString>("expected");
    // The export folder box when it names a folder; else the folder last saved to; else the
    // user's own files, never the program's folder.
    QTest::newRow("box names a folder") << u"box"_s << true << u"box"_s;
    QTest::newRow("box names no folder") << u"missing"_s << true << u"saved"_s;
    QTest::newRow("box empty") << QString() << true << u"saved"_s;
    QTest::newRow("box names no folder, nothing saved yet") << u"missing"_s << false << u"home"_s;
}

void TestCheckAndExport::workbookDialogFolder()
{
    QFETCH(QString, box);
    QFETCH(bool, savedBefore);
    QFETCH(QString, expected);
    // All folders exist before the window opens, so only the box's content and the remembered
    // folder decide the outcome.
    for (const QString &folder : {u"box"_s, u"saved"_s, u"chosen"_s})
        QVERIFY(QDir {m_env->dir.path()}.mkpath(folder));
    if (savedBefore)
        UserSettings::setLastSaveFolder(m_env->dir.filePath(u"saved"_s));
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    window->findChild<QLineEdit *>(u"exportFolder"_s)
        ->setText(box.isEmpty() ? QString() : QDir::toNativeSeparators(m_env->dir.filePath(box)));
    QString suggested;
    // Records the suggestion but answers with a third folder, so the folder remembered afterwards
    // can be told apart from both the box and the earlier setting.
    window->chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        return m_env->dir.filePath(u"chosen/book.xls"_s);
    };
    click(window, u"workbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    // With the box on "missing" and "saved" remembered, the suggestion is saved/person_07477; with
    // nothing remembered it falls to the user's files folder.
    const QString folder = expected == u"home"_s ? Platform::userFilesFolder() : m_env->dir.filePath(expected);
    QCOMPARE(suggested, QDir {folder}.filePath(u"person_07477"_s));
    // Remembered for the next dialog of any window.
    QCOMPARE(UserSettings::lastSaveFolder(), m_env->dir.filePath(u"chosen"_s));
}

// The export folder box of a new window starts where the user's last text export went; a new user
// starts at their own files.
void TestCheckAndExport::newWindowStartsWhereTheLastExportWent()
{
    auto *first = m_windows.open<Tfrm_person>(m_env->module);
    auto *box = first->findChild<QLineEdit *>(u"exportFolder"_s);
    QCOMPARE(box->text(), QDir::toNativeSeparators(Platform::userFilesFolder()));
    click(first, u"checkButton"_s);
    const QString folder = m_env->dir.filePath(u"exports"_s);
    QVERIFY(QDir().mkpath(folder));
    box->setText(QDir::toNativeSeparators(folder));
    click(first, u"textExport0"_s);
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + QDir::toNativeSeparators(folder)});

    // An export that fails leaves the remembered folder as it was.
    box->setText(QDir::toNativeSeparators(m_env->dir.filePath(u"missing"_s)));
    click(first, u"textExport0"_s);
    const QStringList failed = takeMessages();
    QCOMPARE(failed.size(), 1);
    QVERIFY2(!failed[0].startsWith(u" Save to "_s), qPrintable(failed[0]));
    // Opened after one export that worked and one that failed, so its box must name the folder of
    // the first.
    auto *second = m_windows.open<Tfrm_person>(m_env->module);
    QCOMPARE(second->findChild<QLineEdit *>(u"exportFolder"_s)->text(), QDir::toNativeSeparators(folder));
}

// A successful check comes first, so that there are rows, a count and a current row for the
// failing one to remove. Keeping the old rows would let a user export them as if they were the new
// result.
void TestCheckAndExport::failingCheckLeavesTheGridEmpty()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    click(window, u"checkButton"_s);
    QCOMPARE(count(window)->text(), u"4"_s);

    // Only the database name changes; host, user and port stay valid, so the server answers and
    // its message names the unknown database.
    Db::ConnectionParams params = m_env->module.MyConnection1.params();
    params.database = u"no_such_database"_s;
    m_env->module.MyConnection1.setParams(params);
    click(window, u"checkButton"_s);
    const QStringList failed = takeMessages();
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed[0].contains(u"no_such_database"_s), qPrintable(failed[0]));
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    // The count follows the grid, not the check before.
    QCOMPARE(count(window)->text(), QString());
    QVERIFY(!grid(window)->currentIndex().isValid());

    // The data set is closed again: exports say so.
    click(window, u"textExport0"_s);
    click(window, u"workbookButton"_s);
    QCOMPARE(takeMessages(),
        (QStringList {u"Cannot perform this operation on a closed dataset"_s, u"Field 'hospcode' not found"_s}));
}

// A check makes the first row current; one that is cancelled empties the grid and the count with it.
void TestCheckAndExport::cancelledCheckLeavesGridAndCountEmpty()
{
    // SLEEP returns 0 when it finishes, which makes the condition true. A start before 2000 sleeps
    // 0 seconds and gives three rows at once, while a later one sleeps 30 seconds per row, long
    // enough for the check to be caught while it waits. One window can so have a quick check
    // followed by a slow one.
    DataSets::DataSetDefinition d = queryDefinition(
        u"SELECT seq AS hospcode FROM seq_1_to_3 WHERE SLEEP(IF(:date_from < \"2000-01-01\", 0, 30)) = 0 AND :date_to <> \"\""_s,
        true);
    d.columns = {{.column = u"hospcode"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    // The quick range, giving the grid three rows and a current row that the cancelled check must
    // clear.
    setRange(window, QDate(1999, 1, 1), QDate(1999, 1, 2));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(count(window)->text(), u"3"_s);
    QCOMPARE(grid(window)->currentIndex().row(), 0);
    QCOMPARE(window->currentResultRow(), 0);

    // This range makes the server sleep until the wait is cancelled.
    setRange(window, QDate(2026, 1, 1), QDate(2026, 1, 2));
    QTimer stopper;
    stopper.setInterval(20);
    // The wait begins only inside the click below, at a moment the test cannot know, so it tries
    // every 20 ms until cancelCurrent() reports that it found a wait to cancel.
    connect(&stopper, &QTimer::timeout, this, [&stopper] {
        if (Wait::cancelCurrent())
            stopper.stop();
    });
    stopper.start();
    click(window, u"checkButton"_s);
    // The user asked for the stop, so it is not reported as an error.
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(!window->hasResult());
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    QCOMPARE(count(window)->text(), QString());
    QVERIFY(!grid(window)->currentIndex().isValid());
    // -1 stands for no current record, in agreement with the grid's invalid index.
    QCOMPARE(window->currentResultRow(), -1);
}

void TestCheckAndExport::closingDuringACheckStopsItAndCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << u"button"_s;
    QTest::newRow("ctrl+f4") << u"ctrl+f4"_s;
    QTest::newRow("frame") << u"frame"_s;
}

// Closing a window while its check waits on the server stops the check (the statement ended on the
// server, as the cancel button does) and closes the window once it has stopped, without a message.
void TestCheckAndExport::closingDuringACheckStopsItAndCloses()
{
    QFETCH(QString, how);
    // The same query as in the cancel test: a start in 2026 keeps the server sleeping for 30
    // seconds per row.
    DataSets::DataSetDefinition d = queryDefinition(
        u"SELECT seq AS hospcode FROM seq_1_to_3 WHERE SLEEP(IF(:date_from < \"2000-01-01\", 0, 30)) = 0 AND :date_to <> \"\""_s,
        true);
    d.columns = {{.column = u"hospcode"_s}};
    auto *area = new QMdiArea;
    m_windows.add(area);
    area->resize(900, 700);
    area->show();
    auto *window = new DataSetWindow {m_env->module, d};
    QMdiSubWindow *frame = area->addSubWindow(window);
    // Closing the frame then deletes it together with the window inside, which is what the guarded
    // pointer waits for.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(area));
    const QPointer<DataSetWindow> guard {window};
    // This range makes the server sleep until the wait is cancelled.
    setRange(window, QDate(2026, 1, 1), QDate(2026, 1, 2));
    // The Ctrl+F4 row sends its key to the focused widget, so the focus must already be inside
    // this window when the check begins.
    window->findChild<DateBox *>(u"dateFrom"_s)->editor()->setFocus();

    bool closeTried = false;
    // click() does not return until the check ends, so closing has to happen from a timer that
    // runs during the wait. After 300 ms the statement is expected to be sleeping on the server.
    QTimer::singleShot(300, this, [&] {
        closeTried = true;
        if (how == u"button"_s)
            QTest::mouseClick(window->findChild<QPushButton *>(u"closeButton"_s), Qt::LeftButton);
        else if (how == u"ctrl+f4"_s)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        else
            frame->close();
    });
    // Should the close not stop it, the check is stopped here so that the test fails, not hangs.
    bool stoppedByTest = false;
    // Ten seconds is well past the attempt to close and still shorter than one 30-second sleep, so
    // it finds a wait only when closing failed to stop it.
    QTimer::singleShot(10000, this, [&] { stoppedByTest = Wait::cancelCurrent(); });
    click(window, u"checkButton"_s);
    // Reached once the check has ended. The two flags tell a check stopped by closing from one
    // that ended before the attempt or had to be stopped by the test.
    QVERIFY(closeTried);
    QVERIFY(!stoppedByTest);
    QCOMPARE(m_env->messages, QStringList());
    // The frame is deleted later by the event loop, not inside close(), so the test waits for it.
    QTRY_VERIFY(guard.isNull());
    QVERIFY(area->subWindowList().isEmpty());
}

// The query returns its two placeholders as columns, so the cells show what the server received.
// The boxes are then changed in turn by code, by the calendar's buttons and by keys, with new
// checks in between to see the value sent.
void TestCheckAndExport::dateRangeFillsThePlaceholders()
{
    DataSets::DataSetDefinition d
        = queryDefinition(u"SELECT :date_from AS date_from, :date_to AS date_to, \"07477\" AS hospcode"_s, true);
    d.columns = {{.column = u"date_from"_s}, {.column = u"date_to"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    auto *to = window->findChild<DateBox *>(u"dateTo"_s);
    QVERIFY(from && to);
    QCOMPARE(window->findChild<QLabel *>(u"dateRangeLabel"_s)->text(), u"ถึง"_s);
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(to->date(), QDate::currentDate());

    // Only the first box is set; the other keeps today, so the two cells cannot be mixed up
    // unnoticed.
    from->setDate(QDate(2024, 1, 31));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(cell(grid(window), 0, 1), u"2024-01-31"_s);
    QCOMPARE(cell(grid(window), 0, 2), QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // After a check that succeeded, the focus is in the first date box, ready for the next range.
    QCOMPARE(window->focusWidget(), from->editor());

    // A cleared box shows nothing and is sent as day zero.
    from->setDate(QDate());
    QVERIFY(!from->date().isValid());
    QCOMPARE(from->editor()->text().trimmed(), QString());
    click(window, u"checkButton"_s);
    QCOMPARE(cell(grid(window), 0, 1), u"0000-00-00"_s);

    // The calendar drop-down offers clear and today.
    click(from, u"calendarButton"_s);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QTest::mouseClick(popup->findChild<QPushButton *>(u"todayButton"_s), Qt::LeftButton);
    QCOMPARE(from->date(), QDate::currentDate());
    // The drop-down closes when a day is chosen by button, so it is opened again and looked up
    // afresh; the earlier pointer must not be reused.
    click(from, u"calendarButton"_s);
    popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->findChild<QPushButton *>(u"clearButton"_s)->text(), u"ล้าง"_s);
    QCOMPARE(popup->findChild<QPushButton *>(u"todayButton"_s)->text(), u"วันนี้"_s);
    QCOMPARE(popup->findChild<QPushButton *>(u"nowButton"_s)->text(), u"ตอนนี้"_s);
    QTest::mouseClick(popup->findChild<QPushButton *>(u"clearButton"_s), Qt::LeftButton);
    QVERIFY(!from->date().isValid());

    // Delete clears a box from the keyboard.
    to->setDate(QDate(2024, 2, 1));
    QTest::keyClick(to->editor(), Qt::Key_Delete);
    QVERIFY(!to->date().isValid());
    QCOMPARE(to->editor()->text().trimmed(), QString());

    // Empty is a state of its own: it stays empty when the focus moves on, and any date a user can
    // type, however old, is that date.
    from->editor()->setFocus();
    QVERIFY(!to->date().isValid());
    QCOMPARE(to->editor()->text(), QString());
    // This is the lowest date Qt's date editors accept by default, and a common trick is to let
    // that date stand for "empty". Here it must remain a real date, shown as 1752 + 543 = 2295 and
    // sent as 1752.
    to->setDate(QDate(1752, 9, 14));
    QCOMPARE(to->date(), QDate(1752, 9, 14));
    QCOMPARE(to->editor()->text(), u"14/09/2295"_s); // in the Buddhist era
    click(window, u"checkButton"_s);
    QCOMPARE(cell(grid(window), 0, 2), u"1752-09-14"_s);

    // Typing into an empty box starts from today, the typed digits replacing the day.
    to->setDate(QDate());
    to->editor()->setFocus();
    QTest::keyClicks(to->editor(), u"05"_s);
    const QDate today = QDate::currentDate();
    QCOMPARE(to->date(), QDate(today.year(), today.month(), 5));
}

DataSetWindow *TestCheckAndExport::dateEchoWindow()
{
    // Cell 1 of the first row is the from-date and cell 2 the to-date, both in the form in which
    // they were sent, whatever era the boxes show.
    DataSets::DataSetDefinition d
        = queryDefinition(u"SELECT :date_from AS date_from, :date_to AS date_to, \"07477\" AS hospcode"_s, true);
    d.columns = {{.column = u"date_from"_s}, {.column = u"date_to"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    return window;
}

// The Buddhist year is the Christian year plus 543, so 2569 and 2026 are the same year. A year
// from the other era is recognised and rewritten: with Buddhist dates, typing 2026 shows 2569, and
// both send 2026-06-01.
void TestCheckAndExport::dateBoxTakesTheErasYear_data()
{
    QTest::addColumn<bool>("buddhistEra");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("buddhist era, buddhist year") << true << u"01/06/2569"_s << u"01/06/2569"_s << u"2026-06-01"_s;
    QTest::newRow("christian era, christian year") << false << u"01/06/2026"_s << u"01/06/2026"_s << u"2026-06-01"_s;
    // A year written the other way is read as DateText::readDate() reads it.
    QTest::newRow("buddhist era, christian year") << true << u"01/06/2026"_s << u"01/06/2569"_s << u"2026-06-01"_s;
    QTest::newRow("christian era, buddhist year") << false << u"01/06/2569"_s << u"01/06/2026"_s << u"2026-06-01"_s;
    QTest::newRow("buddhist era, one-digit day and month")
        << true << u"1/6/2569"_s << u"01/06/2569"_s << u"2026-06-01"_s;
    QTest::newRow("buddhist era, digits alone") << true << u"01062569"_s << u"01/06/2569"_s << u"2026-06-01"_s;
    QTest::newRow("buddhist era, 29 february") << true << u"29/02/2567"_s << u"29/02/2567"_s << u"2024-02-29"_s;
    QTest::newRow("christian era, 29 february") << false << u"29/02/2024"_s << u"29/02/2024"_s << u"2024-02-29"_s;
}

// The same day typed as the user writes it sends the same SQL in either era.
void TestCheckAndExport::dateBoxTakesTheErasYear()
{
    QFETCH(bool, buddhistEra);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    // Stored before the window is built, so its boxes start in this era.
    UserSettings::setBuddhistEraDates(buddhistEra);
    DataSetWindow *window = dateEchoWindow();
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    QVERIFY(from);
    // From a leap year: the box checks each part as it is typed, and 29/02 of a common year is none.
    from->setDate(QDate(2024, 1, 1));
    from->editor()->setFocus();
    // Typing replaces the selected part and moves on to the next, so it has to begin at the day
    // for the whole date to be entered.
    from->editor()->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(from->editor(), typed);
    QTest::keyClick(from->editor(), Qt::Key_Return);
    QCOMPARE(from->editor()->text(), shown);
    QCOMPARE(from->date(), QDate::fromString(sent, Qt::ISODate));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(cell(grid(window), 0, 1), sent);
}

// All rows start from 15/12/2025, shown as 15/12/2568 in the Buddhist era. A step changes one part
// and leaves the others: a year up gives 2569, and a month up from December does not roll over
// into the next year.
void TestCheckAndExport::dateBoxStepsInTheEra_data()
{
    QTest::addColumn<bool>("buddhistEra");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("date");
    QTest::newRow("buddhist, year up") << true << int(QDateTimeEdit::YearSection) << int(Qt::Key_Up) << u"15/12/2569"_s
                                       << QDate(2026, 12, 15);
    QTest::newRow("buddhist, day down") << true << int(QDateTimeEdit::DaySection) << int(Qt::Key_Down)
                                        << u"14/12/2568"_s << QDate(2025, 12, 14);
    QTest::newRow("buddhist, month up") << true << int(QDateTimeEdit::MonthSection) << int(Qt::Key_Up)
                                        << u"15/12/2568"_s
                                        << QDate(2025, 12, 15); // December is the last month: it stays
    QTest::newRow("christian, year down")
        << false << int(QDateTimeEdit::YearSection) << int(Qt::Key_Down) << u"15/12/2024"_s << QDate(2024, 12, 15);
}

void TestCheckAndExport::dateBoxStepsInTheEra()
{
    QFETCH(bool, buddhistEra);
    QFETCH(int, section);
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(QDate, date);
    UserSettings::setBuddhistEraDates(buddhistEra);
    DataSetWindow *window = dateEchoWindow();
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    from->setDate(QDate(2025, 12, 15));
    from->editor()->setFocus();
    // Makes the part current without selecting its text, as when the cursor merely stands in it;
    // the arrow key acts on that part.
    from->editor()->setCurrentSection(QDateTimeEdit::Section(section));
    QTest::keyClick(from->editor(), Qt::Key(key));
    QCOMPARE(from->editor()->text(), shown);
    QCOMPARE(from->date(), date);
}

namespace {

// How the typing starts: over the whole text, or in a part (0 day, 1 month, 2 year) clicked or
// selected.
enum class Start { SelectAll, ClickPart, SelectPart };

// Clicks inside one part of a date shown as dd/mm/yyyy, to test where the cursor lands and not
// just a selection made by code.
void clickPart(EmptyableDateEdit *editor, int part)
{
    auto *line = editor->findChild<QLineEdit *>();
    QVERIFY(line);
    // On the part's second digit; the text starts after the frame and the box's margin.
    const QFontMetrics metrics = line->fontMetrics();
    const QString text = line->text();
    // Parts begin at characters 0, 3 and 6, so part * 3 + 1 is the second digit. For the month of
    // "05/06/2569" that is character 4: the width of "05/0" plus half the width of "6" lands in
    // the middle of the digit. It needs a box that holds a full date.
    const int x = line->contentsRect().left() + 2 + metrics.horizontalAdvance(text.left(part * 3 + 1))
        + metrics.horizontalAdvance(text.mid(part * 3 + 1, 1)) / 2;
    const QPoint point {x, line->height() / 2};
    QTest::mouseClick(line, Qt::LeftButton, {}, point);
}

} // namespace

// "shown" is the text left in the box and "date" is what it stands for. A finished date is put
// into the two-digit form and the box's era; a text that is no date stays exactly as typed and
// gives an invalid date.
void TestCheckAndExport::dateBoxGivesWhatWasTyped_data()
{
    QTest::addColumn<bool>("buddhistEra");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("typed"); // \b: the Backspace key
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("date"); // invalid: the box holds no date
    const int all = int(Start::SelectAll);
    const int click = int(Start::ClickPart);
    const int select = int(Start::SelectPart);
    // Each starts from 05/06/2026.
    QTest::newRow("buddhist, whole date over all")
        << true << all << 0 << u"15/06/2569"_s << u"15/06/2569"_s << QDate(2026, 6, 15);
    QTest::newRow("buddhist, digits alone over all")
        << true << all << 0 << u"15062569"_s << u"15/06/2569"_s << QDate(2026, 6, 15);
    QTest::newRow("buddhist, one-digit parts over all")
        << true << all << 0 << u"1/6/2569"_s << u"01/06/2569"_s << QDate(2026, 6, 1);
    QTest::newRow("buddhist, christian year over all")
        << true << all << 0 << u"01/06/2026"_s << u"01/06/2569"_s << QDate(2026, 6, 1);
    // 2343 - 543 = 1800: taken as the Buddhist year it looks like, even though it is far back.
    QTest::newRow("buddhist, 1800 as shown")
        << true << all << 0 << u"01/01/2343"_s << u"01/01/2343"_s << QDate(1800, 1, 1);
    // Typing over the whole text removes the month and year too, so a day alone is no date. With
    // only the day clicked, the same digits give 15/06/2569.
    QTest::newRow("buddhist, day alone over all") << true << all << 0 << u"15"_s << u"15"_s << QDate();
    QTest::newRow("buddhist, half a year over all") << true << all << 0 << u"15/06/25"_s << u"15/06/25"_s << QDate();
    QTest::newRow("buddhist, 31 february over all")
        << true << all << 0 << u"31/02/2569"_s << u"31/02/2569"_s << QDate();
    // Backspace takes the 8 off 2568 and the 9 makes it 2569.
    QTest::newRow("buddhist, backspace and retype over all")
        << true << all << 0 << u"15/06/2568\b9"_s << u"15/06/2569"_s << QDate(2026, 6, 15);
    QTest::newRow("buddhist, backspace leaves half a year")
        << true << all << 0 << u"15/06/2569\b\b"_s << u"15/06/25"_s << QDate();
    QTest::newRow("buddhist, day clicked") << true << click << 0 << u"15"_s << u"15/06/2569"_s << QDate(2026, 6, 15);
    // The other parts are still there, so a single digit is enough and is shown as "03".
    QTest::newRow("buddhist, one digit in the day clicked")
        << true << click << 0 << u"3"_s << u"03/06/2569"_s << QDate(2026, 6, 3);
    QTest::newRow("buddhist, month clicked") << true << click << 1 << u"12"_s << u"05/12/2569"_s << QDate(2026, 12, 5);
    QTest::newRow("buddhist, year clicked") << true << click << 2 << u"2568"_s << u"05/06/2568"_s << QDate(2025, 6, 5);
    QTest::newRow("buddhist, day clicked and on")
        << true << click << 0 << u"15/07/2570"_s << u"15/07/2570"_s << QDate(2027, 7, 15);
    // June has 30 days. The box keeps the 31 and does not move to a nearby valid day.
    QTest::newRow("buddhist, day that june lacks") << true << click << 0 << u"31"_s << u"31/06/2569"_s << QDate();
    QTest::newRow("buddhist, day emptied by backspace") << true << click << 0 << u"\b"_s << u"/06/2569"_s << QDate();
    QTest::newRow("buddhist, day emptied and typed again")
        << true << click << 0 << u"\b7"_s << u"07/06/2569"_s << QDate(2026, 6, 7);
    // The year goes 256, 25, 2, 25: each Backspace takes one digit, and the two digits left make
    // no year.
    QTest::newRow("buddhist, backspace takes the last digit")
        << true << click << 2 << u"256\b\b5"_s << u"05/06/25"_s << QDate();
    QTest::newRow("buddhist, selected day") << true << select << 0 << u"15"_s << u"15/06/2569"_s << QDate(2026, 6, 15);
    QTest::newRow("buddhist, selected year, christian")
        << true << select << 2 << u"2025"_s << u"05/06/2568"_s << QDate(2025, 6, 5);
    QTest::newRow("christian, whole date over all")
        << false << all << 0 << u"15/06/2026"_s << u"15/06/2026"_s << QDate(2026, 6, 15);
    QTest::newRow("christian, buddhist year over all")
        << false << all << 0 << u"15/06/2569"_s << u"15/06/2026"_s << QDate(2026, 6, 15);
    // Unlike 2569 in the row before, 2343 is not taken for a Buddhist year when dates are shown in
    // the Christian era.
    QTest::newRow("christian, 2343 stays")
        << false << all << 0 << u"01/01/2343"_s << u"01/01/2343"_s << QDate(2343, 1, 1);
    QTest::newRow("christian, day clicked") << false << click << 0 << u"15"_s << u"15/06/2026"_s << QDate(2026, 6, 15);
    QTest::newRow("christian, year clicked")
        << false << click << 2 << u"2025"_s << u"05/06/2025"_s << QDate(2025, 6, 5);
    QTest::newRow("christian, selected month")
        << false << select << 1 << u"9"_s << u"05/09/2026"_s << QDate(2026, 9, 5);
    // A real date in 2024 but not in 2025; it must not turn into 28 February or 1 March.
    QTest::newRow("christian, 29 february of a common year")
        << false << all << 0 << u"29/02/2025"_s << u"29/02/2025"_s << QDate();
}

// Typed with the keyboard, a date box gives exactly the date typed, kept when the focus moves on
// and sent to the server; a text that is no date stays shown as typed, in red, and stops the check
// with a message, the grid as it was.
void TestCheckAndExport::dateBoxGivesWhatWasTyped()
{
    QFETCH(bool, buddhistEra);
    QFETCH(int, start);
    QFETCH(int, part);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QDate, date);
    UserSettings::setBuddhistEraDates(buddhistEra);
    DataSetWindow *window = dateEchoWindow();
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    auto *to = window->findChild<DateBox *>(u"dateTo"_s);
    QVERIFY(from && to);
    // Fills the grid with a row for today, so that a check stopped later by a bad date can be seen
    // to leave that row in place.
    click(window, u"checkButton"_s);
    const QString before = cell(grid(window), 0, 1);
    from->setDate(QDate(2026, 6, 5));
    EmptyableDateEdit *editor = from->editor();
    editor->setFocus();
    switch (Start(start)) {
    case Start::SelectAll:
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        break;
    case Start::ClickPart:
        clickPart(editor, part);
        break;
    case Start::SelectPart:
        // The array's order follows the part numbers: 0 day, 1 month, 2 year.
        editor->setSelectedSection(
            std::array {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection}[part]);
        break;
    }
    // Splitting at \b leaves the digits between the Backspaces, and one Backspace is pressed
    // before every piece but the first. "256\b\b5" becomes "256", "" and "5": type 256, press
    // Backspace, press it again, type 5.
    const QStringList pieces = typed.split(u'\b');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, pieces[i]);
    }
    QCOMPARE(editor->text(), shown);
    QCOMPARE(from->date(), date);
    // Every row leaves some text or a date behind, so here holding no date means exactly that the
    // text is not one.
    QCOMPARE(from->holdsNoDate(), !date.isValid());
    // Moving on keeps what was typed.
    to->editor()->setFocus();
    // Qt's editors normally correct an unfinished text when they lose the focus, which would
    // silently change what the user typed.
    QCOMPARE(editor->text(), shown);
    QCOMPARE(from->date(), date);

    click(window, u"checkButton"_s);
    if (date.isValid()) {
        QCOMPARE(m_env->messages, QStringList());
        QCOMPARE(cell(grid(window), 0, 1), date.toString(Qt::ISODate));
    } else {
        const QStringList messages = takeMessages();
        QCOMPARE(messages.size(), 1);
        // The message quotes the text as shown, so the user can tell which entry to mend.
        QVERIFY2(messages.constFirst().contains(shown), qPrintable(messages.constFirst()));
        QCOMPARE(cell(grid(window), 0, 1), before);
        // The focus returns from the other box to the one that stopped the check.
        QCOMPARE(window->focusWidget(), editor);
    }
}

void TestCheckAndExport::calendarCountsInTheEra_data()
{
    QTest::addColumn<bool>("buddhistEra");
    QTest::addColumn<QString>("year");
    QTest::newRow("buddhist") << true << u"2569"_s;
    QTest::newRow("christian") << false << u"2026"_s;
}

// The drop-down's heading and year field show the box's era; a day picked there is that day.
void TestCheckAndExport::calendarCountsInTheEra()
{
    QFETCH(bool, buddhistEra);
    QFETCH(QString, year);
    // The calendar is built from the era in force, so the setting comes before the window.
    UserSettings::setBuddhistEraDates(buddhistEra);
    DataSetWindow *window = dateEchoWindow();
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    from->setDate(QDate(2026, 6, 1));
    click(from, u"calendarButton"_s);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    auto *calendar = popup->findChild<QCalendarWidget *>(u"calendar"_s);
    QVERIFY(calendar);
    // Qt gives the calendar's inner buttons and year field these object names itself. They are no
    // documented interface, so the checks that follow would notice if a Qt release renamed them.
    auto *yearButton = calendar->findChild<QToolButton *>(u"qt_calendar_yearbutton"_s);
    QVERIFY(yearButton);
    QCOMPARE(yearButton->text(), year);
    auto *yearField = calendar->findChild<QSpinBox *>(u"qt_calendar_yearedit"_s);
    QVERIFY(yearField);
    QCOMPARE(yearField->value(), year.toInt());
    // The calendar itself counts in the era: for June 2026 it reports 2569 under Buddhist dates,
    // while the date handed to the box is still one of 2026.
    QCOMPARE(calendar->yearShown(), year.toInt());
    // The month in Thai, as the window speaks.
    auto *monthButton = calendar->findChild<QToolButton *>(u"qt_calendar_monthbutton"_s);
    QVERIFY(monthButton);
    QCOMPARE(monthButton->text(), u"มิถุนายน"_s);

    // The next day, picked with the keyboard.
    QWidget *days = calendar->findChild<QTableView *>();
    QVERIFY(days);
    // Right moves from 1 to 2 June and Return picks that day, as a click on it would.
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(from->date(), QDate(2026, 6, 2));
    click(window, u"checkButton"_s);
    QCOMPARE(cell(grid(window), 0, 1), u"2026-06-02"_s);
}

namespace {

// Dates and date-times of the server's own types, with a birth text of the class worksheet.
const QString DateRows = uR"(
    SELECT "07477" AS hospcode, DATE("2023-12-31") AS seen, DATE("2023-12-31") AS visit,
        TIMESTAMP("2023-12-31 08:05:09") AS stamp, "05/03/2553" AS born
    UNION ALL SELECT "07477", DATE("1999-01-01"), DATE("1999-01-01"), TIMESTAMP("1999-01-01 23:59:59"), "17/11/2552"
    UNION ALL SELECT "07477", DATE("2022-06-01"), DATE("2022-06-01"), TIMESTAMP("2022-06-01 00:00:00"), "01/01/2554"
    UNION ALL SELECT "07477", NULL, NULL, NULL, NULL
)"_s;

} // namespace

// Both rows show the same record. 2023 becomes 2566 in the Buddhist era, and the birth text,
// stored as 2553, becomes 2010 in the Christian one. The time of day is the same in both.
void TestCheckAndExport::gridShowsTheErasYear_data()
{
    QTest::addColumn<bool>("buddhistEra");
    QTest::addColumn<QStringList>("firstRow");
    QTest::newRow("buddhist") << true
                              << QStringList {
                                     u"31/12/2566"_s, u"31/12/2566"_s, u"31/12/2566 08:05:09"_s, u"05/03/2553"_s};
    QTest::newRow("christian") << false
                               << QStringList {
                                      u"31/12/2023"_s, u"31/12/2023"_s, u"31/12/2023 08:05:09"_s, u"05/03/2010"_s};
}

// Date columns, shown as dates or plainly, show the era's year and sort by the day; so do the
// Buddhist-era birth texts of the class worksheet.
void TestCheckAndExport::gridShowsTheErasYear()
{
    QFETCH(bool, buddhistEra);
    QFETCH(QStringList, firstRow);
    UserSettings::setBuddhistEraDates(buddhistEra);
    DataSets::DataSetDefinition d = queryDefinition(DateRows);
    // Two columns hold the same date, one declared as a date and one not, to show that the era's
    // year does not depend on that declaration.
    d.columns = {{.column = u"seen"_s, .display = DataSets::Display::Date}, {.column = u"visit"_s},
        {.column = u"stamp"_s}, {.column = u"born"_s}};
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    // The expected list has no entry for the number column, hence column - 1. The tool tip must
    // agree with the cell, and row 3, where all four values are NULL, must stay blank.
    for (int column = 1; column <= 4; ++column) {
        QCOMPARE(cell(view, 0, column), firstRow[column - 1]);
        QCOMPARE(view->model()->index(0, column).data(Qt::ToolTipRole).toString(), firstRow[column - 1]);
        QCOMPARE(cell(view, 3, column), QString());
    }
    // By the day: 1999, 2022, 2023 (NULL first), whatever the text's order would be.
    for (int column = 1; column <= 3; ++column) {
        view->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
        QCOMPARE(window->gridOrder(), (QList<qsizetype> {3, 1, 2, 0}));
        view->horizontalHeader()->setSortIndicator(column, Qt::DescendingOrder);
        // No two of these values are equal, so here descending is the exact reverse of ascending.
        QCOMPARE(window->gridOrder(), (QList<qsizetype> {0, 2, 1, 3}));
    }
}

// The files a window writes do not depend on the era its dates are shown in.
void TestCheckAndExport::exportsAreTheSameInEitherEra()
{
    QList<QByteArray> texts, workbooks;
    // One full round of check, text export and workbook export per era, each into its own folder
    // so that the second round cannot overwrite the first.
    for (const bool buddhistEra : {true, false}) {
        UserSettings::setBuddhistEraDates(buddhistEra);
        auto *window = m_windows.open<Tfrm_person>(m_env->module);
        click(window, u"checkButton"_s);
        const QString folder = m_env->dir.filePath(buddhistEra ? u"buddhist"_s : u"christian"_s);
        QVERIFY(QDir().mkpath(folder));
        window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
        click(window, u"textExport0"_s);
        window->chooseFile = [&](const FileRequest &) -> QString { return folder + u"/person.xls"_s; };
        click(window, u"workbookButton"_s);
        texts << readFile(folder + u"/export_person_07477.txt"_s);
        workbooks << readFile(folder + u"/person.xls"_s);
        // Closes this round's window, so the next one is built under the other era's setting.
        m_windows.clear();
    }
    // Two messages for four files: a text export reports its folder, and a saved workbook says
    // nothing.
    QCOMPARE(takeMessages(),
        (QStringList {u" Save to "_s + m_env->dir.filePath(u"buddhist"_s),
            u" Save to "_s + m_env->dir.filePath(u"christian"_s)}));
    QCOMPARE(texts.size(), 2);
    QVERIFY(!texts[0].isEmpty() && !workbooks[0].isEmpty());
    // The first text is held against the golden file and the second against the first, so both are
    // proved right and not merely alike.
    QCOMPARE(texts[0], readFile(QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/person-hosxp/expected.txt")));
    QCOMPARE(texts[1], texts[0]);
    // Compared byte for byte, so a workbook must not contain anything that differs between two
    // runs, such as the time of writing.
    QCOMPARE(workbooks[1], workbooks[0]);
}

// The button offers the folder now in the box as the starting point and puts the answer back in
// the system's own notation. The second half answers with an empty path, a cancelled dialog, and
// the box must keep its folder.
void TestCheckAndExport::folderButtonSetsTheFolder()
{
    auto *window = m_windows.open<Tfrm_person>(m_env->module);
    QString startedAt;
    window->chooseFile = [&](const FileRequest &request) {
        startedAt = request.start;
        return m_env->dir.path();
    };
    click(window, u"chooseFolderButton"_s);
    QCOMPARE(startedAt, QDir::toNativeSeparators(Platform::userFilesFolder()));
    QCOMPARE(window->findChild<QLineEdit *>(u"exportFolder"_s)->text(), QDir::toNativeSeparators(m_env->dir.path()));

    window->chooseFile = [](const FileRequest &) { return QString(); };
    click(window, u"chooseFolderButton"_s);
    QCOMPARE(window->findChild<QLineEdit *>(u"exportFolder"_s)->text(), QDir::toNativeSeparators(m_env->dir.path()));
}

// The mask has 13 digit places in groups of 1, 4, 5, 2 and 1. A shorter value ends where its
// digits end, with no blanks after it, so "34001" gives "3 4001". A longer one keeps its surplus:
// the 14th digit follows directly after the last group.
void TestCheckAndExport::maskedText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cid") << u"3400100123456"_s << u"3 4001 00123 45 6"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("short") << u"34001"_s << u"3 4001"_s;
    QTest::newRow("long") << u"34001001234567"_s << u"3 4001 00123 45 67"_s;
}

void TestCheckAndExport::maskedText()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(ResultTableModel::applyMask(u"0 0000 00000 00 0"_s, value), shown);
}

// Three encodings carry a byte order mark, and the last has none and is read as code page 874. The
// text mixes Thai, quotes and line breaks, so a wrong guess would change it visibly.
void TestCheckAndExport::viewerDecodesEachEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray utf16le("\xFF\xFE", 2);
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : ViewerText) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF") + ViewerText.toUtf8();
    QTest::newRow("utf-16le") << utf16le;
    QTest::newRow("utf-16be") << utf16be;
    QTest::newRow("code page 874") << Text::toCp874(ViewerText);
}

void TestCheckAndExport::viewerDecodesEachEncoding()
{
    QFETCH(QByteArray, bytes);
    const QString file = m_env->dir.filePath(u"qry_person.txt"_s);
    writeFile(file, bytes);
    // showFile() looks up a relative path from the program's folder, not from the current
    // directory, so the path is expressed from there.
    const QString relative = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(file);
    // Emptied so that the text found later can only have come from the viewer's copy button.
    QApplication::clipboard()->clear();

    QString shown, copied, strip, frame;
    bool focused = false;
    // showFile() blocks while the viewer is open, so everything is examined from a timer inside
    // its event loop. The results are kept in variables and compared afterwards, because a
    // comparison that failed in here would leave the viewer open.
    QTimer::singleShot(0, this, [&] {
        auto *viewer = qobject_cast<TFrm_SQL *>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        auto *text = viewer->findChild<QPlainTextEdit *>(u"sqlText"_s);
        shown = text->toPlainText();
        focused = viewer->focusWidget() == text && text->isReadOnly();
        strip = viewer->findChild<QLabel *>(u"titleLabel"_s)->text();
        frame = viewer->findChild<QGroupBox *>(u"sqlFrame"_s)->title();
        // Takes the focus away from the text first; otherwise the check that copying returns it
        // there would pass without anything having happened.
        viewer->findChild<QWidget *>(u"closeButton"_s)->setFocus();
        QTest::mouseClick(viewer->findChild<QPushButton *>(u"copyButton"_s), Qt::LeftButton);
        copied = QApplication::clipboard()->text();
        focused = focused && viewer->focusWidget() == text;
        // Closing the viewer is what lets showFile() return.
        QTest::mouseClick(viewer->findChild<QPushButton *>(u"closeButton"_s), Qt::LeftButton);
    });
    QVERIFY(TFrm_SQL::showFile(nullptr, relative));
    QCOMPARE(shown, ViewerText);
    QCOMPARE(copied, ViewerText);
    QCOMPARE(strip, u" :: คำสั่ง SQL"_s);
    QCOMPARE(frame, u"SQL"_s);
    // Covers two moments: the read-only text has the focus when the viewer opens, and has it again
    // after copying.
    QVERIFY(focused);
    QCOMPARE(m_env->messages, QStringList());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCheckAndExport::viewerMissingFile()
{
    bool viewerShown = false;
    // A viewer opened by mistake would block the test, so it is noted and closed here.
    QTimer::singleShot(0, this, [&] {
        if (auto *viewer = QApplication::activeModalWidget()) {
            viewerShown = true;
            viewer->close();
        }
    });
    QVERIFY(!TFrm_SQL::showFile(nullptr, u"help/no_such_query.txt"_s));
    QVERIFY(!viewerShown);
    const QString path = QCoreApplication::applicationDirPath() + u"/help/no_such_query.txt"_s;
    // The path as the system writes paths, and the system's own reason ("No such file or directory").
    QFile missing(path);
    // Opening the same missing file here produces the system's own wording of the error, so the
    // expected message fits whatever platform or language the test runs in.
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QCOMPARE(takeMessages(),
        QStringList {u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(path), missing.errorString())});
}

QTEST_MAIN(TestCheckAndExport)
#include "test_checkandexport.moc"
