// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-name data-set windows, every twin from one table: each class opens with its data set's
// definition and shows the pieces that definition asks for, and the main window's command for it
// keeps one window of it open.
#include "app/mainform.h"
#include "core/backendtraits.h"
#include "core/datasets/datasetdefinition.h"
#include "core/platform/platform.h"
#include "datasets/datasetwindows.h"
#include "datasets/daterangebar.h"
#include "datasets/schoolpickers.h"
#include "examination/examinationwindow.h"
#include "tests/support/gridtesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using DataSets::DataSetId;

namespace {

/// One fixed-name window class: how to make one, the data set it shows, its object name, the main
/// window's command that opens it, and the texts it shows.
struct Twin
{
    // Compared with the meta-object's class name and also used as the name of the test row, so it
    // has to be the exact C++ spelling of the class, leading T included.
    QString className;
    // Makes a new window on the heap for the module it is given. The tests hand the result
    // straight to m_windows.add and work with the pointer that returns.
    std::function<DataSetWindow *(THOSxPDM &module)> make;
    // Together with the back end this is the key of a row: everyDataSetHasATwin matches on the
    // pair, and openDataSet() is called with the pair. The id alone names two rows, one for each
    // back end.
    DataSetId id = DataSetId::Person;
    Backend backend = Backend::Hosxp;
    QString objectName;
    // The resource path is written out here rather than taken from the definition, so a change to
    // the definition cannot move both sides of the comparison at once.
    QString listQuery;
    QString title;
    QString checkCaption;
    QStringList gridCaptions;
    // The order counts: the caption at index i must be on the button named textExport followed by
    // i. An empty list means the window has no text export button at all.
    QStringList textExportCaptions;
};

// The first entry is the caption of the row-number column and the rest are the data columns in the
// order shown. Both Person rows use this one list, so a column added for one back end alone makes
// the other row fail.
const QStringList PersonGrid {u"No"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"sex"_s, u"birthdate"_s,
    u"village_moo"_s, u"address"_s, u"address_id"_s, u"pttype_hospmain"_s, u"pttype_hospsub"_s, u"nationality"_s,
    u"his"_s};
const QStringList ScreenEyeGrid {u"No"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"birthday"_s, u"sex"_s,
    u"address"_s, u"moo"_s, u"aid"_s, u"screen_date"_s, u"screen_status"_s, u"screen_right"_s, u"screen_left"_s,
    u"hospcode"_s};
// Has the same first ten captions as ScreenEyeGrid, No to aid, and also ends in hospcode. Only the
// four or five between them differ, so a change to the personal columns belongs in both lists.
const QStringList ScreenVaGrid {u"No"_s, u"cid"_s, u"pname"_s, u"fname"_s, u"lname"_s, u"birthday"_s, u"sex"_s,
    u"address"_s, u"moo"_s, u"aid"_s, u"unit"_s, u"va_r"_s, u"va_l"_s, u"va_date"_s, u"hospcode"_s};
const QStringList SchoolGrid {u"ลำดับ"_s, u"เลขบัตรตัวประชาชน"_s, u"ชื่อ"_s, u"สกุล"_s, u"เพศ"_s, u"วันเดือนปีเกิด"_s,
    u"ระดับชั้น"_s, u"ห้อง"_s, u"ขวา VA (ตาเปล่า)"_s, u"ขวา VA (ใส่แว่นเดิม)"_s, u"ซ้าย VA (ตาเปล่า)"_s, u"ซ้าย VA (ใส่แว่นเดิม)"_s};

// The first eight captions, up to the room, are those of SchoolGrid. The last four differ: here
// each eye has a plain and a PH reading, while the school grid has one without and one with the
// child's own glasses.
const QStringList PcuGrid {u"ลำดับ"_s, u"เลขบัตรตัวประชาชน"_s, u"ชื่อ"_s, u"สกุล"_s, u"เพศ"_s, u"วันเดือนปีเกิด"_s, u"ระดับชั้น"_s,
    u"ห้อง"_s, u"ตาเปล่า (ขวา)"_s, u"PH (ขวา)"_s, u"ตาเปล่า (ซ้าย)"_s, u"PH (ซ้าย)"_s};

const QString PersonTitle = u":: ข้อมูลประชากร ในเขตรับผิดชอบ"_s;
const QString ScreenEyeTitle = u":: Data Dictionary ตารางการคัดกรองสายตา นับนิ้ว 3 เมตร โดย อสม."_s;
const QString ScreenVaTitle = u":: Data Dictionary บันทึกผลวัดสายตา(VA) ด้วย Snellen โดยรพสต./รพ."_s;
// Starts with a space, unlike the three titles above. The comparison is exact, so that space is
// part of the expected text.
const QString SchoolTitle = u" :: วัดสายตานักเรียน สำหรับครูประจำชั้น ป.1"_s;

const QList<Twin> &twins()
{
    // Built on the first call and constant afterwards, so the references the tests take into it
    // stay valid for the whole run. The order of the rows matters too:
    // mainFormKeepsOneWindowOfEachTwin opens the windows in this order and expects to find them in
    // it. The Person rows list the same export caption twice because that window has two buttons
    // with equal text, told apart only by their object names.
    static const QList<Twin> all {
        {u"Tfrm_person"_s, [](THOSxPDM &module) { return new Tfrm_person {module}; }, DataSetId::Person, Backend::Hosxp,
            u"frm_person"_s, u":/sql/hosxp/person.sql"_s, PersonTitle, u"ตรวจสอบข้อมูล ประชากร"_s, PersonGrid,
            {u"Person"_s, u"Person"_s}},
        {u"TFrm_PersonJ"_s, [](THOSxPDM &module) { return new TFrm_PersonJ {module}; }, DataSetId::Person,
            Backend::Jhcis, u"Frm_PersonJ"_s, u":/sql/jhcis/person.sql"_s, PersonTitle, u"ตรวจสอบข้อมูล ประชากร"_s,
            PersonGrid, {u"Person"_s, u"Person"_s}},
        {u"Tfrm_screen_eye"_s, [](THOSxPDM &module) { return new Tfrm_screen_eye {module}; }, DataSetId::ScreenEye,
            Backend::Hosxp, u"frm_screen_eye"_s, u":/sql/hosxp/screen_eye.sql"_s, ScreenEyeTitle, u"ตรวจสอบข้อมูล"_s,
            ScreenEyeGrid, {u"ส่งออกข้อมูล Sightara"_s}},
        {u"TFrm_Screen_EyeJ"_s, [](THOSxPDM &module) { return new TFrm_Screen_EyeJ {module}; }, DataSetId::ScreenEye,
            Backend::Jhcis, u"Frm_Screen_EyeJ"_s, u":/sql/jhcis/screen_eye.sql"_s, ScreenEyeTitle, u"ตรวจสอบข้อมูล"_s,
            ScreenEyeGrid, {u"ส่งออกข้อมูล Sightara"_s}},
        {u"Tfrm_screen_va"_s, [](THOSxPDM &module) { return new Tfrm_screen_va {module}; }, DataSetId::ScreenVa,
            Backend::Hosxp, u"frm_screen_va"_s, u":/sql/hosxp/screen_va.sql"_s, ScreenVaTitle, u"ตรวจสอบข้อมูล"_s,
            ScreenVaGrid, {u"ส่งออกข้อมูล (VA) รพสต./รพ."_s}},
        {u"TFrm_Screen_VaJ"_s, [](THOSxPDM &module) { return new TFrm_Screen_VaJ {module}; }, DataSetId::ScreenVa,
            Backend::Jhcis, u"Frm_Screen_VaJ"_s, u":/sql/jhcis/screen_va.sql"_s, ScreenVaTitle, u"ตรวจสอบข้อมูล"_s,
            ScreenVaGrid, {u"ส่งออกข้อมูล (VA) รพสต./รพ."_s}},
        {u"TFrm_Eye_Examination_for_school"_s,
            [](THOSxPDM &module) { return new TFrm_Eye_Examination_for_school {module}; }, DataSetId::School,
            Backend::Hosxp, u"Frm_Eye_Examination_for_school"_s, u":/sql/hosxp/school.sql"_s, SchoolTitle,
            u"แสดงข้อมูล"_s, SchoolGrid, {}},
        {u"TFrm_Jhcis_Eye_Examination_for_school"_s,
            [](THOSxPDM &module) { return new TFrm_Jhcis_Eye_Examination_for_school {module}; }, DataSetId::School,
            Backend::Jhcis, u"Frm_Jhcis_Eye_Examination_for_school"_s, u":/sql/jhcis/school.sql"_s, SchoolTitle,
            u"แสดงข้อมูล"_s, SchoolGrid, {}},
        {u"TFrm_Eye_Examination_for_pcu"_s, [](THOSxPDM &module) { return new TFrm_Eye_Examination_for_pcu {module}; },
            DataSetId::Pcu, Backend::Hosxp, u"Frm_Eye_Examination_for_pcu"_s, u":/sql/hosxp/pcu_list.sql"_s,
            u" :: วัดสายตานักเรียน สำหรับรพสต./รพช."_s, u"แสดงข้อมูล"_s, PcuGrid, {u"Export นักเรียน รพสต./รพ."_s}},
        {u"TFrm_Jhcis_Eye_Examination_for_pcu"_s,
            [](THOSxPDM &module) { return new TFrm_Jhcis_Eye_Examination_for_pcu {module}; }, DataSetId::Pcu,
            Backend::Jhcis, u"Frm_Jhcis_Eye_Examination_for_pcu"_s, u":/sql/jhcis/pcu_list.sql"_s,
            u":: สำหรับรพสต./รพช."_s, u"แสดงข้อมูล"_s, PcuGrid, {u"Export นักเรียน รพสต./รพ."_s}},
    };
    return all;
}

// Asks the object itself, not the type of the pointer, so a window held as a plain QWidget still
// gives its own class. A class without Q_OBJECT would answer with the name of its base and fail
// the comparison.
QString className(const QWidget *window)
{
    return QString::fromLatin1(window->metaObject()->className());
}

} // namespace

