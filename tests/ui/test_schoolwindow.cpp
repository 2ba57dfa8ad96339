// SPDX-License-Identifier: GPL-3.0-or-later
// The class-teacher school windows of both back ends: the pickers and when each list is loaded
// again, the grid with its captions, and the query-text command.
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "datasets/datasetwindows.h"
#include "datasets/frm_sql.h"
#include "datasets/schoolpickers.h"
#include "tests/support/gridtesting.h"
#include "tests/support/pickertesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/userconfig.h"
#include "tests/support/windowtest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using DataSets::SchoolPicker;

namespace {

// Reads the entries in list order, so comparing the result checks the order as well as the texts.
// An empty box gives an empty list, which equals the QStringList() used below.
QStringList items(const QComboBox *box)
{
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    return shown;
}

} // namespace

// Each test picks its case with useCase() before it builds a window, because the lists loaded on
// showing come from that case. init() and cleanup() wrap every test in a module of its own, so
// nothing chosen in one window carries over to the next test. The reload tests count listLoaded
// signals, the others read the grid, the file dialog's request or the query viewer.
class TestSchoolWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout_data();
    void layout();
    void hosxpReloadRules();
    void jhcisReloadRules();
    void checkWithoutChoiceGivesNoRows();
    void queryTextCommand_data();
    void queryTextCommand();

private:
    DataSetWindow *add(bool jhcis);
    // A new user of the PC: dates in the Buddhist era.
    TemporaryUserConfig m_userConfig;
};

void TestSchoolWindow::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so the picker type has to be known to the
    // meta-type system before a spy records which list was loaded.
    qRegisterMetaType<SchoolPicker>();
    // Fixed, so that the expected texts do not depend on the regional settings of the machine
    // running the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The query-text files lie in help/ beside the program, as the build puts them beside ocumara.
    const QString help = QCoreApplication::applicationDirPath() + u"/help"_s;
    QDir().mkpath(help);
    for (const QString &name : {u"qry_hosxp_goal.txt"_s, u"qry_jhcis_goal.txt"_s}) {
        // QFile::copy() does not overwrite, so a copy left by an earlier run has to go first or
        // the copy below fails. The result of remove() is ignored because on a first run there is
        // nothing to delete.
        QFile::remove(help + u'/' + name);
        QVERIFY(QFile::copy(QStringLiteral(OCUMARA_SOURCE_DIR "/resources/help/") + name, help + u'/' + name));
    }
}

void TestSchoolWindow::init()
{
    startModule();
}

void TestSchoolWindow::cleanup()
{
    finishModule();
}

// Not shown yet: showing loads the pickers' first lists.
DataSetWindow *TestSchoolWindow::add(bool jhcis)
{
    if (jhcis)
        return m_windows.add(new TFrm_Jhcis_Eye_Examination_for_school {m_env->module});
    return m_windows.add(new TFrm_Eye_Examination_for_school {m_env->module});
}

void TestSchoolWindow::layout_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::newRow("TFrm_Eye_Examination_for_school") << false;
    QTest::newRow("TFrm_Jhcis_Eye_Examination_for_school") << true;
}

