// SPDX-License-Identifier: GPL-3.0-or-later
#include "delivery/deliverywindow.h"

#include "core/config/usersettings.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"
#include "core/messages.h"
#include "datasets/daterangebar.h"
#include "datasets/findingswindow.h"
#include "datasets/folderbox.h"
#include "datasets/titlestrip.h"
#include "delivery/summarycharts.h"
#include "delivery/summaryreport.h"
#include "examination/reportpreview.h"
#include "reports/reportdocument.h"
#include "widgets/dateera.h"
#include "widgets/filechooser.h"
#include "widgets/flowlayout.h"
#include "widgets/keyboard.h"
#include "widgets/screenfit.h"
#include "widgets/waithelper.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// The file table's columns.
enum FileColumn { FileName, FileRows, FileFindings, FileSize, FileColumns };

// Numbers grouped as "#,##0" in the user's locale (with "," where it has no separator of its own).
QString grouped(qint64 value)
{
    // A locale without a group separator is replaced by the C locale, which has "," but leaves it
    // out by default; clearing OmitGroupSeparator below makes it appear, so 1234567 becomes
    // "1,234,567".
    QLocale locale;
    if (locale.groupSeparator().isEmpty())
        locale = QLocale::c();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(qlonglong(value));
}

QTableWidgetItem *numberItem(qint64 value)
{
    auto *item = new QTableWidgetItem {grouped(value)};
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Where to save the summary: a PDF or a workbook, named by suggestedPath's extension.
FileRequest saveRequest(const QString &suggestedPath)
{
    // The suffix comes without its dot. Only "pdf" gets the PDF filter; any other suffix is
    // offered as Excel, so a name ending in ".xlsx" gives "Excel (*.xlsx)".
    const QString extension = QFileInfo {suggestedPath}.suffix();
    return {.kind = FileRequest::Kind::Save,
        .start = suggestedPath,
        .filter = extension == u"pdf"_s ? u"PDF (*.pdf)"_s : u"Excel (*."_s + extension + u')',
        .defaultSuffix = extension};
}

// One summary table as a grid: its labels, then its values, the totals in bold at the bottom.
QStandardItemModel *tableModel(const Delivery::SummaryTable &table, QObject *parent)
{
    auto *model = new QStandardItemModel {parent};
    QStringList headers = table.labelHeaders;
    for (const Delivery::SummaryColumn &column : table.columns)
        headers << column.header;
    model->setHorizontalHeaderLabels(headers);
    // A negative row stands for the totals, here and in the call to valueText(), so that the
    // totals row is built by the same steps as the others.
    const auto addRow = [&](qsizetype row) {
        const Delivery::SummaryRow &values = row < 0 ? table.total : table.rows[row];
        QList<QStandardItem *> items;
        // value() gives an empty text where a row has fewer labels than the table, which keeps the
        // number columns in their places.
        for (int label = 0; label < table.labelCount(); ++label)
            items << new QStandardItem {values.labels.value(label)};
        for (int column = 0; column < table.columnCount(); ++column) {
            auto *item = new QStandardItem {table.valueText(row, column)};
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        if (row < 0) {
            for (QStandardItem *item : items) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
        for (QStandardItem *item : items)
            item->setEditable(false);
        model->appendRow(items);
    };
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        addRow(row);
    addRow(-1);
    return model;
}

} // namespace

// What the delivery reports while it runs, read on the UI thread as the wait passes reports on.
struct DeliveryWindow::Running
{
    // Guards latest, which the delivery's progress callback overwrites and showProgress() copies.
    // Only the newest report is kept, so one that comes before the last was shown simply replaces
    // it.
    std::mutex lock;
    Delivery::Progress latest;
};

// Builds the whole window and connects it, ending in the empty state that clearResult() sets.
// m_dates is made from m_era, so the class has to declare m_era first: members are initialised in
// the order of their declaration. chooseFile and showPreview are callables that can be replaced,
// so the commands reach dialogs only through them.
DeliveryWindow::DeliveryWindow(THOSxPDM &module, Backend backend, QWidget *parent)
    : QWidget {parent}
    , chooseFile {[this](const FileRequest &request) { return fileDialog(this, request); }}
    , showPreview {[](ReportPreview &preview) { preview.exec(); }}
    , m_module {module}
    , m_backend {backend}
    , m_era {userDateEra()}
    , m_dates {new DateRangeBar {m_era}}
    , m_folder {new FolderBox}
    , m_deliver {new QPushButton {u"ส่งข้อมูล"_s}}
    , m_progressText {new QLabel}
    , m_progress {new QProgressBar}
    , m_tabs {new QTabWidget}
    , m_files {new QTableWidget {0, FileColumns}}
    , m_findings {new QPushButton {u"ดูผลการตรวจสอบ"_s}}
    , m_print {new QPushButton {u"พิมพ์สรุป"_s}}
    , m_pdf {new QPushButton {u"บันทึกสรุปเป็น PDF"_s}}
    , m_workbook {new QPushButton {u"บันทึกสรุปเป็น Excel"_s}}
{
    // Closing destroys the window, along with the findings windows that are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    const QString title = u"ส่งข้อมูลประจำเดือน"_s;
    setWindowTitle(title + u" ("_s + Delivery::backendName(backend) + u')');
    setObjectName(u"DeliveryWindow"_s);

    auto *strip = new TitleStrip {title};
    auto *rangeLabel = new QLabel {u"ช่วงวันที่"_s};
    m_dates->setObjectName(u"dateRange"_s);
    auto *folderLabel = new QLabel {u"โฟลเดอร์"_s};
    m_folder->setFolder(UserSettings::deliveryFolder());
    m_folder->setMinimumWidth(220);
    connect(m_folder, &FolderBox::choiceRequested, this, [this] {
        // Without a chooseFile callable the request counts as cancelled; an empty answer leaves
        // the folder as it was.
        const QString chosen
            = chooseFile ? chooseFile({.kind = FileRequest::Kind::Folder, .start = m_folder->folder()}) : QString();
        if (!chosen.isEmpty())
            m_folder->setFolder(chosen);
    });
    m_deliver->setObjectName(u"deliverButton"_s);
    m_deliver->setAutoDefault(true);
    connect(m_deliver, &QPushButton::clicked, this, &DeliveryWindow::deliver);
    // Enter in a date box runs the delivery, as the window's one command.
    connect(m_dates, &DateRangeBar::enterPressed, this, &DeliveryWindow::deliver);
    connect(m_folder->edit(), &QLineEdit::returnPressed, this, &DeliveryWindow::deliver);
    strip->addTrailing(rangeLabel);
    strip->addTrailing(m_dates);
    strip->addTrailing(folderLabel);
    strip->addTrailing(m_folder);
    strip->addTrailing(m_deliver);

    m_progressText->setObjectName(u"progressText"_s);
    m_progressText->setText(u"เลือกช่วงวันที่และโฟลเดอร์ แล้วกด \"ส่งข้อมูล\""_s);
    m_progress->setObjectName(u"pg"_s);
    // A range of 0 to 1 with value 0 draws an empty bar; 0 to 0 would make Qt show a busy
    // indicator instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setMinimumWidth(60);
    m_progress->setAccessibleName(u"ความคืบหน้าการส่งข้อมูล"_s);
    auto *progressRow = new QWidget;
    auto *progressLayout = new QHBoxLayout {progressRow};
    progressLayout->setContentsMargins(6, 2, 6, 2);
    progressLayout->addWidget(m_progressText, 1);
    progressLayout->addWidget(m_progress);

    m_files->setObjectName(u"fileTable"_s);
    m_files->setAccessibleName(u"ไฟล์ที่ส่ง"_s);
    m_files->setHorizontalHeaderLabels({u"ไฟล์"_s, u"จำนวนแถว"_s, u"ข้อสังเกต"_s, u"ขนาด (ไบต์)"_s});
    m_files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_files->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    m_files->setWordWrap(false);
    m_files->verticalHeader()->hide();
    m_files->horizontalHeader()->setSectionResizeMode(FileName, QHeaderView::Stretch);
    m_files->setMinimumHeight(120);
    // The cell's position is dropped because showFindings() reads the table's current row itself,
    // as it does when called from the button.
    connect(m_files, &QTableWidget::cellActivated, this, [this](int, int) { showFindings(); });
    m_tabs->setObjectName(u"summaryTabs"_s);
    m_tabs->addTab(m_files, u"ไฟล์ที่ส่ง"_s);
    m_tabs->setMinimumHeight(200);
    // The tabs take what height the window has left once the bars have theirs; their own preferred
    // height (a long table's) would otherwise make a small window scroll.
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    m_findings->setObjectName(u"findingsButton"_s);
    m_print->setObjectName(u"printButton"_s);
    m_pdf->setObjectName(u"pdfButton"_s);
    m_workbook->setObjectName(u"workbookButton"_s);
    auto *close = new QPushButton {u"ปิด"_s};
    close->setObjectName(u"closeButton"_s);
    Wait::closesItsWindowDuringWaits(close);
    connect(m_findings, &QPushButton::clicked, this, &DeliveryWindow::showFindings);
    connect(m_print, &QPushButton::clicked, this, &DeliveryWindow::printSummary);
    connect(m_pdf, &QPushButton::clicked, this, &DeliveryWindow::saveSummaryPdf);
    connect(m_workbook, &QPushButton::clicked, this, &DeliveryWindow::saveSummaryWorkbook);
    connect(close, &QPushButton::clicked, this, &DeliveryWindow::closeWindow);
    auto *commands = new QWidget;
    commands->setObjectName(u"commandBar"_s);
    auto *commandLayout = new FlowLayout {commands};
    commandLayout->setContentsMargins(6, 2, 6, 2);
    commandLayout->setSpacings(6, 2);
    for (QPushButton *button : {m_findings, m_print, m_pdf, m_workbook, close}) {
        button->setAutoDefault(true);
        commandLayout->addWidget(button);
    }

    auto *content = new QWidget;
    content->setObjectName(u"windowContent"_s);
    auto *layout = new QVBoxLayout {content};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(progressRow);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(commands);
    ScreenFit::scrollWhole(this, content);

    // From the keyboard: Tab goes left to right through the strip, the tabs and the commands; the
    // commands have keys of their own (named in their tooltips).
    setTabOrder(m_dates->from()->editor(), m_dates->to()->editor());
    setTabOrder(m_dates->to()->editor(), m_folder->edit());
    setTabOrder(m_folder->button(), m_deliver);
    setTabOrder(m_deliver, m_tabs);
    Keyboard::addShortcut(m_deliver, QKeySequence {Qt::Key_F5}, this);
    Keyboard::addShortcut(m_findings, QKeySequence {Qt::Key_F7}, this);
    Keyboard::addShortcut(m_print, QKeySequence {Qt::ControlModifier | Qt::Key_P}, this);
    Keyboard::addShortcut(m_pdf, QKeySequence {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_P}, this);
    Keyboard::addShortcut(m_workbook, QKeySequence {Qt::ControlModifier | Qt::Key_S}, this);
    clearResult();
}

DeliveryWindow::~DeliveryWindow() = default;

void DeliveryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be hidden and shown again; the dates typed since the first showing must not be
    // reset to the default month.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // The month most often delivered: the one just ended.
    const Delivery::Period period = Delivery::previousMonth(QDate::currentDate());
    m_dates->from()->setDate(period.from);
    m_dates->to()->setDate(period.to);
    m_deliver->setFocus(Qt::OtherFocusReason);
    // Runs once control is back in the event loop, by when something else may have taken the
    // focus. Focus already inside this window is left alone; isAncestorOf() is false for a null
    // focus widget, so having no focus at all also brings it to the button. With this as context,
    // the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isAncestorOf(QApplication::focusWidget()))
            m_deliver->setFocus(Qt::OtherFocusReason);
    });
}

