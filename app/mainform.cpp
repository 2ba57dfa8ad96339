// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainform.h"

#include "signin/loginform.h"

#include "datasets/datasetwindows.h"
#include "delivery/deliverywindow.h"
#include "examination/examinationwindow.h"
#include "tools/programmerform.h"
#include "tools/requestteamviewerfrm.h"
#include "tools/sqlqueryform.h"
#include "tools/toolwindow.h"
#include "tools/updateversionfrm.h"
#include "widgets/programdocument.h"
#include "widgets/showformonce.h"

#include "app/helpcommands.h"
#include "app/programicon.h"
#include "app/ribbon.h"
#include "app/ribbonkeys.h"
#include "core/backendtraits.h"
#include "core/config/programfiles.h"
#include "core/config/systemfolders.h"
#include "core/config/usersettings.h"
#include "core/datasets/catalogue.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "core/version/appversion.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace {

// The main window whose MDI area the program's windows open in: the first one made.
TMainForm *s_instance = nullptr;

// Shown until the first signIn() replaces it with a title that carries the author credit and the
// version.
const QString StartCaption = u":: Ocumara (THAILAND SIGHTARA) ::"_s;

// How the SIGHTARA tab shows a back end's group: its object name, its caption and its menu's.
struct RibbonGroupLook
{
    QString objectName;
    QString caption;
    QString menuCaption;
};

RibbonGroupLook ribbonGroupLook(Backend backend)
{
    switch (backend) {
    case Backend::Hosxp:
        return {u"dxBarManagerBar4"_s, u"HOSxP"_s, u" HOSxP"_s};
    case Backend::Jhcis:
        return {u"dxBarManagerBar5"_s, u" JHCIS"_s, u" JHCIS"_s};
    }
    Q_UNREACHABLE();
}

} // namespace

// Loads the defaults and leaves all the building to the constructor below, which accepts
// ready-made defaults.
TMainForm::TMainForm(QWidget *parent)
    : TMainForm {ProgramDefaults::load(), parent}
{
}

TMainForm::TMainForm(const ProgramDefaults &defaults, QWidget *parent)
    : QMainWindow {parent}
    , LoginTimer {new QTimer {this}}
    , CloseTimer {new QTimer {this}}
    , signInHandler {[](TMainForm &form) { return form.showSignInWindow(); }}
    , openUrl {openWithDesktop}
    , chooseFile {[this](const FileRequest &request) { return fileDialog(this, request); }}
    , m_defaults {defaults}
    , m_ribbon {new Ribbon {this}}
    , m_mdiArea {new QMdiArea {this}}
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(StartCaption);
    setWindowIcon(programIcon());
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!s_instance) {
        s_instance = this;
        setMainMdiArea(m_mdiArea);
    }

    LoginTimer->setObjectName(u"LoginTimer"_s);
    LoginTimer->setInterval(100);
    LoginTimer->setSingleShot(true);
    connect(LoginTimer, &QTimer::timeout, this, [this] {
        LoginTimer->stop();
        signIn();
    });
    CloseTimer->setObjectName(u"CloseTimer"_s);
    CloseTimer->setInterval(50);
    connect(CloseTimer, &QTimer::timeout, this, [this] {
        CloseTimer->stop();
        close();
    });

    setMenuWidget(m_ribbon);
    buildRibbon();

    m_mdiArea->setObjectName(u"mdiArea"_s);
    // With the last window inside closed the keyboard stays with the main window (F10, Alt and
    // the commands' keys), not with nothing.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *active) {
        // A window opened by its keys while the ribbon's commands were dropped down is not left
        // under them.
        if (active)
            m_ribbon->hidePopup();
        else if (isActiveWindow() && !QApplication::focusWidget())
            setFocus(Qt::OtherFocusReason);
    });
    m_mdiArea->setBackground(palette().window());
    setBackgroundPicture(QPixmap {ProgramFiles::path(u"background.png"_s)});
    setCentralWidget(m_mdiArea);

    buildStatusBar();
}

TMainForm::~TMainForm()
{
    // The child windows read the database module: they go before it does.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList())
        delete sub;
    if (s_instance == this) {
        s_instance = nullptr;
        setMainMdiArea(nullptr);
    }
}

