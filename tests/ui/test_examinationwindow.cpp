// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil examination windows of both back ends over tests/db/cases/pcu-*: the title bar and grid
// as laid out, the pickers and when each list loads, the check that holds both queries or neither,
// the rows coloured by grade, the text export of the export query and the two workbook commands.
#include "core/db/hosxpdm.h"
#include "datasets/daterangebar.h"
#include "datasets/findingswindow.h"
#include "datasets/schoolpickers.h"
#include "datasets/titlestrip.h"
#include "examination/examinationwindow.h"
#include "tests/support/filetesting.h"
#include "tests/support/gridtesting.h"
#include "tests/support/pickertesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "tests/support/workbookreader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using DataSets::SchoolPicker;

namespace {

// fromRgb reads the number as 0xRRGGBB. In the cases below Reduced goes with a worse eye of 20/30,
// Fingers with CF or HM, and NoLight with a no PL reading. A row of normal readings has no
// constant here: it is expected as an invalid QColor.
const QColor Reduced = QColor::fromRgb(0xFFE4B5);
const QColor Fingers = QColor::fromRgb(0xFFD700);
const QColor NoLight = QColor::fromRgb(0xFF0000);

// The background of every cell of a grid row; invalid when the grid's own.
QList<QColor> rowColours(const QTableView *view, int row)
{
    QList<QColor> colours;
    // The view's own model is asked, so the row is the one on screen, after any sorting. The list
    // has one entry per column, so comparing it with twelve equal colours also proves that there
    // are twelve columns.
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QVariant value = view->model()->index(row, column).data(Qt::BackgroundRole);
        colours << (value.isValid() ? value.value<QColor>() : QColor());
    }
    return colours;
}

} // namespace

// The tests share one path: open() connects the module to a database case and shows the window,
// pickMainCase() fills the pickers and the range, and checkMainCase() runs the check on them. The
// picker tests build their window themselves instead, because they must listen to it, or point it
// at a dead port, before it is shown.
class TestExaminationWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void hosxpPickerRules();
    void jhcisPickerRules();
    void listThatFailedIsLoadedWhenOpened_data();
    void listThatFailedIsLoadedWhenOpened();
    void hosxpCheckColoursAndExports();
    void jhcisCheckColours();
    void exportBeforeCheck();
    void failingExportQueryEmptiesTheGrid();
    void workbooks_data();
    void workbooks();
    void findingsLeadToTheListRow_data();
    void findingsLeadToTheListRow();

private:
    ExaminationWindow *open(bool jhcis, const QString &caseName);
    void pickMainCase(ExaminationWindow *window, bool jhcis);
    void checkMainCase(ExaminationWindow *window, bool jhcis);
};