void TestSchoolWindow::layout()
{
    QFETCH(bool, jhcis);
    useCase(jhcis ? u"school-jhcis"_s : u"school-hosxp"_s);
    DataSetWindow *window = add(jhcis);
    QVERIFY(window->findChild<QToolButton *>(u"queryTextButton"_s));
    // One comparison covers both ways: findChild() gives null when there is no village picker, so
    // the HOSxP window must lack it and the JHCIS window must have it.
    QCOMPARE(bool(window->findChild<QComboBox *>(u"village"_s)), jhcis);
    QVERIFY(window->findChild<QComboBox *>(u"village_school"_s));
    QVERIFY(window->findChild<QComboBox *>(u"school_class"_s));
    QStringList labels;
    // Collected part by part, so the order of the labels follows the order of the pickers:
    // village, school, class for JHCIS and the last two for HOSxP.
    for (const QWidget *part : window->pickers()->parts()) {
        for (QLabel *label : part->findChildren<QLabel *>())
            labels << label->text();
    }
    QStringList expectedLabels {u"ชื่อโรงเรียน :"_s, u"ชั้นเรียน :"_s};
    if (jhcis)
        expectedLabels.prepend(u"ชื่อบ้าน :"_s);
    QCOMPARE(labels, expectedLabels);
    QVERIFY(window->findChild<QLineEdit *>(u"exportFolder"_s)->isHidden());
    QVERIFY(window->findChild<QProgressBar *>(u"pg"_s)->isHidden());
    auto *frame = window->findChild<QGroupBox *>(u"gridFrame"_s);
    QVERIFY(frame);
    QCOMPARE(frame->title(), u"รายละเอียด"_s);
    QCOMPARE(grid(window)->parentWidget(), frame);
    QCOMPARE(count(window)->palette().color(QPalette::WindowText), QColor(Qt::red));
    window->show();

    // A class of the first school, then the grid.
    SchoolPickers *pickers = window->pickers();
    // The order matters for JHCIS: its school list stays empty until a village is chosen. The
    // HOSxP window loads every school when shown, so the school can be chosen straight away.
    if (jhcis) {
        choose(pickers->comboBox(SchoolPicker::Village), u"บ้านหนองแวง"_s);
        choose(pickers->comboBox(SchoolPicker::School), u"โรงเรียนบ้านหนองแวง"_s);
    } else {
        choose(pickers->comboBox(SchoolPicker::School), u"โรงเรียนบ้านหนองแวง"_s);
    }
    choose(pickers->comboBox(SchoolPicker::SchoolClass), u"ชั้น 4"_s);
    QTest::mouseClick(window->findChild<QPushButton *>(u"checkButton"_s), Qt::LeftButton);
    QCOMPARE(count(window)->text(), u"1"_s);
    QTableView *view = grid(window);
    QCOMPARE(headers(view),
        (QStringList {u"ลำดับ"_s, u"เลขบัตรตัวประชาชน"_s, u"ชื่อ"_s, u"สกุล"_s, u"เพศ"_s, u"วันเดือนปีเกิด"_s, u"ระดับชั้น"_s,
            u"ห้อง"_s, u"ขวา VA (ตาเปล่า)"_s, u"ขวา VA (ใส่แว่นเดิม)"_s, u"ซ้าย VA (ตาเปล่า)"_s, u"ซ้าย VA (ใส่แว่นเดิม)"_s}));
    QCOMPARE(cell(view, 0, 0), u"1"_s);
    // The thirteen digits are shown in groups of 1, 4, 5, 2 and 1, joined by dashes.
    QCOMPARE(cell(view, 0, 1), u"1-1001-00000-00-4"_s);
    // The year is in the Buddhist era, 543 ahead: 2553 is 2010.
    QCOMPARE(cell(view, 0, 5), u"05/03/2553"_s);
    QCOMPARE(cell(view, 0, 6), u"ป1"_s);
    // Columns 8 to 11 are the four VA columns, which have captions but no values here. QString()
    // compares equal to a null and to an empty text alike.
    for (int column = 8; column < 12; ++column)
        QCOMPARE(cell(view, 0, column), QString());

    // The worksheet: named after the unit, typed as .xls, saved as .xlsx. The window has no
    // export folder box: a new user's dialog opens in the user's own files, not the program's.
    const QString name = jhcis ? u"Eye_Examination_for_school_03779"_s : u"Eye_Examination_For_School_07477"_s;
    QString suggested;
    // Takes the place of the file dialog: it notes the path the window proposes and answers with a
    // path in the test's own folder. If the window asks for a default suffix other than xlsx the
    // answer is empty, and the check for class.xlsx fails. It stays installed for the second click
    // too, so suggested is written again there.
    window->chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        return request.defaultSuffix == u"xlsx"_s ? m_env->dir.filePath(u"class.xls"_s) : QString();
    };
    QTest::mouseClick(window->findChild<QPushButton *>(u"workbookButton"_s), Qt::LeftButton);
    QCOMPARE(suggested, QDir {Platform::userFilesFolder()}.filePath(name));
    // The answer was class.xls, and the suffix is replaced rather than appended: the file is
    // class.xlsx, and nothing is left under the typed name.
    QVERIFY(QFile::exists(m_env->dir.filePath(u"class.xlsx"_s)));
    QVERIFY(!QFile::exists(m_env->dir.filePath(u"class.xls"_s)));
    // The next dialog opens where that file went.
    QTest::mouseClick(window->findChild<QPushButton *>(u"workbookButton"_s), Qt::LeftButton);
    // Only the folder is remembered. The proposed name is again the unit's, not the "class" chosen
    // the first time.
    QCOMPARE(suggested, QDir {m_env->dir.path()}.filePath(name));
}