// QTest::addColumn and QFETCH carry a Twin through Qt's meta-type system, which needs this
// declaration. It stands outside the unnamed namespace because the macro specialises a Qt
// template, and it must come before the first use in a data function.
Q_DECLARE_METATYPE(Twin)

class TestTwinWindows final : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyDataSetHasATwin();
    void opensWithItsDefinition_data();
    void opensWithItsDefinition();
    void mainFormOpensItOnce_data();
    void mainFormOpensItOnce();
    void mainFormKeepsOneWindowOfEachTwin();
    void everyControlIsReachableAndNamed_data();
    void everyControlIsReachableAndNamed();
    void commandsStayWithinReachOnSmallScreens_data();
    void commandsStayWithinReachOnSmallScreens();

private:
    static void addTwinRows();
    // Hides QObject::connect inside this class: an unqualified connect(...) here means the
    // database, and a signal connection has to be written QObject::connect.
    void connect(Backend backend);
};

void TestTwinWindows::initTestCase()
{
    // Affects only QLocale objects made later, so it is set once before any window exists. Text
    // formatted through the default locale then doesn't depend on the machine's settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Qt Test calls this before every data row, not just once for each test function, so each twin
// starts from a newly started module and leaves nothing to the next.
void TestTwinWindows::init()
{
    startModule();
}

void TestTwinWindows::cleanup()
{
    finishModule();
}

// Shared by the data functions that need one row for each twin. The column's name and type must
// stay those of QFETCH(Twin, twin) in the tests, since QFETCH looks the column up by name when the
// test runs.
void TestTwinWindows::addTwinRows()
{
    QTest::addColumn<Twin>("twin");
    for (const Twin &twin : twins())
        QTest::newRow(qPrintable(twin.className)) << twin;
}

// The school windows load their pickers' lists when shown: from the back end's empty tables here.
void TestTwinWindows::connect(Backend backend)
{
    m_env->connect(TestServer::params(TestServer::databaseOf(backend)));
    // Expects no message at all, so trouble with the connection shows up here and not later as a
    // puzzling difference in a window. A failed comparison marks the row as failed but returns
    // only from this helper, not from the test that called it.
    QCOMPARE(m_env->messages, QStringList());
}

// Proves a one-to-one match between the definitions and the table. The loop finds a definition
// with no row or with two; the sizes at the end find a row too many. With ten definitions and ten
// rows, an eleventh row for an unknown pair would pass the loop and fail as 11 against 10.
void TestTwinWindows::everyDataSetHasATwin()
{
    const QList<DataSets::DataSetDefinition> all = DataSets::allDataSets();
    // With an empty list the loop below would check nothing and still pass.
    QVERIFY(!all.isEmpty());
    for (const DataSets::DataSetDefinition &definition : all) {
        qsizetype rows = 0;
        for (const Twin &twin : twins())
            rows += twin.id == definition.id && twin.backend == definition.backend ? 1 : 0;
        const QString which = DataSets::commandLineName(definition.id) + u' ' + backendTraits(definition.backend).name;
        QVERIFY2(rows == 1, qPrintable(u"%1 rows for %2"_s.arg(rows).arg(which)));
    }
    QCOMPARE(twins().size(), all.size());
}

void TestTwinWindows::opensWithItsDefinition_data()
{
    addTwinRows();
}

void TestTwinWindows::opensWithItsDefinition()
{
    QFETCH(Twin, twin);
    // Has to come before show(), because the windows with pickers query the database as they
    // appear.
    connect(twin.backend);
    DataSetWindow *window = m_windows.add(twin.make(m_env->module));
    window->show();

    // The class, with its data set's definition.
    QCOMPARE(className(window), twin.className);
    // The window is checked twice: against the definition looked up by id and back end, and
    // against the literal texts of the row. The first shows that the window carries the right
    // definition, the second that the definition itself still says what is expected.
    const DataSets::DataSetDefinition expected = DataSets::definition(twin.id, twin.backend);
    const DataSets::DataSetDefinition &definition = window->definition();
    QVERIFY(definition.id == twin.id);
    QVERIFY(definition.backend == twin.backend);
    QCOMPARE(definition.queries.value(DataSets::QueryRole::List), expected.queries.value(DataSets::QueryRole::List));
    QCOMPARE(definition.queries.value(DataSets::QueryRole::List), twin.listQuery);
    // Closing such a window deletes it, so a pointer to it must not be used after close().
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->objectName(), twin.objectName);

    // The title strip: title, and the date range or the pickers the data set filters by.
    QCOMPARE(window->findChild<QLabel *>(u"titleLabel"_s)->text(), definition.title);
    QCOMPARE(definition.title, twin.title);
    QCOMPARE(window->findChild<QPushButton *>(u"checkButton"_s)->text(), definition.checkCaption);
    QCOMPARE(definition.checkCaption, twin.checkCaption);
    // Comparing the presence of the widget with the flag works in both directions: a missing date
    // bar fails, and so does one the definition didn't ask for. The picker checks below work the
    // same way.
    QCOMPARE(bool(window->findChild<DateRangeBar *>()), definition.dateRange);
    if (definition.dateRange) {
        QCOMPARE(window->findChild<DateBox *>(u"dateFrom"_s)->date(), QDate::currentDate());
        QCOMPARE(window->findChild<DateBox *>(u"dateTo"_s)->date(), QDate::currentDate());
    }
    QCOMPARE(bool(window->pickers()), definition.pickers.any());
    QCOMPARE(bool(window->findChild<SchoolPickers *>()), definition.pickers.any());
    // Each combo box is tied to a flag of its own, so a data set that filters by school alone must
    // not show a village or class box.
    QCOMPARE(bool(window->findChild<QComboBox *>(u"village"_s)), definition.pickers.village);
    QCOMPARE(bool(window->findChild<QComboBox *>(u"village_school"_s)), definition.pickers.school);
    QCOMPARE(bool(window->findChild<QComboBox *>(u"school_class"_s)), definition.pickers.schoolClass);

    // An empty, read-only grid with the definition's captions.
    QStringList captions {definition.rowNumberCaption};
    // The row-number caption is not one of the definition's columns, so it is put in front before
    // the column headers are added.
    for (const DataSets::Column &column : definition.columns)
        captions << column.header();
    QCOMPARE(headers(grid(window)), captions);
    QCOMPARE(headers(grid(window)), twin.gridCaptions);
    QCOMPARE(grid(window)->model()->rowCount(), 0);
    QVERIFY(grid(window)->editTriggers() == QAbstractItemView::NoEditTriggers);
    // Until the data has been asked for, the count label is empty; it doesn't show a zero.
    QCOMPARE(count(window)->text(), QString());

    // The export bar: one button per text export, in order, then the workbook and close commands.
    QStringList exportCaptions;
    for (const DataSets::TextExport &textExport : definition.textExports)
        exportCaptions << textExport.caption;
    QCOMPARE(exportCaptions, twin.textExportCaptions);
    for (qsizetype i = 0; i < exportCaptions.size(); ++i) {
        const auto *button = window->findChild<QPushButton *>(u"textExport%1"_s.arg(i));
        QVERIFY2(button, qPrintable(u"textExport%1"_s.arg(i)));
        QCOMPARE(button->text(), exportCaptions[i]);
    }
    // The first index past the last export must have no button: textExport2 for Person with its
    // two exports, textExport0 for a school window with none.
    QVERIFY(!window->findChild<QPushButton *>(u"textExport%1"_s.arg(exportCaptions.size())));
    QCOMPARE(window->findChild<QPushButton *>(u"workbookButton"_s)->text(), u"ส่งออกข้อมูล Excel"_s);
    QCOMPARE(window->findChild<QPushButton *>(u"closeButton"_s)->text(), u"ปิด"_s);
    // The field shows the path with the platform's own separators, backslashes on Windows, so the
    // expected folder goes through the same conversion.
    QCOMPARE(window->findChild<QLineEdit *>(u"exportFolder"_s)->text(),
        QDir::toNativeSeparators(Platform::userFilesFolder()));
    QVERIFY(window->findChild<QProgressBar *>(u"pg"_s));
}

