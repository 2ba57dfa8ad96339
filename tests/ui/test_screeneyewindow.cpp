// SPDX-License-Identifier: GPL-3.0-or-later
// The volunteer eye screening windows of both back ends: the JHCIS window's framed bottom bar, the
// picture-list cells, a check over a date range and the Sightara text file they write. What every
// twin shows is checked in test_twinwindows.cpp.
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "datasets/datasetwindows.h"
#include "datasets/daterangebar.h"
#include "datasets/resulttablemodel.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/userconfig.h"
#include "tests/support/windowtest.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using DataSets::Picture;

namespace {

// Grid columns: 0 the row number, then the result columns from cid (1) to hospcode (14).
enum GridColumn { Birthday = 5, ScreenDate = 10, Status = 11, Right = 12, Left = 13 };

// A cell without the role gives an invalid QVariant, which toInt() turns into 0, so the result is
// then whichever picture has the value 0.
Picture pictureOf(const QTableView *grid, int row, int column)
{
    return Picture(grid->model()->index(row, column).data(ResultTableModel::PictureRole).toInt());
}

// Draws the cell's icon as an image, or gives a null image when the cell has no decoration. The 16
// by 16 size is what the fixed sample points in looksLike(), such as (8, 8), count on.
QImage decorationOf(const QTableView *grid, int row, int column)
{
    const QVariant decoration = grid->model()->index(row, column).data(Qt::DecorationRole);
    if (decoration.isNull())
        return {};
    return decoration.value<QIcon>().pixmap(16, 16).toImage();
}

// The alpha limit leaves out faint edge pixels. An opaque (0, 160, 0) passes, while white fails
// because its red value of 255 is not below 100.
bool isGreen(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qGreen(pixel) > 120 && qRed(pixel) < 100 && qBlue(pixel) < 100;
}

// An opaque (255, 0, 0) passes and white fails on its green value. No pixel can count as both red
// and green, since one test needs red above 180 and the other below 100.
bool isRed(QRgb pixel)
{
    return qAlpha(pixel) > 200 && qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// A green tick: green strokes and no red; a cross: a red square with white in its middle.
bool looksLike(const QImage &image, Picture picture)
{
    if (image.isNull())
        return false;
    // Samples the middle of the left side, the middle of the top and the centre. The first two
    // must be red and the centre near white, with each channel above 200.
    if (picture == Picture::Cross)
        return isRed(image.pixel(2, 8)) && isRed(image.pixel(8, 2)) && qRed(image.pixel(8, 8)) > 200
            && qGreen(image.pixel(8, 8)) > 200 && qBlue(image.pixel(8, 8)) > 200;
    // Every picture other than Cross is judged as a tick from here on, so a call with
    // Picture::None would ask for a tick as well.
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One red pixel is enough to refuse the image, so a drawn cross cannot pass for a tick
            // however much green there is.
            if (isRed(image.pixel(x, y)))
                return false;
            green += isGreen(image.pixel(x, y)) ? 1 : 0;
        }
    }
    // At least 11 green pixels are needed; 10 or fewer, such as a few stray ones, do not make a
    // tick.
    return green > 10;
}

} // namespace

// The usual path of a test is to open a window, set the range, press the check button and read the
// grid. init() sets the JHCIS case for every test, and a test that needs the HOSxP data switches
// before it opens its window. Two tests keep the real data set definition but replace its list
// query with a small file, to put exact values into the cells.
class TestScreenEyeWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlyJhcisKeepsTheBottomBarInAFrame_data();
    void onlyJhcisKeepsTheBottomBarInAFrame();
    void jhcisCheckShowsPictureCells();
    void hosxpCheckShowsPictureCells();
    void otherValuesLeaveTheCellBlank();
    void abnormalEyeOnEitherSide_data();
    void abnormalEyeOnEitherSide();
    void fromDateAfterToDateFindsNothing();
    void textExportWritesTheScreeningFile();
    void workbookSuggestsTheUnitsName();

private:
    // A new user of the PC: dates in the Buddhist era.
    TemporaryUserConfig m_userConfig;
};

void TestScreenEyeWindow::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestScreenEyeWindow::init()
{
    startModule();
    useCase(u"screen-eye-jhcis"_s);
}

void TestScreenEyeWindow::cleanup()
{
    finishModule();
}