void TMainForm::setBackgroundPicture(const QPixmap &picture)
{
    m_mdiArea->setBackground(picture.isNull() ? palette().window() : QBrush {picture});
}

void TMainForm::buildRibbon()
{
    Logout1 = new QAction {u"Logout"_s, this};
    Logout1->setObjectName(u"Logout1"_s);
    connect(Logout1, &QAction::triggered, this, &TMainForm::signIn);
    Exit1 = new QAction {u"Exit"_s, this};
    Exit1->setObjectName(u"Exit1"_s);
    connect(Exit1, &QAction::triggered, this, &QWidget::close);
    m_ribbon->applicationMenu()->addAction(Logout1);
    m_ribbon->applicationMenu()->addAction(Exit1);

    buildQuickAccess();
    const int sightara = buildSightaraTab();
    buildHelpTab();
    buildSystemTab();

    m_ribbon->setCurrentIndex(sightara);
    // The ribbon opens as the user last left it, collapsed or showing its commands.
    m_ribbon->setCollapsed(UserSettings::ribbonCollapsed());
    connect(
        m_ribbon, &Ribbon::collapseChosen, this, [](bool collapsed) { UserSettings::setRibbonCollapsed(collapsed); });
    // F10 or Alt into the ribbon, arrows and Enter through it.
    new RibbonKeys::Route {m_ribbon, this};
}

void TMainForm::buildQuickAccess()
{
    QToolBar *quick = m_ribbon->quickAccessBar();
    const auto quickCommand = [&](const QString &caption, void (TMainForm::*slot)(), QStyle::StandardPixmap icon) {
        QAction *action = addCommand(caption, slot);
        action->setIcon(style()->standardIcon(icon));
        quick->addAction(action);
    };
    quickCommand(u"เปลี่ยนผู้ใช้งาน"_s, &TMainForm::signIn, QStyle::SP_DialogResetButton);
    quickCommand(u"ทีมผู้พัฒนาโปรแกรม"_s, &TMainForm::showDevelopers, QStyle::SP_MessageBoxInformation);
    quickCommand(u"อัพเดตโปรแกรม"_s, &TMainForm::updateProgram, QStyle::SP_BrowserReload);
    quickCommand(u"ระบบรายงาน End user report"_s, &TMainForm::openEndUserReport, QStyle::SP_FileDialogContentsView);
    quickCommand(u"SQL"_s, &TMainForm::openSqlConsole, QStyle::SP_FileDialogDetailedView);
}

int TMainForm::buildSightaraTab()
{
    // One group per back end, each with the catalogue's data sets of its back end under their
    // headings, in catalogue order.
    const int sightara = m_ribbon->addTab(u"SIGHTARA"_s);
    const QIcon dataIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    for (const Backend backend : allBackends()) {
        const RibbonGroupLook look = ribbonGroupLook(backend);
        RibbonGroup *group = m_ribbon->addGroup(sightara, look.caption);
        group->setObjectName(look.objectName);
        BackendGroup &added = m_backendGroups.emplaceBack(BackendGroup {.backend = backend, .group = group});
        QMenu *menu = addDropDown(group, look.menuCaption, dataIcon);
        const QString *heading = nullptr;
        for (const DataSets::CatalogueEntry &entry : DataSets::catalogue()) {
            const DataSets::CatalogueBackend &offered = entry.on(backend);
            if (!offered.definition)
                continue;
            if (!heading || offered.menuHeading != *heading)
                addHeading(menu, offered.menuHeading);
            heading = &offered.menuHeading;
            QAction *action = addCommand(offered.menuCaption, nullptr);
            connect(action, &QAction::triggered, this, [this, id = entry.id, backend] { openDataSet(id, backend); });
            // The same keys in both groups: only the signed-in back end's commands answer them.
            RibbonKeys::setShortcut(action, RibbonKeys::dataSetKeys(entry.menuKey), this);
            added.commands.append(action);
            menu->addAction(action);
        }
        addMonthDelivery(menu, backend);
    }
    return sightara;
}

