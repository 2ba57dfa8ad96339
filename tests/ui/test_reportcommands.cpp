// SPDX-License-Identifier: GPL-3.0-or-later
// The report commands of the pupil examination windows over tests/db/report-cases: the captions,
// the current row a letter or referral needs, a template that cannot be loaded, and the preview
// (maximised, 144 %, A4 without margins) with its PDF command. The preview is handed to the test
// instead of being run.
#include "core/config/programfiles.h"
#include "core/config/usersettings.h"
#include "core/reports/reportquery.h"
#include "datasets/schoolpickers.h"
#include "examination/examinationwindow.h"
#include "examination/reportpreview.h"
#include "tests/support/filetesting.h"
#include "tests/support/gridtesting.h"
#include "tests/support/pickertesting.h"
#include "tests/support/testmodule.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>

using namespace Qt::StringLiterals;
using DataSets::SchoolPicker;
using Reports::Report;

namespace {

// The grid row whose column holds text; -1 when none does.
int gridRowOf(QTableView *view, int column, const QString &text)
{
    // Compares the display text, so the caller has to pass the value as the grid shows it: a
    // citizen number with its dashes, not the bare digits the PDF names use. The first match from
    // the top wins.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

} // namespace

// Drives a pupil examination window the way a user would: open() connects a case database and
// shows the HOSxP or JHCIS window, check() fills the pickers and presses the check button, and a
// test then triggers a report action. What follows shows up in two places, the messages the
// environment collects and the showPreview callback. open() installs a callback that notes the
// preview in m_previews; a test that wants to look inside one replaces it after open() and before
// the trigger.
class TestReportCommands : public WindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captions();
    void letterAndReferralNeedARow_data();
    void letterAndReferralNeedARow();
    void checkMakesTheFirstRowCurrent_data();
    void checkMakesTheFirstRowCurrent();
    void missingTemplateOpensNoPreview();
    void templateThatPrintsNoRowsOpensNoPreview();
    void previewAndPdf_data();
    void previewAndPdf();
    void abnormalListTakesThePickersAsTheyStand();

private:
    ExaminationWindow *open(bool jhcis);
    // The default start gives the range 1 January to 31 March 2026, since the end date is fixed
    // inside.
    void check(ExaminationWindow *window, bool jhcis, const QDate &from = QDate(2026, 1, 1));

    // Used as a record that a preview was offered. The pointers are tested for presence and not
    // dereferenced once the callback has returned.
    QList<ReportPreview *> m_previews;
    int m_previewRows = 0;
};

// Qt Test runs this before each test function and again for each data row, on the same object, so
// the list of previews has to be emptied here or a row would see those of the row before.
void TestReportCommands::init()
{
    startModule();
    // The templates come from the source tree. Tests that need a missing or damaged template point
    // the folder elsewhere after this.
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
    m_previews.clear();
}

void TestReportCommands::cleanup()
{
    finishModule();
    // The folder is static state. The template tests leave it naming a temporary directory that is
    // already deleted when they return, so it is reset here.
    ProgramFiles::setFolder({});
}

ExaminationWindow *TestReportCommands::open(bool jhcis)
{
    // Connected before the window is built, because the window is constructed on this
    // environment's module.
    m_env->connect(TestServer::caseParams(jhcis ? u"report-jhcis"_s : u"report-hosxp"_s));
    // The cast gives both branches a common type: the conditional operator can't combine pointers
    // to two sibling classes by itself.
    ExaminationWindow *window = jhcis
        ? static_cast<ExaminationWindow *>(new TFrm_Jhcis_Eye_Examination_for_pcu {m_env->module})
        : new TFrm_Eye_Examination_for_pcu {m_env->module};
    m_windows.add(window);
    window->show();
    // Replaces the step that would run the preview, so a trigger returns to the test without
    // waiting for anyone to close a window.
    window->showPreview = [this](ReportPreview &preview) { m_previews.append(&preview); };
    return window;
}