void TestScreenEyeWindow::onlyJhcisKeepsTheBottomBarInAFrame_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("Tfrm_screen_eye") << false;
    QTest::newRow("TFrm_Screen_EyeJ") << true;
}

void TestScreenEyeWindow::onlyJhcisKeepsTheBottomBarInAFrame()
{
    QFETCH(bool, jhcis);
    // The cast gives both branches a common type: pointers to two different window classes do not
    // convert to each other in a conditional expression.
    DataSetWindow *window = jhcis ? static_cast<DataSetWindow *>(m_windows.open<TFrm_Screen_EyeJ>(m_env->module))
                                  : m_windows.open<Tfrm_screen_eye>(m_env->module);
    auto *frame = window->findChild<QGroupBox *>(u"bottomFrame"_s);
    if (jhcis) {
        QVERIFY(frame);
        QCOMPARE(frame->title(), u"จัดการข้อมูล"_s);
        QVERIFY(frame->isAncestorOf(count(window)));
        QVERIFY(frame->isAncestorOf(window->findChild<QPushButton *>(u"textExport0"_s)));
        QVERIFY(frame->isAncestorOf(window->findChild<QPushButton *>(u"closeButton"_s)));
        // The frame holds the bar alone; the grid must stay outside it.
        QVERIFY(!frame->isAncestorOf(grid(window)));
    } else {
        QVERIFY(!frame);
    }
}

void TestScreenEyeWindow::jhcisCheckShowsPictureCells()
{
    auto *window = m_windows.open<TFrm_Screen_EyeJ>(m_env->module);
    setRange(window, QDate(2015, 1, 1), QDate(2015, 12, 31));
    click(window, u"checkButton"_s);
    // Checked before the grid, so that a reported error shows up as its own text in the test log
    // and not merely as a wrong row count.
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(count(window)->text(), u"3"_s);
    // After a check the keyboard focus is in the editor of the from date, inside the DateBox, not
    // on the button just clicked.
    QCOMPARE(window->focusWidget(), window->findChild<DateBox *>(u"dateFrom"_s)->editor());

    // Ordered by village code; the person screened twice is listed once.
    QCOMPARE(cell(view, 0, 3), u"สมปอง"_s);
    QCOMPARE(cell(view, 1, 3), u"สมศรี"_s);
    QCOMPARE(cell(view, 2, 3), u"สมใจ"_s);

    // Dates day first, in the Buddhist era (1950 and 2015), centred.
    QCOMPARE(cell(view, 1, Birthday), u"05/03/2493"_s);
    QCOMPARE(cell(view, 1, ScreenDate), u"01/03/2558"_s);
    // A missing birthday leaves the cell blank; no substitute date appears.
    QCOMPARE(cell(view, 2, Birthday), QString());
    QCOMPARE(alignment(view, 1, Birthday), int(Qt::AlignCenter));
    QCOMPARE(alignment(view, 1, ScreenDate), int(Qt::AlignCenter));

    // An abnormal eye ("ผิดปกติ") shows as an eye that does not see, with the red cross.
    QCOMPARE(cell(view, 1, Right), u"ไม่เห็น"_s);
    // The picture is checked twice: the role tells which one the model means, the pixels tell what
    // is really drawn. The opposite check on the line after next shows that looksLike() does tell
    // the two apart.
    QCOMPARE(pictureOf(view, 1, Right), Picture::Cross);
    QVERIFY(looksLike(decorationOf(view, 1, Right), Picture::Cross));
    QVERIFY(!looksLike(decorationOf(view, 1, Right), Picture::Tick));
    QCOMPARE(cell(view, 1, Left), u"เห็น"_s);
    QCOMPARE(pictureOf(view, 1, Left), Picture::Tick);
    QVERIFY(looksLike(decorationOf(view, 1, Left), Picture::Tick));
    QCOMPARE(cell(view, 1, Status), u"ตรวจ"_s);
    QCOMPARE(pictureOf(view, 1, Status), Picture::Tick);
    // Sorting still goes by the value.
    QCOMPARE(view->model()->index(1, Right).data(ResultTableModel::SortRole).toString(), u"ผิดปกติ"_s);
}