void TestTwinWindows::mainFormOpensItOnce_data()
{
    addTwinRows();
}

void TestTwinWindows::mainFormOpensItOnce()
{
    QFETCH(Twin, twin);
    ProgramDefaults defaults;
    TMainForm form {defaults};
    // The module the first showing would make; the windows stay hidden and read nothing.
    form.HOSxPDM = std::make_unique<THOSxPDM>();
    // The form is never shown in this test. The second, identical call must find the window the
    // first one made; a second window would make the list two long.
    form.openDataSet(twin.id, twin.backend);
    form.openDataSet(twin.id, twin.backend);
    const QList<QMdiSubWindow *> subs = form.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    QCOMPARE(className(subs[0]->widget()), twin.className);
    QVERIFY(subs[0]->isMaximized());

    // The close command closes the frame around the window too.
    QPointer<QMdiSubWindow> frame = subs[0];
    click(subs[0]->widget(), u"closeButton"_s);
    // Deletion on close is deferred to the event loop, so the check polls until the QPointer
    // becomes null. From here on the pointers in subs are dangling and only the form is asked.
    QTRY_VERIFY(!frame);
    QCOMPARE(form.mdiArea()->subWindowList().size(), 0);
}

void TestTwinWindows::mainFormKeepsOneWindowOfEachTwin()
{
    ProgramDefaults defaults;
    TMainForm form {defaults};
    form.HOSxPDM = std::make_unique<THOSxPDM>();
    // The first round opens every window and the second must find each one again among all the
    // others, which opening a single twin twice cannot show.
    for (int round = 0; round < 2; ++round) {
        for (const Twin &twin : twins())
            form.openDataSet(twin.id, twin.backend);
    }
    // subWindowList() gives creation order by default, so entry i is the window opened for row i.
    // A second round that replaced a window instead of reusing it would disturb that order.
    const QList<QMdiSubWindow *> subs = form.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), twins().size());
    for (qsizetype i = 0; i < subs.size(); ++i)
        QCOMPARE(className(subs[i]->widget()), twins()[i].className);
}

