// SPDX-License-Identifier: GPL-3.0-or-later
// Every window on the small screens of the units' PCs: a 1024x768 monitor, a 1366x768 laptop, and
// that laptop at Windows' 150 % (a logical screen of 911x512). The run's screen comes from
// OCUMARA_TEST_SCREEN (physical pixels) and QT_SCALE_FACTOR; the main window takes what a
// maximised window gets there (the screen less the task bar and its title bar). In it each window
// must show every control whole, with no caption cut, without scrolling, and its grid a number
// of rows.
#include "app/mainform.h"
#include "app/ribbon.h"
#include "core/backendtraits.h"
#include "core/check/datacheck.h"
#include "core/config/usersettings.h"
#include "datasets/datasetwindows.h"
#include "datasets/daterangebar.h"
#include "datasets/findingswindow.h"
#include "datasets/frm_sql.h"
#include "examination/examinationwindow.h"
#include "examination/reportpreview.h"
#include "signin/connectionsettingform.h"
#include "signin/databasecheckdialog.h"
#include "signin/loginform.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "tools/programmerform.h"
#include "tools/requestteamviewerfrm.h"
#include "tools/sqlqueryform.h"
#include "tools/updateversionfrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;
using DataSets::DataSetId;

// Fails naming what the list holds.
#define VERIFY_NONE(list)                                                                                              \
    do {                                                                                                               \
        const QStringList found = (list);                                                                              \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u", "_s)));                                                    \
    } while (false)

namespace {

// What Windows takes from a maximised window's screen, in logical pixels at any scale: the task
// bar along the bottom and the window's own title bar.
constexpr int TaskBar = 40;
constexpr int TitleBar = 31;
// What the title bar of a window of its own holds beside its title: the icon and three buttons.
constexpr int TitleBarButtons = 150;

/// The run's screen.
struct Screen
{
    QSize physical;
    qreal scale = 1;

    QSize logical() const { return (QSizeF(physical) / scale).toSize(); }
    /// The screen less the task bar.
    QRect available() const { return {QPoint(0, 0), logical() - QSize(0, TaskBar)}; }
    /// The rows a grid keeps: ten; on the laptop at 150 % six below the collapsed ribbon, and
    /// three below the ribbon's commands.
    int gridRows(bool ribbonCollapsed) const
    {
        if (logical().height() >= 600)
            return 10;
        return ribbonCollapsed ? 6 : 3;
    }
    QString name() const
    {
        return u"%1x%2 at %3 %"_s.arg(physical.width()).arg(physical.height()).arg(qRound(scale * 100));
    }
};

Screen runScreen()
{
    Screen screen;
    const QStringList size = qEnvironmentVariable("OCUMARA_TEST_SCREEN", u"1024x768"_s).split(u'x');
    screen.physical = QSize(size.value(0).toInt(), size.value(1).toInt());
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        screen.scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    return screen;
}

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        text = group->title();
    return QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName()
        + (text.isEmpty() ? QString() : u" \""_s + text + u'"');
}

// What a user reads or works: the widgets checked for being whole and uncut.
bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLabel *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QGroupBox *>(widget)
        || qobject_cast<const QTabBar *>(widget) || qobject_cast<const QProgressBar *>(widget)
        || qobject_cast<const QAbstractScrollArea *>(widget);
}

// Inside a grid, a text box or a list, the view scrolls its own content: not the window's layout.
bool insideScrollingView(const QWidget *widget, const QWidget *top)
{
    for (const QWidget *w = widget->parentWidget(); w && w != top; w = w->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(w)) {
            if (area->objectName() != u"windowScroll"_s)
                return true;
        }
    }
    return false;
}

QList<QWidget *> controlsOf(QWidget *top)
{
    QList<QWidget *> controls;
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(top) || !isControl(widget) || insideScrollingView(widget, top))
            continue;
        // A combo box's or spin box's own line edit is the box.
        if (qobject_cast<QLineEdit *>(widget)
            && (qobject_cast<QComboBox *>(widget->parentWidget())
                || qobject_cast<QAbstractSpinBox *>(widget->parentWidget())))
            continue;
        controls << widget;
    }
    return controls;
}