void TestScreenEyeWindow::hosxpCheckShowsPictureCells()
{
    // Replaces the case set in init(), and has to come before the window is opened.
    useCase(u"screen-eye-hosxp"_s);
    auto *window = m_windows.open<Tfrm_screen_eye>(m_env->module);
    setRange(window, QDate(2015, 1, 1), QDate(2015, 12, 31));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), 5);
    QCOMPARE(cell(view, 2, 3), u"บุญมี"_s);
    QCOMPARE(cell(view, 2, Right), u"ไม่เห็น"_s);
    QCOMPARE(cell(view, 2, Left), u"ไม่เห็น"_s);
    QCOMPARE(pictureOf(view, 2, Right), Picture::Cross);
    QVERIFY(looksLike(decorationOf(view, 2, Right), Picture::Cross));
    QVERIFY(!looksLike(decorationOf(view, 2, Right), Picture::Tick));
    QCOMPARE(cell(view, 0, Right), u"เห็น"_s);
    QVERIFY(looksLike(decorationOf(view, 0, Right), Picture::Tick));
    QVERIFY(!looksLike(decorationOf(view, 0, Right), Picture::Cross));

    // A narrower range leaves out the later screenings.
    setRange(window, QDate(2015, 1, 1), QDate(2015, 2, 10));
    click(window, u"checkButton"_s);
    // The same window is checked a second time. The rows go from 5 to 2, so a new check replaces
    // the earlier result instead of adding to it.
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(count(window)->text(), u"2"_s);
}

void TestScreenEyeWindow::otherValuesLeaveTheCellBlank()
{
    // The screening column's "N" has a picture but no description; values outside the list
    // show nothing.
    const QString file = m_env->dir.filePath(u"screen.sql"_s);
    // The query gives exactly one row as long as the from date is not after the to date. No range
    // is set in this test, so it relies on the dates a new window starts with.
    writeFile(file,
        "-- a query for the test\n"
        "SELECT \"N\" AS screen_status, \"y\" AS screen_right, NULL AS screen_left, \"07477\" AS hospcode\n"
        "FROM DUAL WHERE :date_from <= :date_to\n");
    // d is a copy with its columns and picture lists as they are in the program; only the list
    // query is replaced by the file written above.
    DataSets::DataSetDefinition d = DataSets::definition(DataSets::DataSetId::ScreenEye, Backend::Hosxp);
    d.queries[DataSets::QueryRole::List] = file;
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), 1);
    // Text and picture are independent: the cell has no text but still carries the cross.
    QCOMPARE(cell(view, 0, Status), QString());
    QCOMPARE(pictureOf(view, 0, Status), Picture::Cross);
    QVERIFY(looksLike(decorationOf(view, 0, Status), Picture::Cross));
    // The right eye holds a lower-case "y" and the left one NULL. Both must come out without text,
    // role value or icon, so "y" is not taken for "Y".
    for (const int column : {int(Right), int(Left)}) {
        QCOMPARE(cell(view, 0, column), QString());
        QCOMPARE(pictureOf(view, 0, column), Picture::None);
        QVERIFY(decorationOf(view, 0, column).isNull());
    }
}

void TestScreenEyeWindow::abnormalEyeOnEitherSide_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Picture>("picture");
    // Only the JHCIS query writes the word; in the HOSxP list it is no value.
    QTest::newRow("jhcis") << Backend::Jhcis << u"ไม่เห็น"_s << Picture::Cross;
    QTest::newRow("hosxp") << Backend::Hosxp << QString() << Picture::None;
}

void TestScreenEyeWindow::abnormalEyeOnEitherSide()
{
    QFETCH(Backend, backend);
    QFETCH(QString, shown);
    QFETCH(Picture, picture);
    const QString file = m_env->dir.filePath(u"screen.sql"_s);
    // The pieces join into one literal, so the u prefix and the _s suffix apply to all of it. It
    // is built as a QString because of the Thai words, then encoded as UTF-8 for the file.
    writeFile(file,
        u"-- a query for the test\n"
        "SELECT \"Y\" AS screen_status, \"ผิดปกติ\" AS screen_right, \"ผิดปกติ\" AS screen_left, \"03779\" AS hospcode\n"
        "FROM DUAL WHERE :date_from <= :date_to\n"_s.toUtf8());
    // Both rows run the same query text, so a difference in the result can only come from the
    // definition of the back end.
    DataSets::DataSetDefinition d = DataSets::definition(DataSets::DataSetId::ScreenEye, backend);
    d.queries[DataSets::QueryRole::List] = file;
    auto *window = m_windows.add(new DataSetWindow {m_env->module, d});
    window->show();
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QTableView *view = grid(window);
    QCOMPARE(view->model()->rowCount(), 1);
    for (const int column : {int(Right), int(Left)}) {
        QCOMPARE(cell(view, 0, column), shown);
        QCOMPARE(pictureOf(view, 0, column), picture);
        // Serves both rows: with Picture::None there is no decoration, the image is null,
        // looksLike() gives false, and false is what the right-hand side expects.
        QCOMPARE(looksLike(decorationOf(view, 0, column), Picture::Cross), picture == Picture::Cross);
        // The sort value keeps the word from the query for both back ends, even where the HOSxP
        // cell shows nothing.
        QCOMPARE(view->model()->index(0, column).data(ResultTableModel::SortRole).toString(), u"ผิดปกติ"_s);
    }
}