void TestExaminationWindow::initTestCase()
{
    // The spies below record listLoaded, whose SchoolPicker argument QSignalSpy keeps as a
    // QVariant, so the type is registered before the first spy exists.
    qRegisterMetaType<SchoolPicker>();
    // A default QLocale then formats in the same way on every machine, which the comparisons of
    // shown text rely on.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestExaminationWindow::init()
{
    // Qt Test runs init() and cleanup() around each data row, not just each test function, so the
    // HOSxP and JHCIS rows of one test do not share a start.
    startModule();
}

void TestExaminationWindow::cleanup()
{
    finishModule();
}

ExaminationWindow *TestExaminationWindow::open(bool jhcis, const QString &caseName)
{
    // The connection comes before the window because showing the window already loads the picker
    // lists; a window shown without a reachable server has empty ones.
    m_env->connect(TestServer::caseParams(caseName));
    // The two classes are unrelated pointer types to the conditional operator, so one branch is
    // cast to the common base and the other converts to it.
    ExaminationWindow *window = jhcis
        ? static_cast<ExaminationWindow *>(new TFrm_Jhcis_Eye_Examination_for_pcu {m_env->module})
        : new TFrm_Eye_Examination_for_pcu {m_env->module};
    m_windows.add(window);
    window->show();
    return window;
}

// Picks the main case's village, school and class, and its range.
void TestExaminationWindow::pickMainCase(ExaminationWindow *window, bool jhcis)
{
    // The order runs from village to school to class, because choosing a village reloads the
    // schools and choosing a school reloads the classes. A school chosen first would face a reload
    // of its own list.
    SchoolPickers *pickers = window->pickers();
    if (jhcis)
        choose(pickers->comboBox(SchoolPicker::Village), u"บ้านหนองแวง"_s);
    choose(pickers->comboBox(SchoolPicker::School), u"โรงเรียนบ้านหนองแวง"_s);
    choose(pickers->comboBox(SchoolPicker::SchoolClass), u"ชั้น 4"_s);
    // Both dates open on today, so without this the check would not cover the first quarter of
    // 2026 that the tests count on.
    setRange(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
}

// The same, then runs the check.
void TestExaminationWindow::checkMainCase(ExaminationWindow *window, bool jhcis)
{
    pickMainCase(window, jhcis);
    // The click takes the same way as the user. hosxpCheckColoursAndExports() calls runCheck()
    // instead, since it watches where the focus stays.
    QTest::mouseClick(window->findChild<QPushButton *>(u"checkButton"_s), Qt::LeftButton);
}

void TestExaminationWindow::layout_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("TFrm_Eye_Examination_for_pcu") << false;
    QTest::newRow("TFrm_Jhcis_Eye_Examination_for_pcu") << true;
}

void TestExaminationWindow::layout()
{
    QFETCH(bool, jhcis);
    ExaminationWindow *window = open(jhcis, jhcis ? u"pcu-jhcis"_s : u"pcu-hosxp"_s);
    QCOMPARE(window->windowTitle(), jhcis ? u"Frm_Jhcis_Eye_Examination_for_pcu"_s : u"Frm_Eye_Examination_for_pcu"_s);
    QCOMPARE(window->findChild<QLabel *>(u"titleLabel"_s)->text(),
        jhcis ? u":: สำหรับรพสต./รพช."_s : u" :: วัดสายตานักเรียน สำหรับรพสต./รพช."_s);

    // The title bar from left to right: labels and pickers, the check and the query-text command.
    auto *strip = window->findChild<TitleStrip *>();
    // QVERIFY leaves the test function when it fails, so the pointer is not used when the strip
    // was not found.
    QVERIFY(strip);
    QList<QWidget *> parts;
    // findChildren() also descends into the pickers and returns their inner editors and buttons,
    // so just the kinds of widget named in the filter are kept. The query-text command is let in
    // by its object name.
    for (QWidget *child : strip->findChildren<QWidget *>()) {
        if (child->isVisible() && child->objectName() != u"titleLabel"_s
            && (qobject_cast<QLabel *>(child) || qobject_cast<QComboBox *>(child) || qobject_cast<DateBox *>(child)
                || qobject_cast<QPushButton *>(child) || child->objectName() == u"queryTextButton"_s))
            parts << child;
    }
    // In reading order: the strip wraps into a second row when the window is not wide enough.
    std::sort(parts.begin(), parts.end(), [&](QWidget *a, QWidget *b) {
        // The parts may have different parents, so both are measured in the window's coordinates.
        // Two parts are on different rows only if their heights do not overlap: a label from 4 to
        // 19 beside a picker from 0 to 23 shares its row, and the left edge decides.
        const QRect first {a->mapTo(window, QPoint()), a->size()};
        const QRect second {b->mapTo(window, QPoint()), b->size()};
        if (first.bottom() < second.top() || second.bottom() < first.top())
            return first.top() < second.top();
        return first.left() < second.left();
    });
    QStringList order;
    for (QWidget *part : parts) {
        // Labels and push buttons are listed by their text, the other parts by object name, since
        // what a date box or a combo box shows depends on the day and the data.
        if (auto *label = qobject_cast<QLabel *>(part))
            order << label->text();
        else if (auto *button = qobject_cast<QPushButton *>(part))
            order << button->text();
        else
            order << part->objectName();
    }
    QStringList expected {u"วันที่มารับบริการ :"_s, u"dateFrom"_s, u"ถึง"_s, u"dateTo"_s};
    if (jhcis)
        expected << u"ชื่อบ้าน :"_s << u"village"_s;
    // The village pair is the one difference between the two title bars; from here on the order is
    // the same for both back ends.
    expected << u"ชื่อโรงเรียน :"_s << u"village_school"_s << u"ชั้นเรียน :"_s << u"school_class"_s << u"แสดงข้อมูล"_s
             << u"queryTextButton"_s;
    QCOMPARE(order, expected);
    // The query-text command shows the back end's file, shipped in help/.
    const QString queryText = jhcis ? u"help/qry_jhcis.txt"_s : u"help/qry_hosxp.txt"_s;
    QCOMPARE(window->definition().queryTextFile, queryText);
    // The file is looked up in the source tree's resources, so a definition that names a file
    // nobody ships fails here.
    QVERIFY(QFile::exists(QStringLiteral(OCUMARA_SOURCE_DIR "/resources/") + queryText));
    QCOMPARE(window->findChild<DateBox *>(u"dateFrom"_s)->date(), QDate::currentDate());
    QCOMPARE(window->findChild<DateBox *>(u"dateTo"_s)->date(), QDate::currentDate());

    // The grid in its frame: fixed widths, centring, the mask; the count in red.
    auto *frame = window->findChild<QGroupBox *>(u"gridFrame"_s);
    QVERIFY(frame);
    QCOMPARE(frame->title(), u"รายละเอียด"_s);
    QTableView *view = grid(window);
    // Pixel widths of the twelve columns. They are compared now, with the grid empty, and again
    // after the check, so rows arriving must not resize a column.
    const QList<int> widths {56, 139, 176, 174, 60, 98, 90, 62, 113, 120, 116, 123};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(view->columnWidth(column), widths[column]);
    QCOMPARE(count(window)->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Cell alignment and the mask can only be read from rows, so the check has to run first. The
    // main case yields five rows in JHCIS and four in HOSxP.
    checkMainCase(window, jhcis);
    QCOMPARE(count(window)->text(), jhcis ? u"5"_s : u"4"_s);
    for (int column = 0; column < widths.size(); ++column) {
        const bool left = column == 2 || column == 3;
        // The mask leaves just the centring bit: 0 for columns 2 and 3, which are not centred, and
        // AlignHCenter for the other ten.
        QCOMPARE(alignment(view, 0, column) & Qt::AlignHCenter, left ? 0 : int(Qt::AlignHCenter));
        QCOMPARE(view->columnWidth(column), widths[column]);
    }
    // Column 1 is shown through the mask, which adds the dashes; the dash and the full length of
    // 17 characters together catch a value shown without it.
    QVERIFY(cell(view, 0, 1).contains(u'-'));
    QCOMPARE(cell(view, 0, 1).size(), 17);

    // The context menu: the three report commands, a separator, the workbook command.
    QCOMPARE(window->excelAction()->text(), u"&ส่งออกข้อมูลไฟล์ Excel"_s);
    QCOMPARE(window->excelAction()->objectName(), u"Excel1"_s);
    // The timer is set before the signal is emitted. A menu that runs an event loop of its own
    // holds up the emit below until it closes, so the inspection and the close() must already be
    // waiting to run inside that loop.
    QTimer::singleShot(0, this, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList names;
        for (const QAction *action : menu->actions())
            names << (action->isSeparator() ? u"-"_s : action->objectName());
        QCOMPARE(names, (QStringList {u"N1"_s, u"N2"_s, u"N4"_s, u"-"_s, u"Excel1"_s}));
        menu->close();
    });
    // Emitting the view's signal opens the menu without a simulated right click; the point is in
    // the view's coordinates.
    emit view->customContextMenuRequested(QPoint(10, 10));

    // The export bar from left to right.
    QCOMPARE(window->findChild<QPushButton *>(u"textExport0"_s)->text(), u"Export นักเรียน รพสต./รพ."_s);
    // Left edges are compared in window coordinates, because positions relative to different
    // parents could not be put in order.
    const auto x = [&](const QString &name) { return window->findChild<QWidget *>(name)->mapTo(window, QPoint()).x(); };
    QVERIFY(x(u"workbookButton"_s) < x(u"exportFolder"_s));
    QVERIFY(x(u"exportFolder"_s) < x(u"pg"_s));
    QVERIFY(x(u"pg"_s) < x(u"textExport0"_s));
    QVERIFY(x(u"textExport0"_s) < x(u"closeButton"_s));
    QVERIFY(count(window)->mapTo(window, QPoint()).x() < x(u"workbookButton"_s));
}

void TestExaminationWindow::hosxpPickerRules()
{
    m_env->connect(TestServer::caseParams(u"pcu-hosxp"_s));
    auto *window = m_windows.add(new TFrm_Eye_Examination_for_pcu {m_env->module});
    // The spy is attached between construction and show(), as the first loads happen on showing;
    // attached later, it would miss them and every count below would be one too low.
    QSignalSpy spy(window->pickers(), &SchoolPickers::listLoaded);
    window->show();
    QComboBox *school = window->pickers()->comboBox(SchoolPicker::School);
    QComboBox *schoolClass = window->pickers()->comboBox(SchoolPicker::SchoolClass);
    QCOMPARE(loads(spy, SchoolPicker::School), 1);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 1);
    QCOMPARE(schoolClass->count(), 17);
    // Opening the school list reloads the classes before it drops down, keeping the choice.
    choose(school, u"โรงเรียนวัดหนองแวง"_s);
    // The counts run on from the creation of the spy, so 2 means one load on showing and one
    // since. The same holds for the figures that follow.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 2);
    choose(schoolClass, u"ชั้น 4"_s);
    openList(school);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 3);
    // The class list has just been filled anew, so the choice must have been put back after the
    // reload rather than left alone.
    QCOMPARE(schoolClass->currentText(), u"ชั้น 4"_s);
    openList(schoolClass);
    // Opening the class list is no reason to reload it, and the school list has been loaded just
    // once, on showing, although it was opened since.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 3);
    QCOMPARE(loads(spy, SchoolPicker::School), 1);
}