void TMainForm::buildHelpTab()
{
    // The manuals shipped in the program's help folder, and the programme's web site.
    const int help = m_ribbon->addTab(u"HELP"_s);
    RibbonGroup *manuals = m_ribbon->addGroup(help, u"คู่มือการบันทึกข้อมูล"_s);
    const QIcon helpIcon = style()->standardIcon(QStyle::SP_DialogHelpButton);
    QMenu *menu = nullptr;
    const HelpCommand *previous = nullptr;
    for (const HelpCommand &command : helpCommands()) {
        const bool newMenu = !previous || command.menu != previous->menu;
        if (newMenu)
            menu = addDropDown(manuals, command.menu, helpIcon);
        if (newMenu || command.heading != previous->heading)
            addHeading(menu, command.heading);
        addHelpItem(menu, command.caption, command.path);
        previous = &command;
    }
    QAction *webSite = addCommand(m_defaults.webSite + u" เข้าสู่เว็บไซต์"_s, &TMainForm::openWebSite);
    webSite->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    manuals->addLargeButton(webSite);
}

void TMainForm::buildSystemTab()
{
    // Tools and the developers' services.
    QStyle *look = style();
    const int system = m_ribbon->addTab(u"SYSTEM"_s);
    RibbonGroup *tools = m_ribbon->addGroup(system, u"เครื่องมือช่วย"_s);
    QMenu *menu = addDropDown(tools, u"TOOL"_s, look->standardIcon(QStyle::SP_ComputerIcon));
    menu->addAction(addCommand(u"SQL Trace"_s, &TMainForm::traceSql));
    menu->addAction(addCommand(u"Check New Version"_s, &TMainForm::checkNewVersion));
    QAction *sqlQuery = addCommand(u"S&QL Query"_s, &TMainForm::openSqlConsole);
    sqlQuery->setToolTip(u"ใช้คำสั่ง SQL"_s);
    menu->addAction(sqlQuery);

    // How dates show on screen, per user; the files and the database keep Christian-era dates.
    RibbonGroup *display = m_ribbon->addGroup(system, u"การแสดงวันที่"_s);
    menu = addDropDown(display, u"ปี พ.ศ./ค.ศ."_s, look->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto *eras = new QActionGroup {menu};
    eras->setExclusive(true);
    const bool buddhistEra = UserSettings::buddhistEraDates();
    for (const bool buddhist : {true, false}) {
        QAction *era = eras->addAction(buddhist ? u"ปีพุทธศักราช (พ.ศ.)"_s : u"ปีคริสต์ศักราช (ค.ศ.)"_s);
        era->setObjectName(buddhist ? u"buddhistEraDates"_s : u"christianEraDates"_s);
        era->setCheckable(true);
        era->setChecked(buddhist == buddhistEra);
        connect(era, &QAction::triggered, this, [this, buddhist] { chooseDateEra(buddhist); });
        menu->addAction(era);
    }

    RibbonGroup *developers = m_ribbon->addGroup(system, u"ผู้พัฒนาโปรแกรม"_s);
    const auto largeButton = [&](const QString &caption, void (TMainForm::*slot)(), QStyle::StandardPixmap icon) {
        QAction *action = addCommand(caption, slot);
        action->setIcon(look->standardIcon(icon));
        developers->addLargeButton(action);
    };
    largeButton(u"อัพเดต เวอร์ชั่น"_s, &TMainForm::updateProgram, QStyle::SP_BrowserReload);
    largeButton(u"ทีมผู้พัฒนา โปรแกรม "_s, &TMainForm::showDevelopers, QStyle::SP_MessageBoxInformation);
    largeButton(u"ขอความ ช่วยเหลือ"_s, &TMainForm::requestRemoteSupport, QStyle::SP_DialogHelpButton);
}

// Widgets appear from left to right in the order they are added, which is why the progress bar is
// created between two labels. The status bar takes ownership of each widget.
void TMainForm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    const auto label = [bar](const QString &name, const QString &text) {
        auto *l = new QLabel {text};
        l->setObjectName(name);
        bar->addWidget(l);
        // Returned so that the last two labels can be kept in members; applySignIn() rewrites
        // those.
        return l;
    };
    label(u"idleStatus"_s, u"Idle :"_s);
    label(u"activityStatus"_s, u"- - -"_s);
    label(u"keyboardStatus"_s, u"ENG"_s);
    m_progress = new QProgressBar;
    m_progress->setObjectName(u"statusProgress"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(150);
    bar->addWidget(m_progress);
    username_status = label(u"username_status"_s, u"user"_s);
    TevrinLabelStatus = label(u"TevrinLabelStatus"_s, u"TEVRIN Status"_s);
}

QAction *TMainForm::addCommand(const QString &caption, void (TMainForm::*slot)())
{
    auto *action = new QAction {caption, this};
    // Buttons show the icon text, which Qt would otherwise derive from the caption without its
    // trailing blanks.
    action->setIconText(caption);
    action->setToolTip(caption);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    return action;
}

QMenu *TMainForm::addDropDown(RibbonGroup *group, const QString &caption, const QIcon &icon)
{
    // The form owns the menu; the group is only handed a pointer to it.
    auto *menu = new QMenu {this};
    group->addDropDown(caption, icon, menu);
    return menu;
}

void TMainForm::addMonthDelivery(QMenu *menu, Backend backend)
{
    // After the data sets it sends, under a heading of its own.
    addHeading(menu, u"ส่งข้อมูล"_s);
    QAction *action = addCommand(u"ส่งข้อมูลประจำเดือน"_s, nullptr);
    connect(action, &QAction::triggered, this, [this, backend] { openDelivery(backend); });
    menu->addAction(action);
}

void TMainForm::addHeading(QMenu *menu, const QString &heading)
{
    // A band across the menu, as section headings look on every style (QMenu::addSection shows
    // its text on some styles only).
    auto *label = new QLabel {heading};
    label->setObjectName(u"menuHeading"_s);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setContentsMargins(8, 3, 8, 3);
    // A label does not paint its background by default, so without this the role set next would
    // have no visible effect.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Midlight);
    auto *action = new QWidgetAction {menu};
    // The label does the drawing; the text is set as well so that code walking the menu's actions
    // can read the heading.
    action->setText(heading);
    // The action takes ownership of the label, and the menu owns the action, so all three go
    // together.
    action->setDefaultWidget(label);
    // Lets code that walks the menu tell a heading from a command.
    action->setProperty("heading", true);
    menu->addAction(action);
}

void TMainForm::addHelpItem(QMenu *menu, const QString &caption, const QString &path)
{
    auto *action = new QAction {caption, this};
    action->setToolTip(caption);
    // Stores the path on the action too, where it can be read without triggering the command.
    action->setData(path);
    // The path is captured by value because the reference passed in may be gone by the time the
    // command is chosen.
    connect(action, &QAction::triggered, this, [this, path] { openHelpDocument(path); });
    menu->addAction(action);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    HOSxPDM = std::make_unique<THOSxPDM>();
    HOSxPDM->app_ini_file = GetSpecialFolderPath(Platform::CsidlCommonAppData) + u'/' + Db::SettingsFileName;
    LoginTimer->start();
}

void TMainForm::closeSessionWindows()
{
    // Windows opened from the session's windows (the findings, a report's preview) are theirs.
    const auto opensFromHere = [this](const QWidget *window) {
        for (const QWidget *w = window->parentWidget(); w; w = w->parentWidget()) {
            if (w == this)
                return true;
        }
        return false;
    };
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::Popup && opensFromHere(window))
            window->close();
    }
    // A window's close stops a wait of its own first; deleted at once, none is left for the next
    // sign-in to bring forward.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        if (sub->close())
            delete sub;
    }
}