void TestTwinWindows::everyControlIsReachableAndNamed_data()
{
    addTwinRows();
}

// Every control the keyboard reaches has a name a screen reader says; the window opens with the
// focus in its first field; Tab goes through the controls top to bottom, left to right.
void TestTwinWindows::everyControlIsReachableAndNamed()
{
    QFETCH(Twin, twin);
    connect(twin.backend);
    DataSetWindow *window = m_windows.add(twin.make(m_env->module));
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The focus may arrive some time after the window is exposed, so this polls. A null focus
    // widget counts as not inside the window and keeps it waiting.
    QTRY_VERIFY(window->isAncestorOf(QApplication::focusWidget()));
    QWidget *first = QApplication::focusWidget();
    const DataSets::DataSetDefinition &definition = window->definition();
    // The cases follow the layout of the title strip: a date range comes first, then pickers, and
    // with neither the check button. For a date the focus is in the editor inside the DateBox, not
    // in the box itself.
    if (definition.dateRange)
        QCOMPARE(first, window->findChild<DateBox *>(u"dateFrom"_s)->editor());
    else if (definition.pickers.any())
        QVERIFY(qobject_cast<QComboBox *>(first));
    else
        QCOMPARE(first, window->findChild<QPushButton *>(u"checkButton"_s));

    QStringList unnamed;
    QList<QWidget *> reached;
    QWidget *at = first;
    // The bound ends a walk that never comes back to its first control. If Tab went A, B, C, B, C,
    // the list would fill to 40 entries and the count check below would report the repeats.
    for (int steps = 0; steps < 40; ++steps) {
        reached.append(at);
        // A control with no accessible interface, or with a name made only of spaces, counts as
        // unnamed. The names are collected so that one failure lists them all.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(at);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(at->metaObject()->className()) + u' ' + at->objectName();
        // The key goes to the control that has the focus. One that keeps Tab for itself is still
        // the focus widget afterwards, is appended again and fails the check for repeats.
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (!at || at == first || !window->isAncestorOf(at))
            break;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    // Each control once, and the ones in the bottom bar after those of the title strip.
    for (QWidget *control : reached)
        QCOMPARE(reached.count(control), 1);
    const QWidget *check = window->findChild<QPushButton *>(u"checkButton"_s);
    const QWidget *close = window->findChild<QPushButton *>(u"closeButton"_s);
    // Shows that the walk really covered the window from the strip to the bottom bar and didn't
    // stop early with a short list that passes the other checks.
    QVERIFY(reached.contains(check) && reached.contains(close));
    QVERIFY(reached.indexOf(check) < reached.indexOf(close));
    // The controls have different parents, so their own positions can't be compared; mapping to
    // the window puts them all in one coordinate system.
    const auto y = [window](const QWidget *w) { return w->mapTo(window, QPoint {}).y(); };
    for (qsizetype i = 1; i < reached.size(); ++i) {
        // Controls on one line differ in height and so in their top edge, hence the 20 pixels. A
        // step from y 100 to 85 is accepted as the same line, one to 75 is reported. A step into
        // the grid may go up by any distance.
        if (y(reached[i]) < y(reached[i - 1]) - 20 && reached[i] != window->findChild<QTableView *>(u"grid"_s))
            QFAIL(
                qPrintable(u"Tab goes up from %1 to %2"_s.arg(reached[i - 1]->objectName(), reached[i]->objectName())));
    }
}

void TestTwinWindows::commandsStayWithinReachOnSmallScreens_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QSize>("screen");
    for (const Twin &twin : twins()) {
        // Each twin gets two rows, named like "Tfrm_person 1024x600". addRow() formats as printf
        // does, so the class name has to be passed as a plain char string.
        for (const QSize screen : {QSize(1024, 600), QSize(640, 400)})
            QTest::addRow("%s %dx%d", qPrintable(twin.className), screen.width(), screen.height()) << twin << screen;
    }
}