void TestExaminationWindow::listThatFailedIsLoadedWhenOpened_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("hosxp") << false;
    QTest::newRow("jhcis") << true;
}

// A window opened while the server was away gets its lists the next time the user opens them.
void TestExaminationWindow::listThatFailedIsLoadedWhenOpened()
{
    QFETCH(bool, jhcis);
    Db::ConnectionParams away = TestServer::caseParams(jhcis ? u"pcu-jhcis"_s : u"pcu-hosxp"_s);
    // Copied before the port is changed, so that reconnecting below differs from the failed
    // attempt in nothing but the port.
    const Db::ConnectionParams back = away;
    away.port = TestServer::unusedPort();
    m_env->connect(away);
    auto *window
        = m_windows.add(jhcis ? static_cast<ExaminationWindow *>(new TFrm_Jhcis_Eye_Examination_for_pcu {m_env->module})
                              : new TFrm_Eye_Examination_for_pcu {m_env->module});
    window->show();
    QComboBox *school = window->pickers()->comboBox(SchoolPicker::School);
    QCOMPARE(school->count(), 0);
    // The failed loads must have told the user something. Taking the messages here also keeps them
    // apart from what follows.
    QVERIFY(!takeMessages().isEmpty());

    m_env->connect(back);
    // In hosxpPickerRules() opening a school list that is already loaded does not load it again,
    // so this load comes from the earlier failure.
    openList(school);
    QVERIFY(school->findText(u"โรงเรียนบ้านหนองแวง"_s) >= 0);
    // JHCIS has a second list that failed. It has to recover by itself when opened, though a
    // loaded village list is not reloaded by opening it.
    if (jhcis) {
        QComboBox *village = window->pickers()->comboBox(SchoolPicker::Village);
        openList(village);
        QVERIFY(village->findText(u"บ้านหนองแวง"_s) >= 0);
    }
}