bool DeliveryWindow::datesAreUsable()
{
    // Stops at the first box that cannot be used, the start date before the end date, and puts the
    // focus there, so the user gets one message at a time. Text that is not a date is quoted back
    // with an example in the window's era; a box without a valid date otherwise gets the general
    // request for a range.
    for (DateBox *box : {m_dates->from(), m_dates->to()}) {
        if (box->holdsNoDate()) {
            Messages::show(u"\"%1\" ไม่ใช่วันที่ กรุณาพิมพ์วันที่เป็น วัน/เดือน/ปี เช่น %2"_s.arg(
                box->editor()->text(), DateText::dateText(QDate::currentDate(), m_era)));
            box->setFocus();
            return false;
        }
        if (!box->date().isValid()) {
            Messages::show(u"กรุณาระบุช่วงวันที่ของข้อมูลที่ส่ง"_s);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void DeliveryWindow::clearResult()
{
    m_result.reset();
    // Goes together with the table's rows: entry n is the plan item behind table row n, so neither
    // may be emptied alone.
    m_rowItems.clear();
    m_files->setRowCount(0);
    // Tab 0 is the file table and stays. The page after it is taken until none is left, since the
    // later ones move down; removeTab() does not delete the page, so that is done here, which also
    // frees the grid, its model and the chart inside.
    while (m_tabs->count() > 1) {
        QWidget *page = m_tabs->widget(1);
        m_tabs->removeTab(1);
        delete page;
    }
    m_findings->setEnabled(false);
    m_print->setEnabled(false);
    m_pdf->setEnabled(false);
    m_workbook->setEnabled(false);
}

void DeliveryWindow::deliver()
{
    if (!datesAreUsable())
        return;
    // Findings name rows of the delivery being replaced.
    for (FindingsWindow *findings : findChildren<FindingsWindow *>())
        findings->close();
    // Done before the work starts, so that after a cancelled or failed run no earlier result is on
    // show and the commands that need one are disabled.
    clearResult();
    // The dates and the folder are read from the widgets here, and the work below uses these
    // copies, so it touches no widget.
    const QDate from = m_dates->from()->date();
    const QDate to = m_dates->to()->date();
    // As typed, as the data-set windows' exports take their folder.
    const QString folder = m_folder->folder();
    // Lives on this function's stack, so m_running may point to it only until the wait returns.
    Running running;
    m_running = &running;
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progressText->setText(u"กำลังเริ่มส่งข้อมูล"_s);
    // The two numbers of the report are ignored; showProgress() takes the details from running.
    const Wait::Options options {.progress = [this](qint64, qint64) { showProgress(); }};
    std::optional<Delivery::Result> result = Wait::attempt(this, options, [&](WorkToken &token) {
        qint64 reports = 0;
        Delivery::RunOptions run;
        run.token = &token;
        run.progress = [&](const Delivery::Progress &progress) {
            {
                const std::lock_guard hold {running.lock};
                running.latest = progress;
            }
            // The token's report only wakes the window's progress line, which reads the above.
            token.report(++reports, 0);
        };
        // A first report with default values. planDelivery() gets only the token, so this is the
        // one call of the callback before runDelivery() receives it through run.
        run.progress(Delivery::Progress {});
        Db::Connection &connection = m_module.MyConnection1;
        const Delivery::Plan plan = Delivery::planDelivery(m_backend, from, to, connection, &token);
        // The plan fixes what is to be read, and runDelivery() then works from it on the same
        // connection.
        return Delivery::runDelivery(plan, folder, connection, run);
    });
    // Cleared on every outcome before anything else happens, since running goes away with this
    // function; a showProgress() call after this returns at once.
    m_running = nullptr;
    if (!result) {
        // Cancelled or failed (the failure has been shown): nothing was written.
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        m_progressText->setText(u"ยังไม่ได้ส่งข้อมูล"_s);
        return;
    }
    // Has to be stored before showResult(), which fills the table, the tabs and the button states
    // from m_result.
    m_result = std::move(result);
    showResult();
    // A run can finish without writing: the result then holds the checks that stopped it. The
    // folder is remembered only when files were written to it.
    if (m_result->written) {
        UserSettings::setDeliveryFolder(folder);
        m_progressText->setText(u"ส่งข้อมูลแล้ว %1 ไฟล์ ข้อมูลวันที่ %2 ถึง %3"_s.arg(m_result->files.size())
                                    .arg(DateText::dateText(from, m_era), DateText::dateText(to, m_era)));
        Messages::inform(u" Save to "_s + folder);
    } else {
        m_progressText->setText(u"ยังไม่ได้เขียนไฟล์: พบข้อมูลที่ส่งออกไม่ได้"_s);
        // Works because showResult() has already enabled the button when there are findings; a
        // disabled widget does not take the focus.
        m_findings->setFocus();
        Messages::show(u"ยังไม่ได้เขียนไฟล์ใด: พบข้อมูล %1 แถวที่ส่งออกไม่ได้ (คำเตือน %2 รายการ) "
                       u"กด \"ดูผลการตรวจสอบ\" เพื่อดูรายการ แก้ไขข้อมูลแล้วส่งใหม่"_s.arg(
                           grouped(m_result->stoppingRows()), grouped(m_result->warnings())));
    }
}

void DeliveryWindow::showProgress()
{
    if (!m_running)
        return;
    // Copied under the lock and shown after its release, so the delivery is not held up while
    // labels are redrawn.
    Delivery::Progress progress;
    {
        const std::lock_guard hold {m_running->lock};
        progress = m_running->latest;
    }
    using Stage = Delivery::Progress::Stage;
    switch (progress.stage) {
    case Stage::Planning:
        m_progressText->setText(u"กำลังหาโรงเรียนและชั้นที่มีการตรวจในช่วงวันที่"_s);
        break;
    case Stage::Reading:
        // item counts from 0 and the text from 1: with item 2 of 9 the line shows 3/9, while the
        // bar below stands at 2, the items already done.
        m_progressText->setText(u"กำลังอ่าน %1 (%2/%3): %4 แถว"_s.arg(progress.title)
                                    .arg(progress.item + 1)
                                    .arg(progress.items)
                                    .arg(grouped(progress.rows)));
        break;
    case Stage::Writing:
        m_progressText->setText(u"กำลังเขียนไฟล์"_s);
        break;
    case Stage::Done:
        m_progressText->setText(u"ส่งข้อมูลเสร็จแล้ว"_s);
        break;
    }
    // With no items the range would be 0 to 0, Qt's busy indicator, hence at least 1. Writing and
    // Done show a full bar: with 9 items they give 9, and with none 1 of 1.
    m_progress->setRange(0, qMax(1, progress.items));
    m_progress->setValue(
        progress.stage == Stage::Done || progress.stage == Stage::Writing ? qMax(1, progress.items) : progress.item);
}

void DeliveryWindow::showResult()
{
    const int items = int(m_result->plan.items.size());
    m_progress->setRange(0, qMax(1, items));
    m_progress->setValue(qMax(1, items));
    fillFileTable();
    fillSummaryTabs();
    // Warnings count as well, so the findings can be opened after a successful delivery too; the
    // print and save commands need written files.
    bool anyFindings = false;
    for (const Delivery::ItemCheck &check : m_result->checks)
        anyFindings = anyFindings || !check.findings.isEmpty();
    m_findings->setEnabled(anyFindings);
    m_print->setEnabled(m_result->written);
    m_pdf->setEnabled(m_result->written);
    m_workbook->setEnabled(m_result->written);
}

void DeliveryWindow::fillFileTable()
{
    const Delivery::Result &result = *m_result;
    m_rowItems.clear();
    m_files->setRowCount(0);
    // Appends one row and its entry in m_rowItems together, which is what lets itemOfRow() find
    // the plan item of a row. Both the written and the unwritten case go through it.
    const auto addRow = [this](int item, const QString &name, qint64 rows, qint64 findings, const QString &size) {
        const int row = m_files->rowCount();
        m_files->insertRow(row);
        m_files->setItem(row, FileName, new QTableWidgetItem {name});
        m_files->setItem(row, FileRows, numberItem(rows));
        m_files->setItem(row, FileFindings, numberItem(findings));
        auto *sizeItem = new QTableWidgetItem {size};
        sizeItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_files->setItem(row, FileSize, sizeItem);
        m_rowItems << item;
    };
    if (result.written) {
        for (const Delivery::DeliveredFile &file : result.files)
            addRow(
                file.item, QDir::toNativeSeparators(file.relativePath), file.rows, file.findings, grouped(file.bytes));
    } else {
        // Nothing was written: each query with what it found, the ones that stop the delivery first
        // in mind (their findings are what the user opens).
        for (qsizetype item = 0; item < result.plan.items.size(); ++item) {
            // checks is read by the same index as plan.items; value() gives a default entry for an
            // item that has no check.
            const Check::Summary &summary = result.checks.value(item).summary;
            const QString name = result.plan.items[item].title
                + (summary.stoppingRows > 0 ? u" (ส่งออกไม่ได้ %1 แถว)"_s.arg(grouped(summary.stoppingRows)) : QString());
            // With 120 rows, 3 of them stopping and 5 warnings, the line shows 120 rows and 8
            // findings, the 3 stopping rows are named after the title, and the size is a dash as
            // there is no file.
            addRow(int(item), name, summary.rows, summary.stoppingRows + summary.warnings, u"-"_s);
        }
    }
    m_files->resizeColumnsToContents();
    m_files->horizontalHeader()->setSectionResizeMode(FileName, QHeaderView::Stretch);
    if (m_files->rowCount() > 0) {
        // The current row decides which findings showFindings() opens first. After a stopped
        // delivery that is the first row with stopping rows: if items 0 and 1 have none and item 2
        // has some, row 2 is selected. Otherwise it is row 0.
        int first = 0;
        if (!result.written) {
            for (int row = 0; row < m_files->rowCount(); ++row) {
                if (result.checks.value(m_rowItems[row]).summary.stoppingRows > 0) {
                    first = row;
                    break;
                }
            }
        }
        m_files->setCurrentCell(first, FileName);
    }
    // Brings the file table to the front even if a summary tab was open before.
    m_tabs->setCurrentIndex(0);
}

void DeliveryWindow::fillSummaryTabs()
{
    for (const Delivery::SummaryTable *table : m_result->summary.tables()) {
        auto *page = new QSplitter {Qt::Horizontal};
        page->setObjectName(u"summary_"_s + table->key);
        page->setChildrenCollapsible(false);
        auto *view = new QTableView;
        view->setObjectName(u"table_"_s + table->key);
        view->setAccessibleName(table->title);
        // The view is the model's parent, so the model goes when clearResult() deletes the page.
        view->setModel(tableModel(*table, view));
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setWordWrap(false);
        view->verticalHeader()->hide();
        view->resizeColumnsToContents();
        view->setMinimumWidth(180);
        page->addWidget(view);
        // A table with no charted columns keeps the grid alone on its page.
        if (!table->chartedColumns().isEmpty()) {
            auto *chart = new QChartView {SummaryCharts::makeChart(SummaryReport::chartOf(*table), font())};
            chart->setObjectName(u"chart_"_s + table->key);
            chart->setAccessibleName(table->title);
            chart->setRenderHint(QPainter::Antialiasing);
            chart->setMinimumSize(220, 160);
            page->addWidget(chart);
            // The numbers as wide as their columns (up to a little over half the page), the chart
            // the rest; the chart takes what a wider window gives.
            page->setStretchFactor(0, 0);
            page->setStretchFactor(1, 1);
            // The new page is not in the tabs yet and has no useful width of its own, so the file
            // table's width, from the page beside it, stands in.
            const int pageWidth = m_files->width();
            // The width that shows every column without scrolling sideways: the columns, the frame
            // on both sides and room for a vertical scroll bar.
            const int tableWidth = view->horizontalHeader()->length() + 2 * view->frameWidth()
                + view->verticalScrollBar()->sizeHint().width();
            // On a page 1000 wide the limit is 1000 * 11 / 20 = 550: a table needing 400 gets 400,
            // one needing 800 gets 550. The chart takes what remains after the splitter's handle,
            // but not less than its minimum width.
            const int numbers = qBound(view->minimumWidth(), tableWidth, pageWidth * 11 / 20);
            page->setSizes({numbers, qMax(chart->minimumWidth(), pageWidth - numbers - page->handleWidth())});
        }
        m_tabs->addTab(page, table->shortTitle.isEmpty() ? table->title : table->shortTitle);
        m_tabs->setTabToolTip(m_tabs->count() - 1, table->title);
    }
}

int DeliveryWindow::itemOfRow(int row) const
{
    // The table's current row is -1 when nothing is selected; that and a row past the end both
    // give -1, which callers take as no item.
    return row >= 0 && row < m_rowItems.size() ? m_rowItems[row] : -1;
}

void DeliveryWindow::showFindings()
{
    // Also reached by activating a cell, so the button's disabled state is not relied on alone.
    if (!m_result)
        return;
    int item = itemOfRow(m_files->currentRow());
    // When the selected row's item has no findings, the first item that has some is opened
    // instead: with item 3 selected but empty and item 5 the first with findings, item 5 is shown.
    // If no item has any, nothing opens.
    if (item < 0 || m_result->checks.value(item).findings.isEmpty()) {
        item = -1;
        for (qsizetype i = 0; i < m_result->checks.size() && item < 0; ++i) {
            if (!m_result->checks[i].findings.isEmpty())
                item = int(i);
        }
    }
    if (item < 0)
        return;
    const Delivery::ItemCheck &check = m_result->checks[item];
    // As a child of this window it is closed by the next deliver(), before the result it describes
    // is replaced.
    auto *findings = new FindingsWindow {check.findings, check.summary, this};
    findings->setWindowTitle(u"ผลการตรวจสอบคุณภาพข้อมูล: "_s + m_result->plan.items.value(item).title);
    // Evaluated when called, so it follows the folder box's text at that moment rather than the
    // one at opening.
    findings->saveFolder = [this] { return UserSettings::saveDialogFolder(m_folder->folder()); };
    findings->show();
}

void DeliveryWindow::printSummary()
{
    if (!m_result || !m_result->written)
        return;
    auto document
        = Wait::attemptHere([this] { return SummaryReport::layOutSummary(m_result->summary, QDate::currentDate()); });
    if (!document)
        return;
    // A copy, which the naming function below also captures, so the preview does not depend on
    // m_result while it is open.
    const Delivery::MonthSummary summary = m_result->summary;
    // The laid-out document is moved into the preview, which leaves document without its content
    // from here on.
    ReportPreview preview {std::move(*document), SummaryReport::title(summary),
        [summary] { return SummaryReport::pdfName(summary); }, this};
    preview.setSaveFolder(UserSettings::saveDialogFolder(m_folder->folder()));
    // The preview is a local variable, so showPreview must not return before it is finished with;
    // the default runs it with exec().
    if (showPreview)
        showPreview(preview);
}

void DeliveryWindow::saveSummaryPdf()
{
    if (!m_result || !m_result->written)
        return;
    // Worked out before the dialog opens, so that a failure here ends the command before the user
    // is asked for a path.
    const std::optional<QString> name = Wait::attemptHere([this] { return SummaryReport::pdfName(m_result->summary); });
    if (!name)
        return;
    const QString suggested = QDir {UserSettings::saveDialogFolder(m_folder->folder())}.filePath(*name);
    const QString path = chooseFile ? chooseFile(saveRequest(suggested)) : QString();
    if (path.isEmpty())
        return;
    // Laid out only after a path is chosen, so a cancelled dialog costs no layout work.
    auto document
        = Wait::attemptHere([this] { return SummaryReport::layOutSummary(m_result->summary, QDate::currentDate()); });
    if (!document)
        return;
    // document is an optional around a pointer, hence the two stars. The folder becomes the last
    // one used only when the file was written.
    if (Wait::attempt(this, [&] { Reports::writePdf(**document, path); }))
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}

void DeliveryWindow::saveSummaryWorkbook()
{
    if (!m_result || !m_result->written)
        return;
    // The name carries the unit code, which comes from the database.
    const std::optional<QString> name = Wait::attemptHere([this] {
        // Comes before the name is put together: if the check throws, the attempt gives no name
        // and the command ends without opening the dialog.
        Export::checkUnitCode(m_result->summary.unitCode);
        return Delivery::summaryWorkbookName(m_result->summary);
    });
    if (!name)
        return;
    const QString suggested = QDir {UserSettings::saveDialogFolder(m_folder->folder())}.filePath(*name);
    const QString chosen = chooseFile ? chooseFile(saveRequest(suggested)) : QString();
    if (chosen.isEmpty())
        return;
    // From here on path is used instead of chosen, for the file and for the remembered folder
    // alike, so the two agree.
    const QString path = Export::workbookPath(chosen, Export::WorkbookFormat::Xlsx);
    const Delivery::MonthSummary &summary = m_result->summary;
    if (Wait::attempt(this, [&] { Delivery::writeSummaryWorkbook(summary, path, Export::WorkbookFormat::Xlsx); }))
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}

void DeliveryWindow::closeWindow()
{
    // In an MDI area the window sits inside a frame. Closing the frame closes the widget in it
    // too, so no empty frame is left behind; elsewhere the window closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// Fixes only the backend, which DeliveryWindow uses for the window title and for planning the
// delivery; the rest is inherited.
TFrm_Delivery::TFrm_Delivery(THOSxPDM &module, QWidget *parent)
    : DeliveryWindow {module, Backend::Hosxp, parent}
{
}

// The same window for the other backend, so a change in DeliveryWindow affects both forms.
TFrm_DeliveryJ::TFrm_DeliveryJ(THOSxPDM &module, QWidget *parent)
    : DeliveryWindow {module, Backend::Jhcis, parent}
{
}