// A reversed range is not treated as an error: no message appears, and the check ends with an
// empty grid and a count of "0".
void TestScreenEyeWindow::fromDateAfterToDateFindsNothing()
{
    auto *window = m_windows.open<TFrm_Screen_EyeJ>(m_env->module);
    setRange(window, QDate(2015, 12, 31), QDate(2015, 1, 1));
    click(window, u"checkButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    QCOMPARE(count(window)->text(), u"0"_s);
}

void TestScreenEyeWindow::textExportWritesTheScreeningFile()
{
    auto *window = m_windows.open<TFrm_Screen_EyeJ>(m_env->module);
    setRange(window, QDate(2015, 1, 1), QDate(2015, 12, 31));
    click(window, u"checkButton"_s);
    // A fresh folder of its own, so that the listing after the export can demand exactly one file.
    const QString folder = m_env->dir.filePath(u"out"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    click(window, u"textExport0"_s);
    // A successful export reports the folder in a single message, and the leading space is part of
    // the expected text.
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + folder});
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList {u"export_eye_osm_03779.txt"_s});

    const QString expectedFile = QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/screen-eye-jhcis/expected.txt");
    QVERIFY(!expectedFile.isEmpty());
    const QByteArray written = readFile(folder + u"/export_eye_osm_03779.txt"_s);
    // Compared byte for byte, so separators, line ends and encoding all count. The two checks
    // below spell out the parts that matter most.
    QCOMPARE(written, readFile(expectedFile));
    // The abnormal eye is written as the Thai word in code page 874, not as the grid shows it.
    QVERIFY(written.contains("|Y|\xBC\xD4\xB4\xBB\xA1\xB5\xD4|Y|03779\r\n"));
    // The 14 names match grid columns 1 to 14; the row number in column 0 is not exported. As the
    // file must start with "cid", nothing such as a byte-order mark may come before it.
    QVERIFY(written.startsWith(
        "cid|pname|fname|lname|birthday|sex|address|moo|aid|screen_date|screen_status|screen_right|screen_left|"
        "hospcode\r\n"));
    // The bar ends at 3, one step for each exported row.
    QCOMPARE(window->findChild<QProgressBar *>(u"pg"_s)->value(), 3);
}

void TestScreenEyeWindow::workbookSuggestsTheUnitsName()
{
    auto *window = m_windows.open<TFrm_Screen_EyeJ>(m_env->module);
    setRange(window, QDate(2015, 1, 1), QDate(2015, 12, 31));
    click(window, u"checkButton"_s);
    // The folder typed here is where the proposed path must start, unlike the school windows,
    // which have no such box.
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(m_env->dir.path());
    FileRequest asked;
    // Answers with the suffix .xlsx on purpose, although the window asks for xls, to see which of
    // the two decides.
    window->chooseFile = [&](const FileRequest &request) {
        asked = request;
        return m_env->dir.filePath(u"screening.xlsx"_s);
    };
    click(window, u"workbookButton"_s);
    QCOMPARE(m_env->messages, QStringList());
    // The proposal is the export folder plus the unit's name without a suffix; the suffix is
    // passed separately in defaultSuffix.
    QCOMPARE(asked.start, m_env->dir.filePath(u"eye_osm_03779"_s));
    QCOMPARE(asked.defaultSuffix, u"xls"_s);
    // The file is found under .xls in spite of the .xlsx answer. Its first eight bytes are checked
    // too, so a file that merely carries the right name does not pass.
    QVERIFY(readFile(m_env->dir.filePath(u"screening.xls"_s)).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
}

QTEST_MAIN(TestScreenEyeWindow)
#include "test_screeneyewindow.moc"