void TestExaminationWindow::jhcisPickerRules()
{
    m_env->connect(TestServer::caseParams(u"pcu-jhcis"_s));
    auto *window = m_windows.add(new TFrm_Jhcis_Eye_Examination_for_pcu {m_env->module});
    QSignalSpy spy(window->pickers(), &SchoolPickers::listLoaded);
    window->show();
    QComboBox *village = window->pickers()->comboBox(SchoolPicker::Village);
    QComboBox *school = window->pickers()->comboBox(SchoolPicker::School);
    QComboBox *schoolClass = window->pickers()->comboBox(SchoolPicker::SchoolClass);
    // Shown: villages, then every class, then every village's schools.
    QCOMPARE(spy.count(), 3);
    // The order is part of the check, not just the number: each entry of the spy holds the
    // arguments of one signal, the picker first.
    QCOMPARE(spy[0].at(0).value<SchoolPicker>(), SchoolPicker::Village);
    QCOMPARE(spy[1].at(0).value<SchoolPicker>(), SchoolPicker::SchoolClass);
    QCOMPARE(spy[2].at(0).value<SchoolPicker>(), SchoolPicker::School);
    QCOMPARE(village->count(), 2);
    QCOMPARE(school->count(), 3);
    QCOMPARE(schoolClass->count(), 17);

    // Opening the village list reloads nothing; changing it narrows the schools.
    openList(village);
    // The total over all three pickers is compared, so a reload of any list would show, not just
    // one of the villages.
    QCOMPARE(spy.count(), 3);
    choose(village, u"บ้านหนองแวง"_s);
    QCOMPARE(loads(spy, SchoolPicker::School), 2);
    // The schools go from three entries to two with the village chosen, while the classes stay at
    // their first load: they follow the school, not the village.
    QCOMPARE(school->count(), 2);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 1);

    // The school opened or changed: every class again, the class chosen kept.
    choose(schoolClass, u"ชั้น 4"_s);
    openList(school);
    // The classes were loaded once on showing, a second time by opening the schools here, and a
    // third time by the change of school below.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 2);
    choose(school, u"โรงเรียนบ้านหนองแวง"_s);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 3);
    QCOMPARE(schoolClass->count(), 17);
    QCOMPARE(schoolClass->currentText(), u"ชั้น 4"_s);
    openList(schoolClass);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 3);
    // Final tally: villages loaded once, on showing; schools twice, on showing and on the change
    // of village; classes three times.
    QCOMPARE(loads(spy, SchoolPicker::Village), 1);
    QCOMPARE(loads(spy, SchoolPicker::School), 2);
}