// Fills the pickers from the widest to the narrowest, then the dates, and presses the button last
// so that the check sees all of them. The village picker is set for JHCIS alone.
void TestReportCommands::check(ExaminationWindow *window, bool jhcis, const QDate &from)
{
    SchoolPickers *pickers = window->pickers();
    if (jhcis)
        choose(pickers->comboBox(SchoolPicker::Village), u"บ้านหนองแวง"_s);
    choose(pickers->comboBox(SchoolPicker::School), u"โรงเรียนบ้านหนองแวง"_s);
    choose(pickers->comboBox(SchoolPicker::SchoolClass), u"ชั้น 4"_s);
    setRange(window, from, QDate(2026, 3, 31));
    QTest::mouseClick(window->findChild<QPushButton *>(u"checkButton"_s), Qt::LeftButton);
}

void TestReportCommands::captions()
{
    // One back end is enough here; the other tests run the commands on both.
    ExaminationWindow *window = open(false);
    QCOMPARE(window->reportAction(Report::ParentLetter)->text(), u"&พิมพ์แบบฟอร์มจดหมายแจ้งผู้ปกครอง"_s);
    QCOMPARE(window->reportAction(Report::AbnormalList)->text(), u"&พิมพ์แบบรายงานผลนักเรียนที่พบสายตาผิดปกติ ทั้งหมด"_s);
    // The referral's zero-width spaces guide line breaking only: after every word but "ว่า", which
    // an ordinary space follows, and one at the end.
    const QString referral = window->reportAction(Report::Referral)->text();
    // Works on a copy, as remove() changes the string in place and the checks below still need the
    // zero-width spaces.
    QCOMPARE(QString(referral).remove(QChar(0x200B)),
        u"&พิมพ์ฟอร์มส่งต่อเด็กนักเรียนที่ได้รับการตรวจคัดกรองสายตาแล้วพบว่า ผิดปกติเพื่อพบแพทย์ผู้เชี่ยวชาญ"_s);
    QVERIFY(referral.endsWith(QChar(0x200B)));
    QVERIFY(referral.contains(u"ว่า ผิดปกติ"_s));
    // A lower bound, so the exact number of break points is left open.
    QVERIFY(referral.count(QChar(0x200B)) > 10);
    QCOMPARE(window->reportAction(Report::ParentLetter)->objectName(), u"N1"_s);
    QCOMPARE(window->reportAction(Report::Referral)->objectName(), u"N2"_s);
    QCOMPARE(window->reportAction(Report::AbnormalList)->objectName(), u"N4"_s);
}

void TestReportCommands::letterAndReferralNeedARow_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::addColumn<Report>("report");
    QTest::addColumn<bool>("checked");
    // Two back ends, two reports and two states of the list make eight rows, named for instance
    // "jhcis referral on an empty list".
    for (const bool jhcis : {false, true}) {
        const char *backend = jhcis ? "jhcis" : "hosxp";
        for (const Report report : {Report::ParentLetter, Report::Referral}) {
            const char *name = report == Report::ParentLetter ? "letter" : "referral";
            QTest::addRow("%s %s before a check", backend, name) << jhcis << report << false;
            QTest::addRow("%s %s on an empty list", backend, name) << jhcis << report << true;
        }
    }
}

void TestReportCommands::letterAndReferralNeedARow()
{
    QFETCH(bool, jhcis);
    QFETCH(Report, report);
    QFETCH(bool, checked);
    ExaminationWindow *window = open(jhcis);
    // check() ends the range on 31 March 2026, a day before the start passed here, and the list is
    // required to come out empty. This covers a list that was filled but has no row, besides one
    // that was never filled.
    if (checked) {
        check(window, jhcis, QDate(2026, 4, 1)); // nobody examined in the last days of the range
        QCOMPARE(window->result().rowCount(), 0);
    }
    window->reportAction(report)->trigger();
    // Comparing the whole list also proves that the message came once and that no other came with
    // it.
    QCOMPARE(takeMessages(), QStringList {u"กรุณาเลือกนักเรียนในตารางก่อนพิมพ์"_s});
    QVERIFY(m_previews.isEmpty());
}