/// The controls of top that are not shown whole: cut by the edge of the window or of a widget
/// around them (a scrolled area's view among them).
QStringList cutOff(QWidget *top)
{
    QStringList cut;
    for (QWidget *control : controlsOf(top)) {
        QRect shown {QPoint(0, 0), control->size()};
        QPoint offset;
        for (const QWidget *w = control; w != top; w = w->parentWidget()) {
            offset += w->pos();
            shown &= QRect {-offset, w->parentWidget()->size()};
        }
        if (shown != control->rect())
            cut << describe(control);
    }
    return cut;
}

/// The captions of top's controls that are cut short: a label, button, group or tab narrower
/// (or lower) than its text needs, a grid column narrower than its caption, a date box narrower
/// than its date.
QStringList elided(QWidget *top)
{
    QStringList cut;
    for (QWidget *control : controlsOf(top)) {
        const QSize needed = control->minimumSizeHint();
        if (const auto *label = qobject_cast<QLabel *>(control)) {
            if (!label->wordWrap() && !label->text().isEmpty()
                && (label->width() < needed.width() || label->height() < needed.height()))
                cut << describe(control)
                        + u" %1x%2 < %3x%4"_s.arg(label->width())
                              .arg(label->height())
                              .arg(needed.width())
                              .arg(needed.height());
        } else if (const auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (!button->text().isEmpty() && (button->width() < needed.width() || button->height() < needed.height()))
                cut << describe(control) + u" %1 < %2"_s.arg(button->width()).arg(needed.width());
        } else if (const auto *group = qobject_cast<QGroupBox *>(control)) {
            const int title = group->fontMetrics().horizontalAdvance(group->title());
            if (group->width() < title + 16)
                cut << describe(control);
        } else if (const auto *tabs = qobject_cast<QTabBar *>(control)) {
            // A tab shows its text whole when it has the text's width and the style's space around it.
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                const int text = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
                if (tabs->isTabVisible(i) && tabs->tabRect(i).width() < text + space)
                    cut << describe(control) + u" tab \""_s + tabs->tabText(i) + u'"';
            }
        } else if (const auto *view = qobject_cast<QTableView *>(control)) {
            // A caption shows whole with the header's margins on both sides.
            const QHeaderView *header = view->horizontalHeader();
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                const QString caption = view->model()->headerData(i, Qt::Horizontal).toString();
                if (!header->isSectionHidden(i)
                    && header->sectionSize(i) < header->fontMetrics().horizontalAdvance(caption) + margins)
                    cut << describe(control) + u" column \""_s + caption + u'"';
            }
        }
        if (const auto *date = qobject_cast<DateBox *>(control->parentWidget())) {
            const QLineEdit *edit = date->editor()->findChild<QLineEdit *>();
            if (edit && edit->width() < edit->fontMetrics().horizontalAdvance(edit->text()) + 4)
                cut << u"date box "_s + date->objectName();
        }
    }
    return cut;
}

