// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/datasetwindow.h"

#include "datasets/daterangebar.h"
#include "datasets/exportbar.h"
#include "datasets/findingswindow.h"
#include "datasets/frm_sql.h"
#include "datasets/resulttablemodel.h"
#include "datasets/schoolpickers.h"
#include "datasets/titlestrip.h"

#include "core/config/usersettings.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"
#include "core/messages.h"
#include "widgets/dateera.h"
#include "widgets/keyboard.h"
#include "widgets/screenfit.h"
#include "widgets/waithelper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The rows the grid keeps in view however small the window: what a laptop's screen at 150 %
// leaves with the ribbon's commands shown (collapsed to its tabs, the ribbon leaves six or more).
constexpr int GridMinimumRows = 3;
// The widest a column grows to fit its values; wider values are cut off with an ellipsis.
constexpr int ColumnWidthLimit = 360;
// Rows measured when the grid is not yet laid out.
constexpr int RowsMeasuredUnlaidOut = 40;

// The width a grid column needs to show its caption whole: the text and the header's margins.
int captionWidth(const QHeaderView *header, int section)
{
    const QString caption = header->model()->headerData(section, header->orientation()).toString();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2;
}

// Draws a cell's picture to the right of its text, as picture-list cells show it.
class PictureRightDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Right;
    }
};

} // namespace

DataSetWindow::DataSetWindow(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent)
    : QWidget {parent}
    , chooseFile {[this](const FileRequest &request) { return fileDialog(this, request); }}
    , m_module {module}
    , m_definition {definition}
    , m_title {new TitleStrip {definition.title}}
    , m_era {userDateEra()}
    , m_check {new QPushButton {definition.checkCaption}}
    , m_model {new ResultTableModel {definition, m_era, this}}
    , m_grid {new QTableView}
    , m_exports {new ExportBar {definition.textExports}}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(definition.title);

    if (definition.dateRange) {
        m_dates = new DateRangeBar {m_era};
        m_dates->setObjectName(u"dateRange"_s);
        m_title->addTrailing(m_dates);
        // Enter in a date box runs the check, as the window's default command.
        connect(m_dates, &DateRangeBar::enterPressed, this, &DataSetWindow::runCheck);
    }
    if (definition.pickers.any()) {
        m_pickers = new SchoolPickers {module, definition};
        m_title->addTrailing(m_pickers);
        // Each labelled box wraps on its own; the pickers' own widget keeps nothing on screen.
        for (QWidget *part : m_pickers->parts())
            m_title->addBefore(part, m_pickers);
        m_pickers->hide();
    }
    m_check->setObjectName(u"checkButton"_s);
    // Enter on the focused command runs it, as on every button of the window.
    m_check->setAutoDefault(true);
    connect(m_check, &QPushButton::clicked, this, &DataSetWindow::runCheck);
    m_title->addTrailing(m_check);
    if (!definition.queryTextFile.isEmpty()) {
        auto *queryText = new QToolButton;
        queryText->setObjectName(u"queryTextButton"_s);
        queryText->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        queryText->setToolTip(definition.queryTextFile);
        queryText->setAccessibleName(u"คำสั่ง SQL ของข้อมูลชุดนี้"_s);
        connect(queryText, &QToolButton::clicked, this, &DataSetWindow::showQueryText);
        m_title->addTrailing(queryText);
    }

    // The model sorts itself: no proxy keeps a mapping of every row.
    m_grid->setObjectName(u"grid"_s);
    m_grid->setAccessibleName(definition.title);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    // A value never wraps onto a second line (a masked ID has spaces in it).
    m_grid->setWordWrap(false);
    m_grid->setSortingEnabled(true);
    // Shown in result order until a header is clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->verticalHeader()->hide();
    // Rows as high as a line of Thai text with its marks above and below, and a little room: not
    // the style's fixed height, which on a small screen leaves few rows in view.
    const QFontMetrics metrics = m_grid->fontMetrics();
    const int line = qMax(metrics.height(), metrics.boundingRect(u"ปิ่นญู้ฏ์"_s).height());
    m_grid->verticalHeader()->setMinimumSectionSize(line + 2);
    m_grid->verticalHeader()->setDefaultSectionSize(line + 6);
    m_grid->setItemDelegate(new PictureRightDelegate {m_grid});
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QTableView::customContextMenuRequested, this, &DataSetWindow::showGridMenu);
    m_model->setRowBackground([this](qsizetype row) { return rowBackground(row); });

    if (definition.countInRed)
        m_exports->setCountColour(Qt::red);
    connect(m_exports, &ExportBar::workbookRequested, this, &DataSetWindow::exportWorkbook);
    connect(m_exports, &ExportBar::textExportRequested, this, &DataSetWindow::exportText);
    connect(m_exports, &ExportBar::folderChoiceRequested, this, &DataSetWindow::pickFolder);
    connect(m_exports, &ExportBar::closeRequested, this, &DataSetWindow::closeWindow);
    connect(m_exports, &ExportBar::qualityCheckRequested, this, &DataSetWindow::checkQuality);

    // The bars wrap into further rows on a narrow window, and the grid gives up rows down to a few
    // on a low one. A window smaller still sits in a scrolling area: it scrolls rather than cut
    // off its check, export and close commands.
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height()
        + GridMinimumRows * m_grid->verticalHeader()->defaultSectionSize() + frame);
    // The grid takes what height the window has left once the bars have theirs; its own preferred
    // height would otherwise make a small window scroll.
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    fitColumnsToCaptions();
    auto *content = new QWidget;
    content->setObjectName(u"windowContent"_s);
    auto *layout = new QVBoxLayout {content};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    if (definition.gridFrameCaption.isEmpty()) {
        layout->addWidget(m_grid, 1);
    } else {
        auto *gridFrame = new QGroupBox {definition.gridFrameCaption};
        gridFrame->setObjectName(u"gridFrame"_s);
        // A caption over the grid without a frame's margins around it.
        gridFrame->setFlat(true);
        auto *inner = new QVBoxLayout {gridFrame};
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(m_grid);
        layout->addWidget(gridFrame, 1);
    }
    if (definition.bottomFrameCaption.isEmpty()) {
        layout->addWidget(m_exports);
    } else {
        auto *frame = new QGroupBox {definition.bottomFrameCaption};
        frame->setObjectName(u"bottomFrame"_s);
        auto *inner = new QVBoxLayout {frame};
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(m_exports);
        layout->addWidget(frame);
    }

    ScreenFit::scrollWhole(this, content);

    Keyboard::addShortcut(m_check, QKeySequence {Qt::Key_F5}, this);
    m_exports->addShortcuts(this);
}