void TestReportCommands::checkMakesTheFirstRowCurrent_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::addColumn<Report>("report");
    QTest::newRow("hosxp letter") << false << Report::ParentLetter;
    QTest::newRow("hosxp referral") << false << Report::Referral;
    QTest::newRow("jhcis letter") << true << Report::ParentLetter;
    QTest::newRow("jhcis referral") << true << Report::Referral;
}

// Chosen from the keyboard or below the rows right after a check, a letter or referral prints
// the first row's pupil: the grid always has a current row when it has rows.
void TestReportCommands::checkMakesTheFirstRowCurrent()
{
    QFETCH(bool, jhcis);
    QFETCH(Report, report);
    ExaminationWindow *window = open(jhcis);
    check(window, jhcis);
    // Guards the next lines: row 0 exists only when the case data gave at least one pupil.
    QVERIFY(window->result().rowCount() > 0);
    // The test has set no current index itself, so row 0 can only come from the check.
    QCOMPARE(window->currentResultRow(), 0);
    // Read from the result and not from the grid, whose text has dashes that the file name lacks.
    const QString cid = window->result().text(0, window->result().requireColumn(u"cid"_s));
    QString proposed;
    // Takes the place of the callback from open(). It captures locals by reference, so it must not
    // be called after this function has returned.
    window->showPreview = [&](ReportPreview &preview) { proposed = preview.proposedPdfName(); };
    window->reportAction(report)->trigger();
    QCOMPARE(m_env->messages, QStringList());
    // The name ends in the pupil's number, as in "_1400100000001.pdf", which tells whose letter
    // was made without reading the page.
    QVERIFY2(proposed.endsWith(u'_' + cid + u".pdf"_s), qPrintable(proposed));
}

void TestReportCommands::missingTemplateOpensNoPreview()
{
    QTemporaryDir empty;
    // An existing but empty folder, so the template file is what is missing.
    ProgramFiles::setFolder(empty.path());
    ExaminationWindow *window = open(false);
    check(window, false);
    auto *view = window->findChild<QTableView *>();
    // A current row is set so that the request to choose a pupil first can't be what stops the
    // command.
    view->setCurrentIndex(view->model()->index(0, 1));
    window->reportAction(Report::ParentLetter)->trigger();
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    // The message shows the path in the platform's own notation, so the expected path is converted
    // before the search.
    QVERIFY2(messages.front().contains(QDir::toNativeSeparators(empty.filePath(u"Report/Sightara_01.rtm"_s))),
        qPrintable(messages.front()));
    QVERIFY(m_previews.isEmpty());
}

// A list template cut short before its rows: the message names the file, no preview opens.
void TestReportCommands::templateThatPrintsNoRowsOpensNoPreview()
{
    QTemporaryDir files;
    // The subfolder has to exist before the file can be written into it.
    QVERIFY(QDir().mkpath(files.filePath(u"Report"_s)));
    const QString templateFile = files.filePath(u"Report/Sightara_03.rtm"_s);
    // The text stops after the table head: {{count}} has a place, but there is no body, no row and
    // no closing tag.
    writeFile(templateFile, "<html><body><table><thead><tr><th>{{count}}</th></tr></thead>");
    ProgramFiles::setFolder(files.path());
    ExaminationWindow *window = open(false);
    check(window, false);
    window->reportAction(Report::AbnormalList)->trigger();
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    // The whole path is looked for, so the message has to point at this temporary file and not at
    // a template of the same name elsewhere.
    QVERIFY2(messages.front().contains(QDir::toNativeSeparators(templateFile)), qPrintable(messages.front()));
    QVERIFY(m_previews.isEmpty());
}