void TestExaminationWindow::hosxpCheckColoursAndExports()
{
    ExaminationWindow *window = open(false, u"pcu-hosxp"_s);
    window->activateWindow();
    // QApplication::focusWidget() gives a widget only while its window is active, so without this
    // wait the focus comparisons would see null.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *textExport = window->findChild<QPushButton *>(u"textExport0"_s);
    textExport->setFocus();
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused, textExport);
    pickMainCase(window, false);
    // Working the pickers can move the focus, so it is put back on the export button just before
    // the check.
    textExport->setFocus();
    window->runCheck();
    QCOMPARE(count(window)->text(), u"4"_s);
    // One check fills two results, the list in the grid and the rows for the export file; here
    // both hold four rows.
    QCOMPARE(window->result(DataSets::QueryRole::Export).rowCount(), 4);
    // The check leaves the focus where it was.
    QCOMPARE(QApplication::focusWidget(), focused);

    // Rows by visit number, descending: right 20/30 left 20/20; left no PL; both 20/20 with a pinhole
    // no PL; left HM over right 13/200.
    QTableView *view = grid(window);
    // The examination list keeps the widths it fixes, whatever the rows hold.
    const QList<int> widths {56, 139, 176, 174, 60, 98, 90, 62, 113, 120, 116, 123};
    for (int column = 0; column < widths.size(); ++column)
        QCOMPARE(view->columnWidth(column), widths[column]);
    // Indexed by position in the result, not on screen. The invalid colour in third place stands
    // for a row left in the grid's own background.
    const QList<QColor> byResultRow {Reduced, NoLight, QColor(), Fingers};
    const auto verifyColours = [&] {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            // Column 0 carries the row's number in the result, counted from 1, and keeps it
            // through sorting: a row showing 4 looks up entry 3, Fingers, wherever it stands.
            const int resultRow = cell(view, row, 0).toInt() - 1;
            QCOMPARE(rowColours(view, row), QList<QColor>(12, byResultRow[resultRow]));
        }
    };
    verifyColours();
    // Columns 8 and 10 hold the readings of the right and the left eye, 9 and 11 those with a
    // pinhole. The no PL in the pinhole columns does not colour this row, since both plain
    // readings are 20/20.
    QCOMPARE(cell(view, 2, 8), u"20/20"_s);
    QCOMPARE(cell(view, 2, 9), u"no PL"_s);
    QCOMPARE(cell(view, 2, 10), u"20/20"_s);
    QCOMPARE(cell(view, 2, 11), u"no PL"_s);
    // The colour follows its row through sorting.
    view->sortByColumn(10, Qt::AscendingOrder);
    // Proves that the sort moved something; had the rows kept their order, the second colour check
    // would only repeat the first.
    QVERIFY(cell(view, 0, 0) != u"1"_s || cell(view, 1, 0) != u"2"_s);
    verifyColours();
    // Column -1 asks the view for the unsorted order again.
    view->sortByColumn(-1, Qt::AscendingOrder);

    // The text export writes the export query's rows; the grid's row stays.
    view->setCurrentIndex(view->model()->index(1, 3));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    QTest::mouseClick(textExport, Qt::LeftButton);
    const QString written = m_env->dir.filePath(u"Eye_Examination_for_pcu_07477.txt"_s);
    // The whole file is compared byte for byte, so the order of the rows, the line ends and the
    // encoding count too.
    QCOMPARE(readFile(written), readFile(QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/pcu-hosxp/expected.txt")));
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + m_env->dir.path()});
    QCOMPARE(QApplication::focusWidget(), focused);
}

