// SPDX-License-Identifier: GPL-3.0-or-later
// ocumara-helpshots: takes the screenshots the help documents show, from the program's own windows
// signed in against a running server (scripts/help-screenshots starts the demo databases and runs
// this under Xvfb). Each picture goes to OUT/<name>.png, at most 1000 pixels wide, with a palette
// of the picture's 40 most frequent colours and an even colour cube: small files that keep text sharp.
//
//   ocumara-helpshots --backend hosxp|jhcis --user NAME --out DIR   (password: first line of stdin)
//
// The settings file the sign-in reads is the one the program reads ($XDG_CONFIG_HOME).
#include "app/helpcommands.h"
#include "app/mainform.h"
#include "app/ribbon.h"
#include "core/config/translations.h"
#include "core/messages.h"
#include "core/reports/reportquery.h"
#include "datasets/datasetwindow.h"
#include "datasets/findingswindow.h"
#include "delivery/deliverywindow.h"
#include "examination/examinationwindow.h"
#include "examination/reportpreview.h"
#include "signin/loginform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include "datasets/daterangebar.h"

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString s_out;
int s_failures = 0;

void fail(const QString &what)
{
    std::fprintf(stderr, "helpshots: %s\n", qPrintable(what));
    ++s_failures;
}

/// A palette of the picture's 40 most frequent colours (its flat surfaces, kept exact) and an even
/// 6x6x6 colour cube; every other colour maps to the nearest of them. The cube keeps text drawn on a
/// coloured row readable: the blends of its edges are too rare to be among the frequent colours.
QImage toPalette(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    QList<std::pair<qint64, QRgb>> ranked;
    ranked.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(),
        [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
        }
    }
    for (qsizetype i = 0; i < ranked.size() && palette.size() < 256; ++i) {
        if (!palette.contains(ranked[i].second))
            palette.append(ranked[i].second);
    }
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

void save(const QString &name, const QPixmap &pixmap)
{
    QImage image = pixmap.toImage();
    if (image.isNull()) {
        fail(u"%1: nothing to grab"_s.arg(name));
        return;
    }
    if (image.width() > 1000)
        image = image.scaledToWidth(1000, Qt::SmoothTransformation);
    const QString path = QDir {s_out}.filePath(name + u".png"_s);
    if (!toPalette(image).save(path, "PNG", 9))
        fail(u"cannot write %1"_s.arg(path));
    else
        std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
}

/// The screen where widget lies: a popup menu open over a window is caught too.
QPixmap grabScreenOf(const QWidget *widget)
{
    const QRect area = widget->frameGeometry();
    return widget->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

void settle(int ms = 400)
{
    QTest::qWait(ms);
}

/// Runs action once the modal window that the next statement opens is up, then closes that window.
void whenModalShown(const std::function<void(QWidget *)> &action)
{
    QTimer::singleShot(800, qApp, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            fail(u"no modal window came up"_s);
            return;
        }
        action(modal);
        modal->close();
    });
}

