// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/backend.h"
#include "core/config/programdefaults.h"
#include "core/datasets/datasetdefinition.h"
#include "signin/loginform.h"
#include "widgets/filechooser.h"

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTimer;
class Ribbon;
class RibbonGroup;
class THOSxPDM;

/// The program's main window: the ribbon, the MDI area that holds the data-set windows, and the
/// status bar. Its first showing creates the database module HOSxPDM and starts signing in; the
/// sign-in window, the data-set windows and the SQL consoles are opened with that module.
class TMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    /// defaults: the programme's addresses and texts, normally read from the program's folder.
    explicit TMainForm(const ProgramDefaults &defaults, QWidget *parent = nullptr);
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    Ribbon *ribbon() const { return m_ribbon; }
    QMdiArea *mdiArea() const { return m_mdiArea; }
    const ProgramDefaults &defaults() const { return m_defaults; }

    /// Tiles picture behind the MDI area's windows; a null picture leaves the plain window colour.
    void setBackgroundPicture(const QPixmap &picture);

    /// The database module, from the first showing to the end of the window; null before.
    std::unique_ptr<THOSxPDM> HOSxPDM;

    /// Starts signing in shortly after the first showing, so the window is up first.
    QTimer *LoginTimer = nullptr;
    /// Closes the window shortly after signing in was given up.
    QTimer *CloseTimer = nullptr;

    QAction *Logout1 = nullptr;
    QAction *Exit1 = nullptr;

    /// Shows the sign-in window modally and returns what it decided; nullopt when the user gave
    /// up. The sign-in window by default; tests put their own in its place.
    std::function<std::optional<SignInDecision>(TMainForm &)> signInHandler;
    /// Opens a document or web address and says whether it could; the desktop's handler by default.
    UrlOpener openUrl;
    /// Asks where to save a copy of a help document the desktop could not open (Save, proposing its
    /// name where save dialogs open); empty when declined. The file dialog by default.
    FileChooser chooseFile;

    /// Shows a new sign-in window modally; what it decided, or nullopt when it was cancelled.
    std::optional<SignInDecision> showSignInWindow();
    /// Shows the signed-in user and leaves only the back end's group on the ribbon.
    void applySignIn(const SignInDecision &decision);

    /// Brings up the open window of a data set on a back end (its twin window), or opens one on
    /// HOSxPDM; nothing before the module exists. What the SIGHTARA tab's commands run.
    void openDataSet(DataSets::DataSetId id, Backend backend);

public slots:
    /// Signs in (again): at start, on Logout and on changing user. Giving up closes the window.
    /// The windows of the previous sign-in are closed first, a wait of theirs stopped.
    void signIn();

    /// Opens a document among the program's own files; path is relative to their folder.
    void openHelpDocument(const QString &path);
    void openWebSite();

    // The month's delivery, in each back end's group.
    void openDelivery(Backend backend);
    // Tool commands.
    void traceSql();
    void checkNewVersion();
    void updateProgram();
    void openSqlConsole();
    void openEndUserReport();
    void showDevelopers();
    void requestRemoteSupport();
    /// Shows dates in windows opened from now on with the Buddhist-era year (true) or the
    /// Christian-era year, remembered for the user.
    void chooseDateEra(bool buddhistEra);

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Closes every window opened under the sign-in: the MDI area's windows and the windows
    /// opened from them.
    void closeSessionWindows();
    void buildRibbon();
    void buildQuickAccess();
    int buildSightaraTab();
    void buildHelpTab();
    void buildSystemTab();
    void buildStatusBar();
    QAction *addCommand(const QString &caption, void (TMainForm::*slot)());
    QMenu *addDropDown(RibbonGroup *group, const QString &caption, const QIcon &icon);
    void addHeading(QMenu *menu, const QString &heading);
    /// Adds the month's delivery command to a back end's drop-down.
    void addMonthDelivery(QMenu *menu, Backend backend);
    void addHelpItem(QMenu *menu, const QString &caption, const QString &path);
    /// The SIGHTARA tab's group of a back end and its data-set commands, in the group's order; only
    /// the signed-in back end's group shows and its commands answer.
    struct BackendGroup
    {
        Backend backend;
        QWidget *group = nullptr;
        QList<QAction *> commands;
    };
    QList<BackendGroup> m_backendGroups;
    QLabel *username_status = nullptr;
    QLabel *TevrinLabelStatus = nullptr;

    ProgramDefaults m_defaults;
    Ribbon *m_ribbon = nullptr;
    QMdiArea *m_mdiArea = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_shownBefore = false;
};