// In a main window of a small screen's size, every command of the window can be brought into
// view whole (the window scrolls), and the window fits the workspace.
void TestTwinWindows::commandsStayWithinReachOnSmallScreens()
{
    QFETCH(Twin, twin);
    QFETCH(QSize, screen);
    connect(twin.backend);
    ProgramDefaults defaults;
    TMainForm form {defaults};
    // Stands in for the sign-in: it returns a decision with the row's back end at once, so nobody
    // has to answer a dialog.
    form.signInHandler = [&twin](TMainForm &) -> std::optional<SignInDecision> {
        return SignInDecision {.backend = twin.backend, .displayName = u"ผู้ใช้"_s};
    };
    // The program starts maximised; here the main window takes the small screen's size instead.
    form.setWindowState(Qt::WindowNoState);
    form.resize(screen);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window's module reads the test's database, as signing in would connect it.
    form.HOSxPDM->app_ini_file = m_env->module.app_ini_file;
    // Comes after show(), which makes the form's module, and after the ini file is set, so that
    // the connection is made with the test's settings.
    form.HOSxPDM->CheckConnection();
    QTRY_VERIFY(!form.LoginTimer->isActive()); // signed in: the ribbon shows the back end's group
    // A ribbon or workspace whose minimum width exceeds the small screen would have forced the
    // form wider, and the checks below would then run at the wrong size.
    QCOMPARE(form.size(), screen);
    form.openDataSet(twin.id, twin.backend);
    const QList<QMdiSubWindow *> subs = form.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    QVERIFY(subs[0]->isMaximized());
    QWidget *window = subs[0]->widget();
    QWidget *workspace = form.mdiArea()->viewport();
    QTRY_VERIFY(window->isVisible());
    QVERIFY2(workspace->rect().contains(QRect(subs[0]->mapTo(workspace, QPoint()), subs[0]->size())),
        "the window fits the workspace");

    auto *scroll = window->findChild<QScrollArea *>(u"windowScroll"_s);
    QVERIFY(scroll);
    // The three commands every twin has; the loop adds one name for each text export, so a Person
    // window is checked for five buttons.
    QStringList commands {u"checkButton"_s, u"workbookButton"_s, u"closeButton"_s};
    for (qsizetype i = 0; i < twin.textExportCaptions.size(); ++i)
        commands << u"textExport%1"_s.arg(i);
    for (const QString &name : std::as_const(commands)) {
        auto *button = window->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        // Scroll once the layout has settled: a scroll bar that appears later narrows the view
        // after the scroll (seen under Wine, where the first layout pass comes later).
        QCoreApplication::processEvents();
        // Margins of 0 ask for no more than the button itself in view. The default margins would
        // scroll further than this check needs.
        scroll->ensureWidgetVisible(button, 0, 0);
        QCoreApplication::processEvents();
        QVERIFY2(button->isVisible(), qPrintable(name));
        // A tight layout can squeeze a button until its caption is cut off while it still counts
        // as visible, so its width is compared with what it needs.
        QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(name));
        const QRect inWorkspace(button->mapTo(workspace, QPoint()), button->size());
        QVERIFY2(workspace->rect().contains(inWorkspace), qPrintable(name));
        // The rectangle check above only compares with the workspace. The visible region also
        // leaves out what the scroll area or another widget clips or covers, so a half-hidden
        // button fails here.
        QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
    }
    // The grid keeps a few rows in view.
    QVERIFY(grid(window)->height() >= 100);
    subs[0]->close();
}

QTEST_MAIN(TestTwinWindows)
#include "test_twinwindows.moc"