void TestSchoolWindow::hosxpReloadRules()
{
    useCase(u"school-hosxp"_s);
    auto *window = m_windows.add(new TFrm_Eye_Examination_for_school {m_env->module});
    // Attached before show(), or the first loads would be missed. The spy is not cleared, so the
    // counts below are running totals. For the classes they go 1 when shown, 2 on opening the
    // school list, 3 on choosing a school, 4 on opening the list again and 5 on choosing the other
    // school.
    QSignalSpy spy(window->pickers(), &SchoolPickers::listLoaded);
    window->show();
    QComboBox *school = window->pickers()->comboBox(SchoolPicker::School);
    QComboBox *schoolClass = window->pickers()->comboBox(SchoolPicker::SchoolClass);
    // Shown: every school and every class, nothing chosen.
    QCOMPARE(loads(spy, SchoolPicker::School), 1);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 1);
    QCOMPARE(items(school).size(), 3);
    QCOMPARE(items(schoolClass).size(), 17);
    QCOMPARE(school->currentIndex(), -1);
    QCOMPARE(schoolClass->currentIndex(), -1);

    // Opening the school list reloads the classes even without a change; no school yet: no class.
    openList(school);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 2);
    // The reload empties a list that held 17 classes a moment ago: without a school the full list
    // does not come back.
    QCOMPARE(items(schoolClass), QStringList());

    choose(school, u"โรงเรียนวัดโนนสะอาด"_s);
    // Choosing a school costs exactly one more load, from 2 to 3.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 3);
    QCOMPARE(items(schoolClass), QStringList {u"ชั้น 4"_s});
    choose(schoolClass, u"ชั้น 4"_s);
    openList(school);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 4);
    // The class list is the last in the chain, so opening it loads nothing and the total stays at
    // 4.
    openList(schoolClass);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 4);
    // Schools are loaded once, when the window is shown. Opening the list or choosing from it only
    // affects the classes.
    QCOMPARE(loads(spy, SchoolPicker::School), 1);

    // Another school: its classes; the class chosen is kept.
    choose(school, u"โรงเรียนบ้านหนองแวง"_s);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 5);
    QCOMPARE(items(schoolClass).size(), 17);
    // The list has grown from 1 entry to 17, so the row of the class may have changed. The text
    // and the key are therefore checked instead of the index.
    QCOMPARE(schoolClass->currentText(), u"ชั้น 4"_s);
    QCOMPARE(window->pickers()->key(SchoolPicker::SchoolClass), u"4"_s);
    QCOMPARE(window->pickers()->key(SchoolPicker::School), u"1"_s);
}