// An empty cid marks the list report, which needs no current row. The expected name follows from
// the report and, for letter and referral, from the pupil: "1-4001-00000-00-1" becomes
// 1400100000001 at the end of the name.
void TestReportCommands::previewAndPdf_data()
{
    QTest::addColumn<bool>("jhcis");
    QTest::addColumn<Report>("report");
    QTest::addColumn<QString>("cid");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("pdfName");
    // The visit with two eye-screen records (HOSxP) or two diagnoses (JHCIS) prints two pages.
    QTest::newRow("hosxp letter") << false << Report::ParentLetter << u"1-4001-00000-00-1"_s << 2
                                  << u"Sightara_01_07477_1400100000001.pdf"_s;
    QTest::newRow("hosxp referral") << false << Report::Referral << u"1-4001-00000-00-1"_s << 2
                                    << u"Sightara_02_07477_1400100000001.pdf"_s;
    QTest::newRow("hosxp list") << false << Report::AbnormalList << QString() << 1 << u"Sightara_03_07477.pdf"_s;
    QTest::newRow("jhcis letter") << true << Report::ParentLetter << u"1-4002-00000-00-1"_s << 2
                                  << u"Sightara_01_03779_1400200000001.pdf"_s;
    QTest::newRow("jhcis referral") << true << Report::Referral << u"1-4002-00000-00-1"_s << 2
                                    << u"Sightara_02_03779_1400200000001.pdf"_s;
    QTest::newRow("jhcis list") << true << Report::AbnormalList << QString() << 1 << u"Sightara_03_03779.pdf"_s;
}

