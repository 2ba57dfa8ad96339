// SPDX-License-Identifier: GPL-3.0-or-later
// The month's delivery window of both back ends: it opens on the previous calendar month in the
// user's era and on the folder it last delivered into; a cancelled delivery and one that a finding
// stops write nothing (the second offers its findings); a delivery lists the files it wrote with
// their rows, findings and sizes, the examination files as the examination window writes them, and
// shows the summary's tables and charts, which it prints and saves as PDF (its Thai text read back
// with pdftotext) and as a workbook.
#include "app/mainform.h"
#include "core/config/programfiles.h"
#include "core/config/usersettings.h"
#include "core/datasets/datetext.h"
#include "core/db/connection.h"
#include "core/delivery/monthdelivery.h"
#include "datasets/daterangebar.h"
#include "datasets/findingswindow.h"
#include "delivery/deliverywindow.h"
#include "examination/reportpreview.h"
#include "tests/support/filetesting.h"
#include "tests/support/gridtesting.h"
#include "tests/support/hostcommand.h"
#include "tests/support/testserver.h"
#include "tests/support/windowtest.h"
#include "widgets/waithelper.h"

#include <QChartView>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Backend)

class TestDeliveryWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnThePreviousMonth_data();
    void opensOnThePreviousMonth();
    void eachGroupOpensItsOwnWindow();
    void remembersItsFolder();
    void cancelledDeliveryWritesNothing_data();
    void cancelledDeliveryWritesNothing();
    void stoppingFindingWritesNothing_data();
    void stoppingFindingWritesNothing();
    void listsTheFilesItWrote_data();
    void listsTheFilesItWrote();
    void summaryPrintsAndSaves_data();
    void summaryPrintsAndSaves();

private:
    DeliveryWindow *open(Backend backend);
    /// Delivers the window's range into a new folder "out" of the test's own; that folder.
    QString deliver(DeliveryWindow *window, const QDate &from, const QDate &to);
};

void TestDeliveryWindow::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestDeliveryWindow::init()
{
    startModule();
    ProgramFiles::setFolder(QStringLiteral(OCUMARA_SOURCE_DIR "/resources"));
}

void TestDeliveryWindow::cleanup()
{
    ProgramFiles::setFolder({});
    finishModule();
}

DeliveryWindow *TestDeliveryWindow::open(Backend backend)
{
    if (backend == Backend::Jhcis)
        return m_windows.open<TFrm_DeliveryJ>(m_env->module);
    return m_windows.open<TFrm_Delivery>(m_env->module);
}

QString TestDeliveryWindow::deliver(DeliveryWindow *window, const QDate &from, const QDate &to)
{
    const QString folder = m_env->dir.filePath(u"out"_s);
    QDir().mkpath(folder);
    setRange(window, from, to);
    window->findChild<QLineEdit *>(u"exportFolder"_s)->setText(QDir::toNativeSeparators(folder));
    click(window, u"deliverButton"_s);
    return folder;
}

void TestDeliveryWindow::opensOnThePreviousMonth_data()
{
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<bool>("buddhistEra");
    QTest::newRow("hosxp, Buddhist era") << Backend::Hosxp << true;
    QTest::newRow("jhcis, Buddhist era") << Backend::Jhcis << true;
    QTest::newRow("hosxp, Christian era") << Backend::Hosxp << false;
}

// The month just ended, in the era the user chose; a new user's folder is where exports start.
void TestDeliveryWindow::opensOnThePreviousMonth()
{
    QFETCH(Backend, backend);
    QFETCH(bool, buddhistEra);
    UserSettings::setBuddhistEraDates(buddhistEra);
    DeliveryWindow *window = open(backend);
    QCOMPARE(window->backend(), backend);
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    auto *from = window->findChild<DateBox *>(u"dateFrom"_s);
    auto *to = window->findChild<DateBox *>(u"dateTo"_s);
    QCOMPARE(from->date(), first);
    QCOMPARE(to->date(), first.addDays(first.daysInMonth() - 1));
    const int year = first.year() + (buddhistEra ? 543 : 0);
    QCOMPARE(from->editor()->text(), u"01/%1/%2"_s.arg(first.month(), 2, 10, QChar(u'0')).arg(year));
    QCOMPARE(window->findChild<QLineEdit *>(u"exportFolder"_s)->text(),
        QDir::toNativeSeparators(UserSettings::exportFolder()));
    // Nothing to print or save before a delivery.
    for (const QString &name : {u"findingsButton"_s, u"printButton"_s, u"pdfButton"_s, u"workbookButton"_s})
        QVERIFY2(!window->findChild<QPushButton *>(name)->isEnabled(), qPrintable(name));
    QCOMPARE(takeMessages(), QStringList());
}