DataSetWindow::~DataSetWindow() = default;

void DataSetWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    if (m_dates) {
        m_dates->from()->setDate(QDate::currentDate());
        m_dates->to()->setDate(QDate::currentDate());
    }
    if (m_pickers)
        m_pickers->loadFirstLists();
    // The window opens with the focus in its first field, so that typing starts there: once the
    // command that opened it is over (a ribbon menu closing hands the focus back on its way out).
    firstField()->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isAncestorOf(QApplication::focusWidget()))
            firstField()->setFocus(Qt::OtherFocusReason);
    });
}

QWidget *DataSetWindow::firstField() const
{
    if (m_dates)
        return m_dates->from();
    if (m_pickers) {
        for (const DataSets::SchoolPicker picker :
            {DataSets::SchoolPicker::Village, DataSets::SchoolPicker::School, DataSets::SchoolPicker::SchoolClass}) {
            if (QWidget *box = m_pickers->comboBox(picker))
                return box;
        }
    }
    return m_check;
}

QList<qsizetype> DataSetWindow::gridOrder() const
{
    QList<qsizetype> order;
    const int rows = m_model->rowCount();
    order.reserve(rows);
    for (int row = 0; row < rows; ++row)
        order.append(m_model->resultRow(row));
    return order;
}

qsizetype DataSetWindow::currentResultRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_model->resultRow(current.row()) : -1;
}

void DataSetWindow::selectResultRow(qsizetype row)
{
    if (row < 0 || row >= m_result.rowCount())
        return;
    const QModelIndex index = m_model->index(m_model->gridRow(row), 0);
    m_grid->setCurrentIndex(index);
    m_grid->selectRow(index.row());
    m_grid->scrollTo(index);
    activateWindow();
}

void DataSetWindow::checkQuality()
{
    if (!m_hasResult)
        return;
    showDataCheck(
        this, m_definition, m_result, m_exportResult, [this](qsizetype row) { selectResultRow(row); },
        [this] { return saveFolder(); });
}

const Db::ResultSet &DataSetWindow::result(DataSets::QueryRole role) const
{
    return role == DataSets::QueryRole::List ? m_result : m_exportResult;
}