void TestReportCommands::previewAndPdf()
{
    QFETCH(bool, jhcis);
    QFETCH(Report, report);
    QFETCH(QString, cid);
    QFETCH(int, pages);
    QFETCH(QString, pdfName);

    ExaminationWindow *window = open(jhcis);
    check(window, jhcis);
    // This folder differs from the one saved to later, so the suggested name and the remembered
    // folder can be told apart.
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(QDir::toNativeSeparators(m_env->dir.path()));
    auto *view = window->findChild<QTableView *>();
    if (!cid.isEmpty()) {
        // Sorted by name first: the command takes the current row through the sort.
        view->sortByColumn(2, Qt::DescendingOrder);
        // Checked apart from the visit below, so a failure says whether the pupil or the visit is
        // missing.
        QVERIFY(gridRowOf(view, 1, cid) >= 0);
        // The pupil's examined visits: pick the one printed on two pages.
        int chosen = -1;
        // The same number can stand in several rows, one for each visit, so column 8 has to match
        // as well. The loop runs after the sort, and its row numbers are those of the sorted view.
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            if (view->model()->index(r, 1).data().toString() == cid
                && view->model()->index(r, 8).data().toString() == (jhcis ? u"CF 2"_s : u"FC 2"_s))
                chosen = r;
        }
        QVERIFY(chosen >= 0);
        view->setCurrentIndex(view->model()->index(chosen, 1));
    }

    // A failing QVERIFY inside the callback leaves the callback alone, not the test function. This
    // flag proves that the callback was entered at all.
    bool shown = false;
    QTemporaryDir out;
    window->showPreview = [&](ReportPreview &preview) {
        shown = true;
        // Shown here because the callback stands in for running the window; the scroll range below
        // needs a laid-out window.
        preview.show();
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        QVERIFY(preview.previewWidget());
        QCOMPARE(preview.previewWidget()->zoomMode(), QPrintPreviewWidget::CustomZoom);
        // The factor is a floating-point number, so it is compared within a tolerance.
        QVERIFY(qAbs(preview.previewWidget()->zoomFactor() - 1.44) < 1e-9);
        // The zoom box says what the page shows, the fit buttons are up, and the first page's top
        // is in view.
        QCOMPARE(preview.findChild<QComboBox *>()->currentText(), u"144%"_s);
        for (QAction *action : preview.findChildren<QAction *>()) {
            if (action->objectName().startsWith(u"fit"_s))
                QVERIFY2(!action->isChecked(), qPrintable(action->objectName()));
        }
        const QScrollBar *scroll = preview.previewWidget()->findChild<QGraphicsView *>()->verticalScrollBar();
        // The page has to be taller than the view, otherwise standing at the top would prove
        // nothing.
        QVERIFY(scroll->maximum() > scroll->minimum());
        QCOMPARE(scroll->value(), scroll->minimum());
        // Counted here in the preview widget and below in the document, so the pages shown and the
        // pages laid out must agree.
        QCOMPARE(preview.previewWidget()->pageCount(), pages);
        const QPageLayout layout = preview.printer()->pageLayout();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        QCOMPARE(layout.margins(), QMarginsF(0, 0, 0, 0));
        QCOMPARE(preview.document().pageCount(), pages);
        QCOMPARE(preview.savePdfAction()->text(), u"บันทึกเป็น PDF"_s);
        QVERIFY(preview.findChild<QToolBar *>()->actions().contains(preview.savePdfAction()));

        // Cancelled: nothing written.
        QString suggested;
        // An empty file name stands for a cancelled dialog. The request is kept to see which name
        // was proposed.
        preview.chooseFile = [&](const FileRequest &request) {
            suggested = request.start;
            return QString();
        };
        preview.savePdfAction()->trigger();
        // In the examination window's export folder box.
        QCOMPARE(suggested, QDir {m_env->dir.path()}.filePath(pdfName));
        // Hidden files are listed too, so a leftover working file would be noticed.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // Saved over an older file: the PDF alone, complete, in its place.
        const QString path = out.filePath(pdfName);
        writeFile(path, "older");
        preview.chooseFile = [&](const FileRequest &) { return path; };
        preview.savePdfAction()->trigger();
        // The list must hold the one name: the older file is replaced and nothing else remains
        // beside it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList {pdfName});
        QVERIFY(readFile(path).startsWith("%PDF"));
        // The folder of the chosen file is remembered, not the export folder that was proposed.
        QCOMPARE(UserSettings::lastSaveFolder(), out.path());
        const QString info = pdfInfo(path);
        // A4 is 210 by 297 mm, which at 72 points to 25.4 mm gives 595.28 by 841.89, printed as
        // 595 x 842.
        QVERIFY2(info.contains(u"Page size:       595 x 842 pts (A4)"_s), qPrintable(info));
        // The line break belongs to the pattern: without it an expected 1 would also match 10 or
        // 12.
        QVERIFY2(info.contains(u"Pages:           %1\n"_s.arg(pages)), qPrintable(info));
        preview.close();
    };
    window->reportAction(report)->trigger();
    QVERIFY(shown);
    QCOMPARE(m_env->messages, QStringList());
}

// The list prints the range as it stands when the command is chosen, not the last check's.
void TestReportCommands::abnormalListTakesThePickersAsTheyStand()
{
    ExaminationWindow *window = open(true);
    check(window, true);
    QVERIFY(window->result().rowCount() > 0);
    // Changed without pressing the check button again, so the grid still holds the pupils of 2026
    // while the pickers say January 2025.
    setRange(window, QDate(2025, 1, 1), QDate(2025, 1, 31));
    QString html;
    // The text is copied out while the preview is at hand, so the checks after the trigger don't
    // depend on it.
    window->showPreview = [&](ReportPreview &preview) { html = preview.document().toPlainText(); };
    window->reportAction(Report::AbnormalList)->trigger();
    // 1 January 2025 in the Buddhist era: 2025 + 543 = 2568.
    QVERIFY(html.contains(u"01/01/2568"_s));
    QVERIFY(html.contains(u"จำนวน 0 ราย"_s));
    // A pupil of the earlier check must not appear, which shows that the list wasn't taken from
    // the grid.
    QVERIFY(!html.contains(u"1400200000001"_s));
    QCOMPARE(m_env->messages, QStringList());
}

QTEST_MAIN(TestReportCommands)
#include "test_reportcommands.moc"