QWidget *activeWindowIn(TMainForm &form)
{
    QMdiSubWindow *sub = form.mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

/// Puts a wide date range, then tries the pickers' choices until the check lists rows.
bool checkWithRows(DataSetWindow *window)
{
    if (auto *from = window->findChild<DateBox *>(u"dateFrom"_s))
        from->setDate(QDate::currentDate().addDays(-365));
    if (auto *to = window->findChild<DateBox *>(u"dateTo"_s))
        to->setDate(QDate::currentDate());
    auto *check = window->findChild<QPushButton *>(u"checkButton"_s);
    auto *grid = window->findChild<QTableView *>(u"grid"_s);
    auto *village = window->findChild<QComboBox *>(u"village"_s);
    auto *school = window->findChild<QComboBox *>(u"village_school"_s);
    auto *schoolClass = window->findChild<QComboBox *>(u"school_class"_s);
    const auto rows = [&] {
        QTest::mouseClick(check, Qt::LeftButton);
        settle(200);
        return grid->model() && grid->model()->rowCount() > 0;
    };
    if (!school)
        return rows();
    const int villages = village ? std::max(1, village->count()) : 1;
    for (int v = 0; v < villages; ++v) {
        if (village && village->count() > 0) {
            village->setCurrentIndex(v);
            settle(100);
        }
        for (int s = 0; s < school->count(); ++s) {
            school->setCurrentIndex(s);
            settle(100);
            for (int c = 0; c < std::max(1, schoolClass ? schoolClass->count() : 1); ++c) {
                if (schoolClass && schoolClass->count() > 0)
                    schoolClass->setCurrentIndex(c);
                if (rows())
                    return true;
            }
        }
    }
    return false;
}

/// Opens a data-set window through slot, checks it and saves it as name; returns the window.
DataSetWindow *shootWindow(TMainForm &form, DataSets::DataSetId id, Backend backend, const QString &name)
{
    form.openDataSet(id, backend);
    settle();
    auto *window = qobject_cast<DataSetWindow *>(activeWindowIn(form));
    if (!window) {
        fail(u"%1: the window did not open"_s.arg(name));
        return nullptr;
    }
    if (!checkWithRows(window))
        fail(u"%1: the check listed no rows"_s.arg(name));
    window->findChild<QTableView *>(u"grid"_s)->selectRow(0);
    settle();
    save(name, form.mdiArea()->activeSubWindow()->grab());
    return window;
}

void closeActive(TMainForm &form)
{
    if (QMdiSubWindow *sub = form.mdiArea()->activeSubWindow())
        sub->close();
    settle(200);
}

/// Signs in through the real sign-in window; the HOSxP run also saves it and the connection
/// settings window.
std::optional<SignInDecision> signIn(TMainForm &form, bool hosxp, const QString &user, const QString &password)
{
    TLoginForm login(*form.HOSxPDM,
        SignInOptions {.authorCredit = form.defaults().authorCredit, .openUrl = [](const QUrl &) { return false; }},
        &form);
    login.show();
    settle(800);
    if (!hosxp)
        QTest::mouseClick(login.findChild<QRadioButton *>(u"RadioButton2"_s), Qt::LeftButton);
    login.findChild<QLineEdit *>(u"UserNameEdit"_s)->setText(user);
    settle();
    if (hosxp) {
        save(u"signin"_s, login.grab());
        whenModalShown([](QWidget *settings) { save(u"connection"_s, settings->grab()); });
        QTest::mouseClick(login.findChild<QPushButton *>(u"ConnectionSettingButton"_s), Qt::LeftButton);
        settle();
    }
    login.findChild<QLineEdit *>(u"PasswordEdit"_s)->setText(password);
    QTest::mouseClick(login.findChild<QPushButton *>(hosxp ? u"OKHOS"_s : u"OKJHCIS"_s), Qt::LeftButton);
    settle();
    if (login.result() != QDialog::Accepted || !login.decision()) {
        fail(u"signing in as %1 did not succeed"_s.arg(user));
        return std::nullopt;
    }
    return login.decision();
}

void shootMainWindow(TMainForm &form)
{
    form.ribbon()->setCollapsed(false);
    form.ribbon()->setCurrentIndex(0);
    settle();
    save(u"main-sightara"_s, form.grab());

    form.ribbon()->setCurrentIndex(1);
    form.ribbon()->setCollapsed(false);
    settle();
    QToolButton *manuals = nullptr;
    for (const RibbonGroup *group : form.ribbon()->groups(1)) {
        for (QToolButton *button : group->buttons()) {
            if (!manuals && button->menu() && button->text() == helpCommands().front().menu)
                manuals = button;
        }
    }
    if (!manuals) {
        fail(u"main-help: no manuals drop-down"_s);
        return;
    }
    QTimer::singleShot(800, qApp, [&form, manuals] {
        save(u"main-help"_s, grabScreenOf(&form));
        manuals->menu()->close();
    });
    manuals->showMenu();
    settle();
    form.ribbon()->setCurrentIndex(0);
}

/// The month's delivery of the previous month (the window's own range) into a folder of its own,
/// then its summary: the population's and the screening's tables beside their charts.
void shootDelivery(TMainForm &form, void (TMainForm::*slot)(), const QString &name)
{
    (form.*slot)();
    settle();
    auto *window = qobject_cast<DeliveryWindow *>(activeWindowIn(form));
    if (!window) {
        fail(u"%1: the window did not open"_s.arg(name));
        return;
    }
    QTemporaryDir folder;
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(QDir::toNativeSeparators(folder.path()));
    // The one message a delivery written shows.
    Messages::setHandler([](const QString &text) {
        if (!text.startsWith(u" Save to "_s))
            fail(u"message: "_s + text);
    });
    QTest::mouseClick(window->findChild<QPushButton *>(u"deliverButton"_s), Qt::LeftButton);
    settle(800);
    Messages::setHandler([](const QString &text) { fail(u"message: "_s + text); });
    if (!window->result() || !window->result()->written) {
        fail(u"%1: the delivery was not written"_s.arg(name));
        return;
    }
    save(name + u"-files"_s, form.mdiArea()->activeSubWindow()->grab());
    auto *tabs = window->findChild<QTabWidget *>(u"summaryTabs"_s);
    for (const auto &[key, shot] :
        {std::pair {u"summary_screening"_s, u"-screening"_s}, {u"summary_population"_s, u"-population"_s}}) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tabs->widget(tab)->objectName() == key)
                tabs->setCurrentIndex(tab);
        }
        settle(600);
        save(name + shot, form.mdiArea()->activeSubWindow()->grab());
    }
}