/// A window of its own: its frame on the screen less the task bar, its title whole in its title
/// bar, its contents at least their minimum size.
void checkOwnWindow(QWidget *window, const Screen &screen)
{
    const QString name = describe(window);
    if (window->isMaximized()) {
        // The window system gives a maximised window the screen less the task bar; here it gets
        // that by hand, as the offscreen screen has no task bar.
        const QMargins frame = window->windowHandle()->frameMargins();
        const QRect maximised = screen.available().adjusted(frame.left(), TitleBar, -frame.right(), -frame.bottom());
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(maximised);
        QTRY_COMPARE(window->geometry(), maximised);
        QCoreApplication::processEvents();
    }
    // The frame as Windows draws it: a title bar above, and the borders the window system gives.
    const QRect frame = window->frameGeometry().united(window->geometry().adjusted(0, -TitleBar, 0, 0));
    QVERIFY2(screen.available().contains(frame),
        qPrintable(
            u"%1 at %2,%3 %4x%5"_s.arg(name).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    const QSize minimum = window->minimumSizeHint();
    QVERIFY2(window->width() >= minimum.width() && window->height() >= minimum.height(),
        qPrintable(u"%1 %2x%3 below its minimum %4x%5"_s.arg(name)
                       .arg(window->width())
                       .arg(window->height())
                       .arg(minimum.width())
                       .arg(minimum.height())));
    const QFontMetrics titleFont {QFontDatabase::systemFont(QFontDatabase::TitleFont)};
    QVERIFY2(window->width() >= titleFont.horizontalAdvance(window->windowTitle()) + TitleBarButtons,
        qPrintable(u"title of "_s + name));
    VERIFY_NONE(cutOff(window));
    VERIFY_NONE(elided(window));
}

/// One data-set window class, and the main window's command that opens it.
struct WindowClass
{
    QString className;
    Backend backend = Backend::Hosxp;
    std::function<void(TMainForm &)> open;
};

std::function<void(TMainForm &)> opener(DataSetId id, Backend backend)
{
    return [id, backend](TMainForm &form) { form.openDataSet(id, backend); };
}

const QList<WindowClass> &dataSetClasses()
{
    static const QList<WindowClass> all {
        {u"Tfrm_person"_s, Backend::Hosxp, opener(DataSetId::Person, Backend::Hosxp)},
        {u"TFrm_PersonJ"_s, Backend::Jhcis, opener(DataSetId::Person, Backend::Jhcis)},
        {u"Tfrm_screen_eye"_s, Backend::Hosxp, opener(DataSetId::ScreenEye, Backend::Hosxp)},
        {u"TFrm_Screen_EyeJ"_s, Backend::Jhcis, opener(DataSetId::ScreenEye, Backend::Jhcis)},
        {u"Tfrm_screen_va"_s, Backend::Hosxp, opener(DataSetId::ScreenVa, Backend::Hosxp)},
        {u"TFrm_Screen_VaJ"_s, Backend::Jhcis, opener(DataSetId::ScreenVa, Backend::Jhcis)},
        {u"TFrm_Eye_Examination_for_school"_s, Backend::Hosxp, opener(DataSetId::School, Backend::Hosxp)},
        {u"TFrm_Jhcis_Eye_Examination_for_school"_s, Backend::Jhcis, opener(DataSetId::School, Backend::Jhcis)},
        {u"TFrm_Eye_Examination_for_pcu"_s, Backend::Hosxp, opener(DataSetId::Pcu, Backend::Hosxp)},
        {u"TFrm_Jhcis_Eye_Examination_for_pcu"_s, Backend::Jhcis, opener(DataSetId::Pcu, Backend::Jhcis)},
        {u"TSQLQueryForm"_s, Backend::Hosxp, &TMainForm::openSqlConsole},
        {u"TFrm_Delivery"_s, Backend::Hosxp, [](TMainForm &form) { form.openDelivery(Backend::Hosxp); }},
        {u"TFrm_DeliveryJ"_s, Backend::Jhcis, [](TMainForm &form) { form.openDelivery(Backend::Jhcis); }},
    };
    return all;
}

} // namespace

Q_DECLARE_METATYPE(WindowClass)

class TestScreenSizes final : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mainWindowFits_data();
    void mainWindowFits();
    void childWindowFits_data();
    void childWindowFits();
    void ownWindowFits_data();
    void ownWindowFits();
    void deliveryFitsWithItsSummary_data();
    void deliveryFitsWithItsSummary();

private:
    /// A main window at the size a maximised one gets on the run's screen, signed in to backend
    /// with its module on the test's database, the ribbon collapsed or not.
    std::unique_ptr<TMainForm> openMainWindow(Backend backend, bool collapsed);

    Screen m_screen;
};

void TestScreenSizes::initTestCase()
{
    m_screen = runScreen();
    qInfo("screen %s: logical %dx%d", qPrintable(m_screen.name()), m_screen.logical().width(),
        m_screen.logical().height());
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), m_screen.available());
}

void TestScreenSizes::init()
{
    startModule();
}

void TestScreenSizes::cleanup()
{
    finishModule();
}