void TestExaminationWindow::jhcisCheckColours()
{
    ExaminationWindow *window = open(true, u"pcu-jhcis"_s);
    checkMainCase(window, true);
    QCOMPARE(count(window)->text(), u"5"_s);
    QTableView *view = grid(window);
    // The worse eye decides: right HM over left 20/200 is gold.
    const QMap<QPair<QString, QString>, QColor> byReadings {{{u"20/20"_s, u"CF 2"_s}, Fingers},
        {{u"13/200"_s, u"CF 1"_s}, Fingers}, {{u"HM"_s, u"20/200"_s}, Fingers}, {{u"20/20"_s, u"20/30"_s}, Reduced}};
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        // The rows are recognised by their right and left readings rather than by position, so
        // their order does not matter here. Five rows share four pairs, so at least one pair
        // occurs twice.
        const QPair<QString, QString> readings {cell(view, row, 8), cell(view, row, 10)};
        // A pair missing from the map must fail here: value() would return an invalid colour for
        // it, which equals that of an uncoloured row.
        QVERIFY2(byReadings.contains(readings), qPrintable(readings.first + u' ' + readings.second));
        QCOMPARE(rowColours(view, row), QList<QColor>(12, byReadings.value(readings)));
    }
}

void TestExaminationWindow::exportBeforeCheck()
{
    ExaminationWindow *window = open(false, u"pcu-hosxp"_s);
    // The folder is filled in so that the missing check is the one thing that can stop the export.
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    QTest::mouseClick(window->findChild<QPushButton *>(u"textExport0"_s), Qt::LeftButton);
    QCOMPARE(takeMessages(), QStringList {u"Cannot perform this operation on a closed dataset"_s});
    QCOMPARE(QDir(m_env->dir.path()).entryList({u"*.txt"_s}), QStringList());
}