// Each back end's group opens that back end's window, once.
void TestDeliveryWindow::eachGroupOpensItsOwnWindow()
{
    TMainForm form {ProgramDefaults {}};
    form.HOSxPDM = std::make_unique<THOSxPDM>();
    m_windows.add(&form);
    form.openDelivery(Backend::Hosxp);
    form.openDelivery(Backend::Hosxp);
    form.openDelivery(Backend::Jhcis);
    const QList<QMdiSubWindow *> subs = form.mdiArea()->subWindowList();
    QCOMPARE(subs.size(), 2);
    QVERIFY(qobject_cast<TFrm_Delivery *>(subs[0]->widget()));
    QVERIFY(qobject_cast<TFrm_DeliveryJ *>(subs[1]->widget()));
    QCOMPARE(qobject_cast<DeliveryWindow *>(subs[1]->widget())->backend(), Backend::Jhcis);
    for (QMdiSubWindow *sub : subs)
        delete sub;
    form.HOSxPDM.reset();
}

// A delivery written remembers its folder for the next window; the data-set windows keep theirs.
void TestDeliveryWindow::remembersItsFolder()
{
    useCase(u"screen-va-hosxp"_s);
    const QString exportFolder = UserSettings::exportFolder();
    DeliveryWindow *window = open(Backend::Hosxp);
    const QString folder = deliver(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    QVERIFY2(window->result() && window->result()->written, qPrintable(m_env->messages.join(u'\n')));
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + QDir::toNativeSeparators(folder)});
    window->close();
    DeliveryWindow *again = open(Backend::Hosxp);
    QCOMPARE(again->findChild<QLineEdit *>(u"exportFolder"_s)->text(), QDir::toNativeSeparators(folder));
    QCOMPARE(UserSettings::exportFolder(), exportFolder);
}

void TestDeliveryWindow::cancelledDeliveryWritesNothing_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<Backend>("backend");
    QTest::addColumn<QString>("table");
    QTest::newRow("hosxp") << u"screen-va-hosxp"_s << Backend::Hosxp << u"person"_s;
    QTest::newRow("jhcis") << u"screen-va-jhcis"_s << Backend::Jhcis << u"person"_s;
}

// A cancel while the register is read (its table held by another session, so that the read waits
// for it) ends the delivery at once, with nothing in the folder and nothing said.
void TestDeliveryWindow::cancelledDeliveryWritesNothing()
{
    QFETCH(QString, caseName);
    QFETCH(Backend, backend);
    QFETCH(QString, table);
    useCase(caseName);
    Db::Connection holder {"tis620"};
    holder.setParams(TestServer::caseParams(caseName));
    holder.open();
    holder.execute(u"LOCK TABLES "_s + table + u" WRITE"_s);
    DeliveryWindow *window = open(backend);
    bool cancelled = false;
    QTimer::singleShot(500, this, [&] { cancelled = Wait::cancelCurrent(); });
    const QString folder = deliver(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    holder.execute(u"UNLOCK TABLES"_s);
    QVERIFY(cancelled);
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY(!window->result());
    QCOMPARE(entriesUnder(folder), QStringList());
    QCOMPARE(window->findChild<QTableWidget *>(u"fileTable"_s)->rowCount(), 0);
    QCOMPARE(window->findChild<QTabWidget *>(u"summaryTabs"_s)->count(), 1);
}

void TestDeliveryWindow::stoppingFindingWritesNothing_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << u"person-hosxp-check"_s << Backend::Hosxp;
    QTest::newRow("jhcis") << u"person-jhcis-check"_s << Backend::Jhcis;
}

// A register row that would stop its export (a "|" in a name) stops the whole delivery before a
// file is written, and its findings are a click away, as in the data-set windows.
void TestDeliveryWindow::stoppingFindingWritesNothing()
{
    QFETCH(QString, caseName);
    QFETCH(Backend, backend);
    useCase(caseName);
    DeliveryWindow *window = open(backend);
    const QString folder = deliver(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    QVERIFY(window->result());
    QVERIFY(!window->result()->written);
    const qint64 stopping = window->result()->stoppingRows();
    QVERIFY(stopping > 0);
    QCOMPARE(m_env->messages.size(), 1);
    QVERIFY2(m_env->messages[0].startsWith(u"ยังไม่ได้เขียนไฟล์ใด: พบข้อมูล %1 แถวที่ส่งออกไม่ได้"_s.arg(stopping)),
        qPrintable(m_env->messages[0]));
    QCOMPARE(m_env->kinds, QList<Messages::Kind> {Messages::Kind::Warning});
    QCOMPARE(entriesUnder(folder), QStringList());
    // Nothing printed or saved of a month not delivered.
    for (const QString &name : {u"printButton"_s, u"pdfButton"_s, u"workbookButton"_s})
        QVERIFY2(!window->findChild<QPushButton *>(name)->isEnabled(), qPrintable(name));

    // The table lists each data set read, the register's row current, with what stops it.
    auto *files = window->findChild<QTableWidget *>(u"fileTable"_s);
    QCOMPARE(files->rowCount(), window->result()->plan.items.size());
    const int current = files->currentRow();
    QVERIFY(current >= 0);
    QVERIFY2(files->item(current, 0)->text().contains(u"ส่งออกไม่ได้"_s), qPrintable(files->item(current, 0)->text()));
    auto *findingsButton = window->findChild<QPushButton *>(u"findingsButton"_s);
    QVERIFY(findingsButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), findingsButton);
    QTest::keyClick(findingsButton, Qt::Key_Space);
    auto *findings = window->findChild<FindingsWindow *>();
    QVERIFY(findings);
    QVERIFY(findings->isVisible());
    QVERIFY(findings->grid()->model()->rowCount() > 0);
    QVERIFY(findings->windowTitle().contains(window->result()->plan.items[0].title));
    QCOMPARE(takeMessages().size(), 1);
}