std::unique_ptr<TMainForm> TestScreenSizes::openMainWindow(Backend backend, bool collapsed)
{
    m_env->connect(TestServer::params(TestServer::databaseOf(backend)));
    UserSettings::setRibbonCollapsed(collapsed);
    auto form = std::make_unique<TMainForm>(ProgramDefaults {});
    form->signInHandler = [backend](TMainForm &) -> std::optional<SignInDecision> {
        return SignInDecision {.backend = backend, .displayName = u"ผู้ใช้"_s};
    };
    // Maximised on Windows: the screen less the task bar, below the window's title bar.
    form->setWindowState(Qt::WindowNoState);
    const QRect available = m_screen.available();
    form->setGeometry(available.adjusted(0, TitleBar, 0, 0));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return {};
    form->HOSxPDM->app_ini_file = m_env->module.app_ini_file;
    form->HOSxPDM->CheckConnection();
    if (!QTest::qWaitFor([&] { return !form->LoginTimer->isActive(); }))
        return {};
    // The status bar lays itself out again for the signed-in texts.
    QCoreApplication::processEvents();
    return form;
}

void TestScreenSizes::mainWindowFits_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("ribbon collapsed") << true;
    QTest::newRow("ribbon shown") << false;
}

// The main window's own controls: the quick-access row, the tabs, every tab's commands (dropped
// down, or shown) and the status bar.
void TestScreenSizes::mainWindowFits()
{
    QFETCH(bool, collapsed);
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        std::unique_ptr<TMainForm> form = openMainWindow(backend, collapsed);
        QVERIFY(form);
        QCOMPARE(form->size(), m_screen.available().adjusted(0, TitleBar, 0, 0).size());
        Ribbon *ribbon = form->ribbon();
        QCOMPARE(ribbon->isCollapsed(), collapsed);
        for (int tab = 0; tab < ribbon->tabBar()->count(); ++tab) {
            ribbon->setCurrentIndex(tab);
            if (collapsed)
                ribbon->showPopup();
            QTRY_VERIFY(ribbon->page(tab)->isVisible());
            QWidget *panel = ribbon->page(tab)->window();
            VERIFY_NONE(cutOff(panel));
            VERIFY_NONE(elided(panel));
            QVERIFY(panel->width() >= panel->minimumSizeHint().width());
            ribbon->hidePopup();
        }
        VERIFY_NONE(cutOff(form.get()));
        VERIFY_NONE(elided(form.get()));
    }
}

void TestScreenSizes::childWindowFits_data()
{
    QTest::addColumn<WindowClass>("windowClass");
    QTest::addColumn<bool>("collapsed");
    for (const WindowClass &windowClass : dataSetClasses()) {
        QTest::addRow("%s, ribbon collapsed", qPrintable(windowClass.className)) << windowClass << true;
        QTest::addRow("%s, ribbon shown", qPrintable(windowClass.className)) << windowClass << false;
    }
}