DataSets::Filters DataSetWindow::filters() const
{
    DataSets::Filters filters;
    if (m_dates) {
        filters.from = m_dates->from()->date();
        filters.to = m_dates->to()->date();
    }
    if (m_pickers) {
        filters.village = m_pickers->key(DataSets::SchoolPicker::Village);
        filters.school = m_pickers->key(DataSets::SchoolPicker::School);
        filters.schoolClass = m_pickers->key(DataSets::SchoolPicker::SchoolClass);
    }
    return filters;
}

bool DataSetWindow::datesAreReadable()
{
    if (!m_dates)
        return true;
    for (DateBox *box : {m_dates->from(), m_dates->to()}) {
        if (box->holdsNoDate()) {
            // Nothing runs on a date the user did not mean: the grid and the files stay as they are.
            Messages::show(u"\"%1\" ไม่ใช่วันที่ กรุณาพิมพ์วันที่เป็น วัน/เดือน/ปี เช่น %2"_s.arg(
                box->editor()->text(), DateText::dateText(QDate::currentDate(), m_era)));
            box->setFocus();
            return false;
        }
    }
    return true;
}

void DataSetWindow::runCheck()
{
    using DataSets::QueryRole;
    if (!datesAreReadable())
        return;
    m_hasResult = false;
    m_exports->setQualityCheckEnabled(false);
    // Findings name rows of the result being replaced.
    for (FindingsWindow *findings : findChildren<FindingsWindow *>())
        findings->close();
    m_result = Db::ResultSet();
    m_exportResult = Db::ResultSet();
    // A new result shows in result order until a header is clicked again.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_model->setResult(m_result);
    // The count follows the grid: a check that fails or is cancelled leaves both empty.
    m_exports->clearCount();
    const DataSets::Filters chosen = filters();
    const bool ownExportQuery = m_definition.queries.contains(QueryRole::Export);
    // The SQL is built on the worker too: escaping may have to connect first.
    // A cancelled wait ends the running statement on the server; the window is then left as a
    // failed check leaves it.
    auto results = Wait::attempt(this, [this, chosen, ownExportQuery](WorkToken &token) {
        const auto run = [&](QueryRole role) {
            Db::Connection &connection = DataSets::queryConnection(m_module, role);
            const Db::StopOnCancel stop(token, connection);
            return DataSets::runQuery(m_definition, role, chosen, connection);
        };
        Db::ResultSet list = run(QueryRole::List);
        Db::ResultSet exported = ownExportQuery ? run(QueryRole::Export) : Db::ResultSet();
        return std::pair {std::move(list), std::move(exported)};
    });
    if (!results)
        return;
    std::tie(m_result, m_exportResult) = std::move(*results);
    m_hasResult = true;
    m_exports->setQualityCheckEnabled(true);
    m_model->setResult(m_result);
    // The grid always has a current row when it has rows, so that a command on "the selected
    // pupil" chosen from the keyboard or below the rows finds one.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    sizeColumns();
    m_exports->setCount(m_result.rowCount());
    focusAfterCheck();
    afterCheck();
}

void DataSetWindow::labelDateRange(const QString &text)
{
    if (m_dates)
        m_title->addBefore(new QLabel {text}, m_dates);
}

void DataSetWindow::focusAfterCheck()
{
    if (m_dates)
        m_dates->from()->setFocus();
}

void DataSetWindow::fitColumnsToCaptions()
{
    // A column is never narrower than its caption, before the first check too.
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grid->setColumnWidth(column, qMax(m_grid->columnWidth(column), captionWidth(header, column)));
}

void DataSetWindow::sizeColumns()
{
    const QHeaderView *header = m_grid->horizontalHeader();
    const QFontMetrics metrics = m_grid->fontMetrics();
    // What the item delegate puts around a text: its margins on both sides and the grid line.
    const int textMargin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
    const int padding = 2 * textMargin + 2 + (m_grid->showGrid() ? 1 : 0);
    const int pictureWidth = m_grid->iconSize().isValid()
        ? m_grid->iconSize().width()
        : m_grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_grid);
    const int rowHeight = qMax(1, m_grid->verticalHeader()->defaultSectionSize());
    const int viewportRows = m_grid->viewport()->height() / rowHeight + 1;
    const int rows = qMin(m_model->rowCount(), qMax(viewportRows, RowsMeasuredUnlaidOut));
    for (int column = 0; column < m_model->columnCount(); ++column) {
        int width = header->sectionSizeHint(column);
        if (column == 0) {
            // Row numbers stay with their rows through sorting: the largest one sets the width.
            width = qMax(width, metrics.horizontalAdvance(QString::number(m_model->rowCount())) + padding);
        } else {
            for (int row = 0; row < rows; ++row) {
                const QModelIndex index = m_model->index(row, column);
                int cell = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + padding;
                if (!index.data(Qt::DecorationRole).isNull())
                    cell += pictureWidth + 2 * textMargin;
                width = qMax(width, cell);
            }
        }
        m_grid->setColumnWidth(column, qMin(width, ColumnWidthLimit));
    }
}