void TestExaminationWindow::failingExportQueryEmptiesTheGrid()
{
    ExaminationWindow *window = open(false, u"pcu-hosxp"_s);
    // A successful check comes first, so that the grid has rows to lose when the next one fails.
    checkMainCase(window, false);
    QCOMPARE(count(window)->text(), u"4"_s);

    // The export query's connection can no longer reach its database: the check fails as a whole.
    Db::ConnectionParams broken = TestServer::caseParams(u"pcu-hosxp"_s);
    broken.database = u"no_such_database"_s;
    // Closed before it gets the new parameters, so that the next query has to connect with them
    // instead of going on over the open session.
    m_env->module.MyConnection2.close();
    m_env->module.MyConnection2.setParams(broken);
    QTest::mouseClick(window->findChild<QPushButton *>(u"checkButton"_s), Qt::LeftButton);
    // One failed check gives one message, even though it involves two queries.
    QCOMPARE(takeMessages().size(), 1);
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    QCOMPARE(count(window)->text(), QString());
    QVERIFY(!window->hasResult());

    // No file from a failed check.
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    // The answer is the same as in exportBeforeCheck(): a failed check leaves the window as if
    // none had been run, not with the earlier result still exportable.
    QTest::mouseClick(window->findChild<QPushButton *>(u"textExport0"_s), Qt::LeftButton);
    QCOMPARE(takeMessages(), QStringList {u"Cannot perform this operation on a closed dataset"_s});
    QCOMPARE(QDir(m_env->dir.path()).entryList({u"*.txt"_s}), QStringList());
}

void TestExaminationWindow::workbooks_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::addColumn<bool>("contextMenu");
    QTest::addColumn<QString>("name");
    QTest::newRow("hosxp button") << false << false << u"Eye_Examination_For_Pcu_07477"_s;
    QTest::newRow("hosxp context menu") << false << true << u"Eye_Examination_For_Pcu_07477"_s;
    // In JHCIS the two commands propose names that differ in capitals, for_pcu here and For_Pcu
    // from the context menu. QCOMPARE tells them apart, so both spellings are held.
    QTest::newRow("jhcis button") << true << false << u"Eye_Examination_for_pcu_03779"_s;
    QTest::newRow("jhcis context menu") << true << true << u"Eye_Examination_For_Pcu_03779"_s;
}

void TestExaminationWindow::workbooks()
{
    QFETCH(bool, jhcis);
    QFETCH(bool, contextMenu);
    QFETCH(QString, name);
    ExaminationWindow *window = open(jhcis, jhcis ? u"pcu-jhcis"_s : u"pcu-hosxp"_s);
    checkMainCase(window, jhcis);
    QString suggested;
    // Stands in for the save dialog and answers with an .xls name although the request is for
    // xlsx. The workbook must then be written as pupils.xlsx, with nothing left under the .xls
    // name.
    window->chooseFile = [&](const FileRequest &request) {
        suggested = QFileInfo(request.start).fileName();
        return request.defaultSuffix == u"xlsx"_s ? m_env->dir.filePath(u"pupils.xls"_s) : QString();
    };
    if (contextMenu)
        window->excelAction()->trigger();
    else
        QTest::mouseClick(window->findChild<QPushButton *>(u"workbookButton"_s), Qt::LeftButton);
    QCOMPARE(suggested, name);
    const QString path = m_env->dir.filePath(u"pupils.xlsx"_s);
    QVERIFY(!QFile::exists(m_env->dir.filePath(u"pupils.xls"_s)));

    const QJsonArray rows = WorkbookReader::rows(WorkbookReader::read(path));
    // A failure reported inside the reader does not end this function, so it is asked for here,
    // before rows that may not exist are indexed.
    if (QTest::currentTestFailed())
        return;
    QTableView *view = grid(window);
    // The sheet has one row more than the grid, the headers, so grid row 0 is compared with sheet
    // row 1.
    QCOMPARE(rows.size(), view->model()->rowCount() + 1);
    QCOMPARE(WorkbookReader::texts(rows[0].toArray()), headers(view));
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QJsonArray cells = rows[row + 1].toArray();
        // Compared as numbers, since the sheet stores the row number as a numeric cell while the
        // grid gives it as text.
        QCOMPARE(cells[0].toObject()[u"v"_s].toDouble(), cell(view, row, 0).toDouble());
        QCOMPARE(cells[2].toObject()[u"v"_s].toString(), cell(view, row, 2));
        QCOMPARE(cells[8].toObject()[u"v"_s].toString(), cell(view, row, 8));
        // Birth dates: HOSxP a date, JHCIS Thai text; none an empty cell.
        const QString type = cells[5].toObject()[u"t"_s].toString();
        // An empty birth date is settled first for both back ends, so the type by back end is
        // asked just of cells that hold something.
        if (cell(view, row, 5).isEmpty())
            QCOMPARE(type, u"empty"_s);
        else
            QCOMPARE(type, jhcis ? u"text"_s : u"date"_s);
    }
}