void shootHosxp(TMainForm &form)
{
    shootMainWindow(form);
    shootWindow(form, DataSets::DataSetId::Person, Backend::Hosxp, u"person-hosxp"_s);
    closeActive(form);

    DataSetWindow *screening = shootWindow(form, DataSets::DataSetId::ScreenEye, Backend::Hosxp, u"screen-eye-hosxp"_s);
    if (screening) {
        QTest::mouseClick(screening->findChild<QPushButton *>(u"qualityCheckButton"_s), Qt::LeftButton);
        settle(800);
        auto *findings = screening->findChild<FindingsWindow *>();
        if (findings) {
            findings->resize(900, 300);
            settle();
            save(u"findings"_s, findings->grab());
            findings->close();
        } else {
            fail(u"findings: the window did not open"_s);
        }
    }
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::ScreenVa, Backend::Hosxp, u"screen-va-hosxp"_s);
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::School, Backend::Hosxp, u"school-hosxp"_s);
    closeActive(form);

    DataSetWindow *list = shootWindow(form, DataSets::DataSetId::Pcu, Backend::Hosxp, u"pcu-hosxp"_s);
    if (auto *examination = qobject_cast<ExaminationWindow *>(list)) {
        whenModalShown([](QWidget *viewer) {
            viewer->resize(800, 560);
            settle();
            save(u"query-text"_s, viewer->grab());
        });
        QTest::mouseClick(examination->findChild<QAbstractButton *>(u"queryTextButton"_s), Qt::LeftButton);
        settle();

        examination->showPreview = [](ReportPreview &preview) {
            preview.resize(1000, 720);
            preview.show();
            settle(800);
            // The whole first page, as the preview shows it once fitted.
            if (auto *pages = preview.findChild<QPrintPreviewWidget *>())
                pages->fitInView();
            settle(800);
            save(u"report-preview"_s, preview.grab());
            preview.close();
        };
        auto *grid = examination->findChild<QTableView *>(u"grid"_s);
        QMenu *shown = nullptr;
        QTimer::singleShot(800, qApp, [&form, &shown] {
            shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            save(u"pcu-menu"_s, grabScreenOf(&form));
            if (shown)
                shown->close();
        });
        const QRect firstCell = grid->visualRect(grid->model()->index(0, 1));
        emit grid->customContextMenuRequested(firstCell.center() + QPoint {40, 8});
        settle();
        // The class's abnormal-eyesight list, a command of the same menu.
        if (QAction *report = examination->reportAction(Reports::Report::AbnormalList))
            report->trigger();
        else
            fail(u"report-preview: the grid's menu has no report"_s);
        settle();
    }
    closeActive(form);
    shootDelivery(form, &TMainForm::openDeliveryHosxp, u"delivery-hosxp"_s);
    closeActive(form);
}

void shootJhcis(TMainForm &form)
{
    shootWindow(form, DataSets::DataSetId::Person, Backend::Jhcis, u"person-jhcis"_s);
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::ScreenEye, Backend::Jhcis, u"screen-eye-jhcis"_s);
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::ScreenVa, Backend::Jhcis, u"screen-va-jhcis"_s);
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::School, Backend::Jhcis, u"school-jhcis"_s);
    closeActive(form);
    shootWindow(form, DataSets::DataSetId::Pcu, Backend::Jhcis, u"pcu-jhcis"_s);
    closeActive(form);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({u"backend"_s, u"hosxp or jhcis"_s, u"BACKEND"_s});
    parser.addOption({u"user"_s, u"user name"_s, u"NAME"_s});
    parser.addOption({u"out"_s, u"folder of the pictures"_s, u"DIR"_s});
    parser.process(app);
    const bool hosxp = parser.value(u"backend"_s) == u"hosxp"_s;
    s_out = parser.value(u"out"_s);
    if ((!hosxp && parser.value(u"backend"_s) != u"jhcis"_s) || s_out.isEmpty() || parser.value(u"user"_s).isEmpty()) {
        std::fprintf(stderr, "usage: ocumara-helpshots --backend hosxp|jhcis --user NAME --out DIR\n");
        return 2;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();
    // The pictures show the program as its users see it: in Thai, Qt's own texts too.
    if (!Translations::installThai())
        fail(u"the Thai translations are missing beside the program"_s);
    QDir {}.mkpath(s_out);

    // A message box would stop the run: messages go to standard error and count as failures.
    Messages::setHandler([](const QString &text) { fail(u"message: "_s + text); });

    TMainForm form;
    form.openUrl = [](const QUrl &) { return false; };
    form.setWindowState(Qt::WindowNoState);
    form.setGeometry(0, 0, 1280, 800);
    bool signedIn = false;
    form.signInHandler = [hosxp, user = parser.value(u"user"_s), password, &signedIn](TMainForm &main) {
        std::optional<SignInDecision> decision = signIn(main, hosxp, user, password);
        signedIn = true;
        return decision;
    };
    QTimer::singleShot(0, &form, [&] {
        form.show();
        if (!QTest::qWaitFor([&] { return signedIn; }, 60000))
            fail(u"the sign-in window did not come up"_s);
        settle(1000);
        if (s_failures == 0) {
            if (hosxp)
                shootHosxp(form);
            else
                shootJhcis(form);
        }
        form.close();
        QCoreApplication::exit(s_failures == 0 ? 0 : 1);
    });
    return app.exec();
}