void TestSchoolWindow::jhcisReloadRules()
{
    useCase(u"school-jhcis"_s);
    auto *window = m_windows.add(new TFrm_Jhcis_Eye_Examination_for_school {m_env->module});
    QSignalSpy spy(window->pickers(), &SchoolPickers::listLoaded);
    window->show();
    QComboBox *village = window->pickers()->comboBox(SchoolPicker::Village);
    QComboBox *school = window->pickers()->comboBox(SchoolPicker::School);
    QComboBox *schoolClass = window->pickers()->comboBox(SchoolPicker::SchoolClass);
    // Shown: the villages that have a school; no school, no class yet.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(items(village), (QStringList {u"บ้านหนองแวง"_s, u"บ้านโนนสะอาด"_s}));
    QCOMPARE(items(school), QStringList());
    QCOMPARE(items(schoolClass), QStringList());

    // Opening the village list reloads the schools, even without a change.
    openList(village);
    // From here the school total rises by one for each opening or choice of a village: 1 on the
    // first opening, 2 on the choice, 3 on opening the list again.
    QCOMPARE(loads(spy, SchoolPicker::School), 1);
    choose(village, u"บ้านหนองแวง"_s);
    QCOMPARE(loads(spy, SchoolPicker::School), 2);
    QCOMPARE(items(school), (QStringList {u"โรงเรียนบ้านหนองแวง"_s, u"โรงเรียนวัดหนองแวง"_s}));
    openList(village);
    QCOMPARE(loads(spy, SchoolPicker::School), 3);

    // Opening the school list reloads nothing; a change loads every class.
    openList(school);
    // Here the JHCIS window differs from the HOSxP one, where opening the school list alone
    // already reloads the classes.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 0);
    QCOMPARE(items(schoolClass), QStringList());
    choose(school, u"โรงเรียนวัดหนองแวง"_s);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 1);
    // The JHCIS class list is not narrowed to the school: 17 classes, where HOSxP lists a single
    // class for one of its schools.
    QCOMPARE(items(schoolClass).size(), 17);
    openList(school);
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 1);
    choose(school, u"โรงเรียนบ้านหนองแวง"_s);
    // A change from one school to another loads the classes again, although opening the list just
    // before did not.
    QCOMPARE(loads(spy, SchoolPicker::SchoolClass), 2);
    QCOMPARE(loads(spy, SchoolPicker::Village), 1);
}

// With no school and no class chosen the check must find nothing, rather than treat the missing
// choice as "every class". The count label then reads "0" instead of staying blank.
void TestSchoolWindow::checkWithoutChoiceGivesNoRows()
{
    useCase(u"school-hosxp"_s);
    auto *window = m_windows.add(new TFrm_Eye_Examination_for_school {m_env->module});
    window->show();
    QTest::mouseClick(window->findChild<QPushButton *>(u"checkButton"_s), Qt::LeftButton);
    QCOMPARE(count(window)->text(), u"0"_s);
    QCOMPARE(grid(window)->model()->rowCount(), 0);
}

void TestSchoolWindow::queryTextCommand_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("hosxp") << false << u"-- วัดสายตานักเรียน สำหรับครูประจำชั้น (HOSxP)"_s;
    QTest::newRow("jhcis") << true << u"-- วัดสายตานักเรียน สำหรับครูประจำชั้น (JHCIS)"_s;
}

void TestSchoolWindow::queryTextCommand()
{
    QFETCH(bool, jhcis);
    QFETCH(QString, firstLine);
    useCase(jhcis ? u"school-jhcis"_s : u"school-hosxp"_s);
    DataSetWindow *window = add(jhcis);
    window->show();
    QString shown;
    // Queued before the click because the click does not return until the modal viewer is closed.
    // The zero timer fires inside the viewer's event loop, copies the text and closes the viewer,
    // which lets mouseClick() come back.
    QTimer::singleShot(0, this, [&] {
        // If the active modal window is something else the cast gives null, shown stays empty and
        // the comparison below fails.
        if (auto *viewer = qobject_cast<TFrm_SQL *>(QApplication::activeModalWidget())) {
            shown = viewer->text();
            viewer->close();
        }
    });
    QTest::mouseClick(window->findChild<QToolButton *>(u"queryTextButton"_s), Qt::LeftButton);
    // Read through its byte-order mark as UTF-8.
    QCOMPARE(shown.section(u'\n', 0, 0).trimmed(), firstLine);
    // The table name belongs to one back end's query, so this proves that the query itself is
    // shown and not just the right title line.
    QVERIFY(shown.contains(jhcis ? u"personstudent"_s : u"village_student"_s));
}

QTEST_MAIN(TestSchoolWindow)
#include "test_schoolwindow.moc"