QTEST_MAIN(TestExaminationWindow)
void TestExaminationWindow::findingsLeadToTheListRow_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("HOSxP: by visit and cid") << false;
    QTest::newRow("JHCIS: by cid, the export has no visit") << true;
}

// The data check reads the export query's rows; a double-clicked finding selects the grid row of
// the same visit (vn) and cid, or, where the export carries no visit, the first row of that cid.
void TestExaminationWindow::findingsLeadToTheListRow()
{
    QFETCH(bool, jhcis);
    ExaminationWindow *window = open(jhcis, jhcis ? u"pcu-jhcis"_s : u"pcu-hosxp"_s);
    checkMainCase(window, jhcis);
    QTest::mouseClick(window->findChild<QPushButton *>(u"qualityCheckButton"_s), Qt::LeftButton);
    auto *findings = window->findChild<FindingsWindow *>();
    QVERIFY(findings);
    // The clicks below are aimed at cell positions, which need the findings window to be on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(findings));
    const Db::ResultSet &list = window->result();
    const Db::ResultSet &exported = window->result(DataSets::QueryRole::Export);
    QVERIFY(exported.rowCount() > 1);
    QTableView *found = findings->grid();
    QVERIFY(found->model()->rowCount() > 0);
    // Looked up in each result separately, because the two queries need not have cid in the same
    // place.
    const int listCid = list.columnIndex(u"cid"_s), exportCid = exported.columnIndex(u"cid"_s);
    // From the last finding back, so the selection moves every time.
    for (int at = found->model()->rowCount() - 1; at >= 0; --at) {
        const QModelIndex index = found->model()->index(at, 1);
        // A row scrolled out of sight has its rectangle outside the viewport, and a click there
        // would miss it.
        found->scrollTo(index);
        const QPoint point = found->visualRect(index).center();
        // An item view takes a double click as one only on the cell it last saw pressed, so the
        // press is sent first.
        QTest::mousePress(found->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, point);
        // The finding's first column is the row number in the export result, counted from 1, so a
        // finding showing 3 belongs to export row 2.
        const qsizetype exportRow = cell(found, at, 0).toLongLong() - 1;
        const qsizetype row = window->currentResultRow();
        QVERIFY2(row >= 0, qPrintable(u"finding %1 selected no row"_s.arg(at)));
        QCOMPARE(list.text(row, listCid), exported.text(exportRow, exportCid));
        if (jhcis) {
            qsizetype first = 0;
            // The search needs no end condition: the comparison of cid above has already shown
            // that the list holds this value in at least one row.
            while (list.text(first, listCid) != exported.text(exportRow, exportCid))
                ++first;
            QCOMPARE(row, first);
        } else {
            // One pupil can have several visits, so with cid alone a wrong visit could pass; vn
            // settles which one is selected.
            QCOMPARE(
                list.text(row, list.columnIndex(u"vn"_s)), exported.text(exportRow, exported.columnIndex(u"vn"_s)));
        }
    }
}

#include "test_examinationwindow.moc"