// A window inside the main window, maximised there: all of it in view without scrolling, no
// caption cut, and the grid's rows.
void TestScreenSizes::childWindowFits()
{
    QFETCH(WindowClass, windowClass);
    QFETCH(bool, collapsed);
    std::unique_ptr<TMainForm> form = openMainWindow(windowClass.backend, collapsed);
    QVERIFY(form);
    windowClass.open(*form);
    const QList<QMdiSubWindow *> subs = form->mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    QVERIFY(subs[0]->isMaximized());
    QWidget *window = subs[0]->widget();
    QCOMPARE(QString::fromLatin1(window->metaObject()->className()), windowClass.className);
    QTRY_VERIFY(window->isVisible());
    QCoreApplication::processEvents();

    // The window's minimum fits the room the main window leaves it.
    const QSize room = subs[0]->contentsRect().size();
    const QSize minimum = window->minimumSizeHint();
    QVERIFY2(minimum.width() <= room.width() && minimum.height() <= room.height(),
        qPrintable(u"minimum %1x%2, room %3x%4"_s.arg(minimum.width())
                       .arg(minimum.height())
                       .arg(room.width())
                       .arg(room.height())));
    // On the laptop at 150 % with the ribbon's commands shown, a window of pickers and dates may
    // scroll by a few pixels (with Windows' fonts): it keeps its grid's rows and scrolls sideways
    // never. Collapsed, the ribbon leaves room for all of it.
    const bool mayScroll = !collapsed && m_screen.gridRows(collapsed) < 6;
    auto *scroll = window->findChild<QScrollArea *>(u"windowScroll"_s);
    if (scroll && mayScroll)
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    if (scroll && !mayScroll) {
        // Its content too: at the width it has, no higher than the view.
        const QWidget *content = scroll->widget();
        const int width = scroll->viewport()->width();
        const int height
            = content->hasHeightForWidth() ? content->heightForWidth(width) : content->minimumSizeHint().height();
        QVERIFY2(content->minimumSizeHint().width() <= width && height <= scroll->viewport()->height(),
            qPrintable(u"content %1x%2 in a view of %3x%4"_s.arg(content->minimumSizeHint().width())
                           .arg(height)
                           .arg(width)
                           .arg(scroll->viewport()->height())));
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    }
    if (!mayScroll)
        VERIFY_NONE(cutOff(window));
    VERIFY_NONE(elided(window));

    if (auto *grid = window->findChild<QTableView *>(u"grid"_s)) {
        // The rows in view under the column captions (a console shows them once it has a result).
        const int captions = grid->horizontalHeader()->sizeHint().height();
        const int rows
            = (grid->height() - 2 * grid->frameWidth() - captions) / grid->verticalHeader()->defaultSectionSize();
        qInfo("%s on %s, ribbon %s: %d rows", qPrintable(windowClass.className), qPrintable(m_screen.name()),
            collapsed ? "collapsed" : "shown", rows);
        // The SQL console shares its height with its editor: with Windows' fonts its result keeps
        // a row fewer, and two on the laptop at 150 %.
        const bool console = windowClass.className == u"TSQLQueryForm"_s;
        const int floor = console ? (m_screen.gridRows(true) < 10 ? 2 : m_screen.gridRows(collapsed) - 1)
                                  : m_screen.gridRows(collapsed);
        QVERIFY2(rows >= floor, qPrintable(u"%1 rows"_s.arg(rows)));
    }
}

void TestScreenSizes::deliveryFitsWithItsSummary_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("collapsed");
    for (const Backend backend : {Backend::Hosxp, Backend::Jhcis}) {
        const char *name = backend == Backend::Hosxp ? "hosxp" : "jhcis";
        QTest::addRow("%s, ribbon collapsed", name) << backend << true;
        QTest::addRow("%s, ribbon shown", name) << backend << false;
    }
}

// The month's delivery window once it shows a delivery: the file table and each table of the
// summary beside its chart, every tab's caption and every command whole.
void TestScreenSizes::deliveryFitsWithItsSummary()
{
    QFETCH(Backend, backend);
    QFETCH(bool, collapsed);
    std::unique_ptr<TMainForm> form = openMainWindow(backend, collapsed);
    QVERIFY(form);
    m_env->connect(TestServer::caseParams(backend == Backend::Hosxp ? u"month-hosxp"_s : u"month-jhcis"_s));
    form->HOSxPDM->CheckConnection();
    form->openDelivery(backend);
    const QList<QMdiSubWindow *> subs = form->mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    QWidget *window = subs[0]->widget();
    QTRY_VERIFY(window->isVisible());
    window->findChild<DateBox *>(u"dateFrom"_s)->setDate(QDate(2026, 1, 1));
    window->findChild<DateBox *>(u"dateTo"_s)->setDate(QDate(2026, 1, 31));
    const QString folder = m_env->dir.filePath(u"delivered"_s);
    QVERIFY(QDir().mkpath(folder));
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(folder);
    QTest::mouseClick(window->findChild<QPushButton *>(u"deliverButton"_s), Qt::LeftButton);
    QCOMPARE(m_env->take(), QStringList {u" Save to "_s + folder});
    auto *tabs = window->findChild<QTabWidget *>(u"summaryTabs"_s);
    QCOMPARE(tabs->count(), 5);
    const bool mayScroll = !collapsed && m_screen.gridRows(collapsed) < 6;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QSize room = subs[0]->contentsRect().size();
        const QSize minimum = window->minimumSizeHint();
        QVERIFY2(minimum.width() <= room.width() && minimum.height() <= room.height(),
            qPrintable(u"tab %1: minimum %2x%3, room %4x%5"_s.arg(tab)
                           .arg(minimum.width())
                           .arg(minimum.height())
                           .arg(room.width())
                           .arg(room.height())));
        if (!mayScroll)
            VERIFY_NONE(cutOff(window));
        VERIFY_NONE(elided(window));
    }
}