void DataSetWindow::exportText(int index)
{
    if (index < 0 || index >= m_definition.textExports.size())
        return;
    if (!m_hasResult) {
        Messages::show(u"Cannot perform this operation on a closed dataset"_s);
        return;
    }
    const DataSets::TextExport &format = m_definition.textExports[index];
    const Db::ResultSet &rows = result(format.source);
    const QString folder = m_exports->folder();
    const qint64 total = rows.rowCount();
    m_exports->setProgress(0, total);
    const Wait::Options options {.progress = [this](qint64 done, qint64 all) { m_exports->setProgress(done, all); }};
    const bool written = Wait::attempt(this, options, [&](WorkToken &token) {
        Db::ResultSet::Reader reader = rows.reader();
        Export::writeSightaraText(reader, folder, format, m_definition.unitCodeColumn, [&token, total](qint64 done) {
            token.report(done, total);
            // A cancelled export stops here; its temporary file goes and an older file stays.
            if (done % 4096 == 0)
                token.throwIfCancelled();
        });
    });
    if (!written)
        return;
    // Writing walks the grid's rows to the end, so the last row in result order becomes the
    // current one (and names the next workbook); an export of another query leaves the grid alone.
    if (format.source == DataSets::QueryRole::List && total > 0) {
        const QModelIndex last = m_model->index(m_model->gridRow(total - 1), 0);
        m_grid->setCurrentIndex(last);
    }
    m_exports->setProgress(total, total);
    UserSettings::setExportFolder(folder);
    Messages::inform(u" Save to "_s + folder);
}

void DataSetWindow::exportWorkbook()
{
    saveWorkbook(m_definition.workbook);
}

void DataSetWindow::saveWorkbook(const DataSets::Workbook &workbook)
{
    const std::optional<QString> unitCode = Wait::attemptHere([this] {
        if (!m_hasResult)
            throw AppError(u"Field '%1' not found"_s.arg(m_definition.unitCodeColumn));
        return DataSets::unitCodeAt(m_result, qMax<qsizetype>(currentResultRow(), 0), m_definition);
    });
    if (!unitCode)
        return;
    const QString suggested = QDir {saveFolder()}.filePath(workbook.defaultName(*unitCode));
    const QString extension = Export::extensionOf(workbook.format);
    const QString chosen = chooseFile ? chooseFile({.kind = FileRequest::Kind::Save,
                               .start = suggested,
                               .filter = u"Excel (*."_s + extension + u')',
                               .defaultSuffix = extension,
                               .replaceWithoutAsking = true})
                                      : QString();
    if (chosen.isEmpty())
        return;
    const QString path = Export::workbookPath(chosen, workbook.format);
    const QList<qsizetype> order = gridOrder();
    if (Wait::attempt(this, [&] { Export::writeWorkbook(m_result, order, m_definition, path, workbook.format); }))
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}

QString DataSetWindow::saveFolder() const
{
    return UserSettings::saveDialogFolder(m_definition.textExports.isEmpty() ? QString() : m_exports->folder());
}

void DataSetWindow::showGridMenu(const QPoint &at)
{
    QMenu menu(this);
    addGridActions(&menu);
    if (!menu.isEmpty())
        menu.exec(m_grid->viewport()->mapToGlobal(at));
}

void DataSetWindow::pickFolder()
{
    const QString chosen
        = chooseFile ? chooseFile({.kind = FileRequest::Kind::Folder, .start = m_exports->folder()}) : QString();
    if (!chosen.isEmpty())
        m_exports->setFolder(QDir::toNativeSeparators(chosen));
}

void DataSetWindow::showQueryText()
{
    TFrm_SQL::showFile(this, m_definition.queryTextFile);
}

void DataSetWindow::closeWindow()
{
    // Inside the main window the frame around the window is what closes.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}