void TestDeliveryWindow::listsTheFilesItWrote_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << u"pcu-hosxp"_s << Backend::Hosxp;
    QTest::newRow("jhcis") << u"pcu-jhcis"_s << Backend::Jhcis;
}

// The table names every file written (relative to the folder), its rows, its findings and its size
// on disk; each examination class's file goes in a folder of its own, under the examination
// window's own name, with the bytes that window writes.
void TestDeliveryWindow::listsTheFilesItWrote()
{
    QFETCH(QString, caseName);
    QFETCH(Backend, backend);
    useCase(caseName);
    DeliveryWindow *window = open(backend);
    const QString folder = deliver(window, QDate(2026, 1, 1), QDate(2026, 3, 31));
    QVERIFY2(window->result() && window->result()->written, qPrintable(m_env->messages.join(u'\n')));
    QCOMPARE(takeMessages(), QStringList {u" Save to "_s + QDir::toNativeSeparators(folder)});
    const Delivery::Result &result = *window->result();
    auto *files = window->findChild<QTableWidget *>(u"fileTable"_s);
    QCOMPARE(files->rowCount(), result.files.size());
    QStringList written;
    for (int row = 0; row < files->rowCount(); ++row) {
        const Delivery::DeliveredFile &file = result.files[row];
        QCOMPARE(files->item(row, 0)->text(), QDir::toNativeSeparators(file.relativePath));
        QCOMPARE(files->item(row, 1)->text(), QLocale().toString(file.rows));
        QCOMPARE(files->item(row, 2)->text(), QLocale().toString(file.findings));
        const QFileInfo onDisk {QDir {folder}.filePath(file.relativePath)};
        QVERIFY2(onDisk.isFile(), qPrintable(file.relativePath));
        QCOMPARE(files->item(row, 3)->text(), QLocale().toString(onDisk.size()));
        written << file.relativePath;
    }
    // Nothing else is left in the folder (no staging folder, no temporary file).
    QStringList everything = entriesUnder(folder);
    for (const QString &path : std::as_const(written)) {
        for (QString parent = QFileInfo(path).path(); parent != u"."_s; parent = QFileInfo(parent).path())
            everything.removeAll(parent);
    }
    written.sort();
    QCOMPARE(everything, written);
    // The class the examination window's golden case exports: the same name and bytes.
    const QString caseFolder = QStringLiteral(OCUMARA_SOURCE_DIR "/tests/db/cases/") + caseName;
    const QString name = QString::fromUtf8(readFile(caseFolder + u"/expected-name.txt"_s)).trimmed();
    QHash<QString, QString> keys;
    for (const QString &line :
        QString::fromUtf8(readFile(caseFolder + u"/keys.txt"_s)).split(u'\n', Qt::SkipEmptyParts))
        keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    // JHCIS lists visits of one day in no fixed order: the lines are compared as a set there.
    const bool anyOrder = QFileInfo::exists(caseFolder + u"/any-order.txt"_s);
    const auto lines = [anyOrder](const QByteArray &bytes) {
        QList<QByteArray> all = bytes.split('\n');
        if (anyOrder)
            std::sort(all.begin() + 1, all.end());
        return all;
    };
    bool found = false;
    for (const Delivery::DeliveredFile &file : result.files) {
        const Delivery::PlanItem &item = result.plan.items[file.item];
        if (item.dataSet == DataSets::DataSetId::Pcu && QFileInfo(file.relativePath).fileName() == name
            && item.filters.school == keys.value(u"school"_s) && item.filters.schoolClass == keys.value(u"class"_s)
            && item.filters.village == keys.value(u"village"_s)) {
            QCOMPARE(lines(readFile(file.path)), lines(readFile(caseFolder + u"/expected.txt"_s)));
            QVERIFY2(file.relativePath.contains(u'/'), qPrintable(file.relativePath));
            found = true;
        }
    }
    QVERIFY2(found, qPrintable(written.join(u", "_s)));

    // The summary: a tab per table, its chart beside the numbers where it has one.
    auto *tabs = window->findChild<QTabWidget *>(u"summaryTabs"_s);
    QCOMPARE(tabs->count(), 1 + result.summary.tables().size());
    for (const Delivery::SummaryTable *table : result.summary.tables()) {
        auto *view = window->findChild<QTableView *>(u"table_"_s + table->key);
        QVERIFY2(view, qPrintable(table->key));
        // Its rows and the totals.
        QCOMPARE(view->model()->rowCount(), table->rowCount() + 1);
        QCOMPARE(view->model()->columnCount(), table->labelCount() + table->columnCount());
        QCOMPARE(
            window->findChild<QChartView *>(u"chart_"_s + table->key) != nullptr, !table->chartedColumns().isEmpty());
    }
}