void TestScreenSizes::ownWindowFits_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"TLoginForm", "TConnectionSettingForm", "DatabaseCheckDialog", "TFrm_SQL",
             "FindingsWindow", "ReportPreview", "TUpdateVersionFrm", "TProgrammerForm", "TRequestTeamViewerFrm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The windows of their own, opened over the main window as the program opens them.
void TestScreenSizes::ownWindowFits()
{
    QFETCH(QString, name);
    std::unique_ptr<TMainForm> form = openMainWindow(Backend::Hosxp, true);
    QVERIFY(form);
    std::unique_ptr<QWidget> owned;
    QWidget *window = nullptr;
    if (name == u"TLoginForm"_s) {
        owned = std::make_unique<TLoginForm>(*form->HOSxPDM, SignInOptions {}, form.get());
    } else if (name == u"TConnectionSettingForm"_s) {
        owned = std::make_unique<TConnectionSettingForm>(*form->HOSxPDM, u"pw"_s, form.get());
    } else if (name == u"DatabaseCheckDialog"_s) {
        // With a check's rows in its tables, as the connection settings window opens it.
        const Db::ConnectionParams params = TestServer::params();
        auto dialog = std::make_unique<DatabaseCheckDialog>(Db::ConnectionSettings {.host = params.host,
                                                                .database = params.database,
                                                                .user = params.user,
                                                                .password = params.password,
                                                                .port = QString::number(params.port)},
            Db::TlsPolicy {}, form.get());
        dialog->runCheck();
        QVERIFY(dialog->pieces()->rowCount() > 0);
        owned = std::move(dialog);
    } else if (name == u"TFrm_SQL"_s) {
        auto viewer = std::make_unique<TFrm_SQL>(form.get());
        viewer->setText(u"SELECT 1"_s);
        owned = std::move(viewer);
    } else if (name == u"FindingsWindow"_s) {
        form->openDataSet(DataSetId::Pcu, Backend::Hosxp);
        QWidget *opener = form->mdiArea()->subWindowList().constFirst()->widget();
        owned = std::make_unique<FindingsWindow>(
            QList<Check::Finding> {{.row = 1, .cid = u"1234567890123"_s, .name = u"ชื่อ สกุล"_s}},
            Check::Summary {.rows = 1, .stoppingRows = 1, .warnings = 0}, opener);
        owned->setWindowFlag(Qt::Window);
    } else if (name == u"ReportPreview"_s) {
        auto document = std::make_unique<QTextDocument>();
        document->setPlainText(u"รายงาน"_s);
        owned = std::make_unique<ReportPreview>(
            std::move(document), Reports::Report::AbnormalList, u"12345"_s, QString(), form.get());
    } else if (name == u"TUpdateVersionFrm"_s) {
        form->checkNewVersion();
    } else if (name == u"TProgrammerForm"_s) {
        form->showDevelopers();
    } else if (name == u"TRequestTeamViewerFrm"_s) {
        form->requestRemoteSupport();
    }
    if (owned) {
        window = owned.get();
        window->show();
    } else {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && QString::fromLatin1(top->metaObject()->className()) == name)
                window = top;
        }
    }
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    checkOwnWindow(window, m_screen);
    window->close();
}

// The offscreen screen takes the run's size before the application starts.
int main(int argc, char **argv)
{
    const Screen screen = runScreen();
    // In the working folder, named relative to it: the platform's options are parted by colons,
    // so a path with a Windows drive letter in it would end at the drive.
    QTemporaryDir configDir {u"screens-XXXXXX"_s};
    const QString config = QDir::current().relativeFilePath(configDir.filePath(u"screens.json"_s));
    QFile file {config};
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // The offscreen screen has no task bar: it is made that much lower instead, so that its
    // available area is what Windows leaves.
    const int height = screen.physical.height() - qRound(TaskBar * screen.scale);
    file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.physical.width())
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app {argc, argv};
    TestScreenSizes test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screensizes.moc"