void TMainForm::signIn()
{
    // Nothing of the previous sign-in stays: its windows read its back end, and the status bar
    // names nobody until the next sign-in.
    closeSessionWindows();
    username_status->setText(u"user"_s);
    TevrinLabelStatus->setText(u"TEVRIN Status"_s);
    setWindowTitle(
        u":: Ocumara (THAILAND SIGHTARA) "_s + m_defaults.authorCredit + u" :: Version : "_s + GetAppVersion());
    const std::optional<SignInDecision> decision = signInHandler ? signInHandler(*this) : std::nullopt;
    if (!decision) {
        CloseTimer->start();
        return;
    }
    applySignIn(*decision);
    // The keyboard comes back to the main window, where F10, Alt and the commands' keys work.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void TMainForm::applySignIn(const SignInDecision &decision)
{
    username_status->setText(decision.displayName);
    for (const BackendGroup &group : std::as_const(m_backendGroups)) {
        const bool signedIn = group.backend == decision.backend;
        group.group->setVisible(signedIn);
        for (QAction *action : group.commands)
            action->setEnabled(signedIn);
    }
    TevrinLabelStatus->setText(u"TEVRIN Not Connect"_s);
}

std::optional<SignInDecision> TMainForm::showSignInWindow()
{
    SignInOptions options {.authorCredit = m_defaults.authorCredit,
        .socialMediaPage = QUrl(m_defaults.facebookPage),
        .messengerContact = QUrl(m_defaults.lineContact),
        .openUrl = openUrl,
        .chooseFile = chooseFile};
    TLoginForm login(*HOSxPDM, std::move(options), this);
    if (login.exec() != QDialog::Accepted)
        return std::nullopt;
    return login.decision();
}

void TMainForm::openHelpDocument(const QString &path)
{
    openProgramDocument(path, openUrl, chooseFile);
}

void TMainForm::chooseDateEra(bool buddhistEra)
{
    if (buddhistEra == UserSettings::buddhistEraDates())
        return;
    UserSettings::setBuddhistEraDates(buddhistEra);
    // Open windows keep the dates they show; the next ones follow the choice.
    Messages::inform(buddhistEra ? tr("Windows opened from now on show dates with the Buddhist-era year (B.E.). "
                                      "Windows already open keep showing dates as before.")
                                 : tr("Windows opened from now on show dates with the Christian-era year (A.D.). "
                                      "Windows already open keep showing dates as before."));
}

void TMainForm::openWebSite()
{
    ToolWindow::openWebAddress(QUrl {m_defaults.webSite}, u"เว็บไซต์โครงการ"_s, openUrl);
}

void TMainForm::openDataSet(DataSets::DataSetId id, Backend backend)
{
    if (!HOSxPDM)
        return;
    for (const QList<TwinWindow> *table : {&dataSetTwinWindows(), &examinationTwinWindows()}) {
        for (const TwinWindow &twin : *table) {
            if (twin.id == id && twin.backend == backend) {
                twin.open(m_mdiArea, *HOSxPDM);
                return;
            }
        }
    }
}

void TMainForm::openDelivery(Backend backend)
{
    if (!HOSxPDM)
        return;
    switch (backend) {
    case Backend::Hosxp:
        ShowFormOnce<TFrm_Delivery>(m_mdiArea, {}, true, *HOSxPDM);
        return;
    case Backend::Jhcis:
        ShowFormOnce<TFrm_DeliveryJ>(m_mdiArea, {}, true, *HOSxPDM);
        return;
    }
}

// Tracing is not offered in this program; the command stays for users who look for it.
void TMainForm::traceSql()
{
}
void TMainForm::checkNewVersion()
{
    ShowFormOnce<TUpdateVersionFrm>(m_mdiArea)->setAddresses(
        QUrl {m_defaults.updateVersionText}, QUrl {m_defaults.updateSetup});
}
void TMainForm::updateProgram()
{
    checkNewVersion();
}
// A new console each time: several may be open at once.
void TMainForm::openSqlConsole()
{
    if (!HOSxPDM)
        return;
    auto *console = new TSQLQueryForm {*HOSxPDM};
    console->setMaxResultMB(m_defaults.sqlConsoleMaxResultMB);
    console->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(console);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    m_mdiArea->setActiveSubWindow(sub);
}
// The programme's reports are served from its web site.
void TMainForm::openEndUserReport()
{
    ToolWindow::openWebAddress(QUrl {m_defaults.webSite}, u"ระบบรายงาน"_s, openUrl);
}
void TMainForm::showDevelopers()
{
    ShowFormOnce<TProgrammerForm>(m_mdiArea);
}
void TMainForm::requestRemoteSupport()
{
    ShowFormOnce<TRequestTeamViewerFrm>(m_mdiArea)->setDownloadAddress(QUrl {m_defaults.remoteSupportDownload});
}