void TestDeliveryWindow::summaryPrintsAndSaves_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<Backend>("backend");
    QTest::newRow("hosxp") << u"month-hosxp"_s << Backend::Hosxp;
    QTest::newRow("jhcis") << u"month-jhcis"_s << Backend::Jhcis;
}

// The summary's preview, PDF and workbook, named after the unit and the period; the PDF's pages
// carry the title, the unit, the period and every table in Thai, row by row as the window shows it.
void TestDeliveryWindow::summaryPrintsAndSaves()
{
    QFETCH(QString, caseName);
    QFETCH(Backend, backend);
    useCase(caseName);
    DeliveryWindow *window = open(backend);
    deliver(window, QDate(2026, 1, 1), QDate(2026, 1, 31));
    QVERIFY2(window->result() && window->result()->written, qPrintable(m_env->messages.join(u'\n')));
    takeMessages();
    const Delivery::MonthSummary &summary = window->result()->summary;

    QString previewTitle;
    QString proposed;
    int pages = 0;
    window->showPreview = [&](ReportPreview &preview) {
        previewTitle = preview.windowTitle();
        proposed = preview.proposedPdfName();
        pages = preview.document().pageCount();
    };
    click(window, u"printButton"_s);
    QCOMPARE(takeMessages(), QStringList());
    QVERIFY2(previewTitle.contains(summary.unitCode), qPrintable(previewTitle));
    QCOMPARE(proposed, u"summary_%1_20260101_20260131.pdf"_s.arg(summary.unitCode));
    QVERIFY(pages >= 1);

    const QString saved = m_env->dir.filePath(u"saved"_s);
    QDir().mkpath(saved);
    QString suggested;
    window->chooseFile = [&](const FileRequest &request) {
        suggested = request.start;
        return QDir {saved}.filePath(QFileInfo(request.start).fileName());
    };
    click(window, u"pdfButton"_s);
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(QFileInfo(suggested).fileName(), proposed);
    const QString pdf = QDir {saved}.filePath(proposed);
    QVERIFY(QFileInfo(pdf).isFile());
    const HostRun text = runOnHost(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s}, 60000);
    QVERIFY2(text.ran && text.exitCode == 0, qPrintable(text.error));
    const QString pageText = pdfComparable(QString::fromUtf8(text.out));
    QVERIFY2(
        pageText.contains(pdfComparable(u"สรุปข้อมูลที่ส่งประจำเดือน หน่วยบริการ "_s + summary.unitCode)), qPrintable(pageText));
    QVERIFY(pageText.contains(pdfComparable(u"1 มกราคม 2569"_s)));
    QVERIFY(pageText.contains(pdfComparable(u"31 มกราคม 2569"_s)));
    // Every table's caption, and each row's labels (villages, schools and classes) and totals.
    for (const Delivery::SummaryTable *table : summary.tables()) {
        QVERIFY2(pageText.contains(pdfComparable(table->title)), qPrintable(table->title));
        for (qsizetype row = -1; row < table->rowCount(); ++row) {
            const Delivery::SummaryRow &values = row < 0 ? table->total : table->rows[row];
            QString line = values.labels.join(u' ');
            for (int column = 0; column < table->columnCount(); ++column)
                line += u' ' + table->valueText(row, column);
            QVERIFY2(pageText.contains(pdfComparable(line)), qPrintable(table->key + u": "_s + line));
        }
    }

    click(window, u"workbookButton"_s);
    QCOMPARE(takeMessages(), QStringList());
    QCOMPARE(QFileInfo(suggested).fileName(), Delivery::summaryWorkbookName(summary));
    QVERIFY(QFileInfo(QDir {saved}.filePath(Delivery::summaryWorkbookName(summary))).size() > 0);
    QCOMPARE(UserSettings::lastSaveFolder(), saved);
}

QTEST_MAIN(TestDeliveryWindow)
#include "test_deliverywindow.moc"
