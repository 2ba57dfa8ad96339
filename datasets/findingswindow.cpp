// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/findingswindow.h"

#include "core/config/usersettings.h"
#include "core/db/resultset.h"
#include "core/error.h"
#include "core/export/workbookexport.h"
#include "core/export/workbookwriter.h"
#include "core/worktoken.h"
#include "widgets/gridtext.h"
#include "widgets/keyboard.h"
#include "widgets/screenfit.h"
#include "widgets/waithelper.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows the findings of a data check in a sortable grid, saves them as an Excel workbook and leads
// back from a finding to its record. showDataCheck picks the rows, runs the check behind the wait
// indicator and hands the findings to a new window, whose model holds them unchanged beneath a
// sorting proxy. A grid row is therefore a proxy row and must be mapped to the source before its
// finding is read. The captions fix the column order that cellOf and the workbook follow.
const QStringList Captions = {u"แถว"_s, u"เลขประจำตัวประชาชน"_s, u"ชื่อ-สกุล"_s, u"คอลัมน์"_s, u"ค่า"_s, u"ผลการตรวจ"_s};

// A finding's cell: the row as a number (so the grid sorts it as one), the rest as text.
QVariant cellOf(const Check::Finding &f, int column)
{
    // The cases follow the order of Captions; a caption added or moved there needs the same change
    // here, or values appear under the wrong heading.
    switch (column) {
    case 0:
        return f.row;
    case 1:
        return f.cid;
    case 2:
        return f.name;
    case 3:
        return f.column;
    case 4:
        return f.value;
    default:
        return Check::ruleText(f.rule);
    }
}

// The list row an export row stands for: the one with the same visit key and cid (the export
// query of a data set lists the grid's visits in an order of its own).
qsizetype listRowOf(const Db::ResultSet &list, const Db::ResultSet &exported, qsizetype exportRow)
{
    // Only key columns present in both results take part, so a result that lacks one of them is
    // matched on the rest.
    QList<std::pair<int, int>> keys; // (list column, export column)
    for (const QString &name : {u"vn"_s, u"visitno"_s, u"cid"_s}) {
        const int inList = list.columnIndex(name), inExport = exported.columnIndex(name);
        if (inList >= 0 && inExport >= 0)
            keys.append({inList, inExport});
    }
    // Without a shared column the all_of below would be true for an empty list and row 0 would
    // match everything.
    if (keys.isEmpty())
        return -1;
    // The first row that agrees on every key wins, so where several list rows share the same keys
    // the topmost is taken.
    for (qsizetype row = 0; row < list.rowCount(); ++row) {
        if (std::all_of(keys.cbegin(), keys.cend(), [&](const std::pair<int, int> &key) {
                return list.raw(row, key.first) == exported.raw(exportRow, key.second);
            }))
            return row;
    }
    return -1;
}

} // namespace

// A read-only table over the findings in the order the check reported them. Sorting is left to the
// proxy, so a row number here stays the finding's index in m_findings.
class FindingsWindow::Model final : public QAbstractTableModel
{
public:
    explicit Model(QList<Check::Finding> findings, QObject *parent)
        : QAbstractTableModel(parent)
        , m_findings(std::move(findings))
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_findings.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(Captions.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Check::Finding &f = m_findings[index.row()];
        // The proxy compares display values, so column 0 must stay a number: as text, row 10 would
        // sort before row 9.
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? cellOf(f, 0) : QVariant(gridText(cellOf(f, index.column()).toString()));
        // The role is answered without looking at the column, so a finding that stops the export
        // is red across its whole row.
        if (role == Qt::ForegroundRole && f.stops())
            return QColor(Qt::red);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Captions.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Takes a row of this model, not of the grid: callers pass it through mapToSource first, or
    // they get another finding once the grid is sorted.
    const Check::Finding &finding(int row) const { return m_findings[row]; }

private:
    QList<Check::Finding> m_findings;
};

// The model and proxy are children of the window and go with it. Closing deletes the window, so it
// has to be created with new and no pointer to it may be used after it closes.
FindingsWindow::FindingsWindow(QList<Check::Finding> findings, const Check::Summary &summary, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_model {new Model(std::move(findings), this)}
    , m_proxy {new QSortFilterProxyModel(this)}
    , m_grid {new QTableView}
    , m_summary {new QLabel {summaryText(summary)}}
{
    setObjectName(u"FindingsWindow"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    Keyboard::closeWithEscape(this);
    setWindowTitle(u"ผลการตรวจสอบคุณภาพข้อมูล"_s);
    m_proxy->setSourceModel(m_model);
    m_grid->setObjectName(u"findingsGrid"_s);
    m_grid->setModel(m_proxy);
    m_grid->setSortingEnabled(true);
    m_grid->sortByColumn(-1, Qt::AscendingOrder); // the rows' order until a header is clicked
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Needs the model in place, since the widths are taken from the captions and cells.
    m_grid->resizeColumnsToContents();
    m_summary->setObjectName(u"findingsSummary"_s);
    if (summary.stoppingRows > 0) {
        QPalette red = m_summary->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        m_summary->setPalette(red);
    }
    auto *workbook = new QPushButton {u"ส่งออกข้อมูล Excel"_s};
    workbook->setObjectName(u"findingsWorkbookButton"_s);
    auto *close = new QPushButton {u"ปิด"_s};
    close->setObjectName(u"closeButton"_s);

    connect(workbook, &QPushButton::clicked, this, &FindingsWindow::exportWorkbook);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The index belongs to the proxy. It is mapped to the model, and the signal carries the
    // finding's own row number, which counts from 1 and does not depend on the sorting.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowActivated(m_model->finding(m_proxy->mapToSource(index).row()).row);
    });
    // A default that the window's creator can replace, for instance to supply a path without a
    // dialog.
    chooseFile = [this](const FileRequest &request) { return fileDialog(this, request); };

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    bottom->addWidget(workbook);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout {this};
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    resize(900, 500);
}

FindingsWindow::~FindingsWindow() = default;

void FindingsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window of its own opens at the screen's corner unless placed: centred on the window of the
    // data set it checked (the main window, where the data-set window lives), once.
    if (m_placed)
        return;
    m_placed = true;
    // On a small screen it is made smaller rather than left hanging off the screen's edge.
    if (const QWidget *opener = parentWidget())
        ScreenFit::fitAndCentre(this, size(), opener->window()->frameGeometry().center());
}

// Each arg fills the lowest marker still open, so the calls must stay in this order: 120 rows, 3
// stopping rows and 5 warnings give "ตรวจ 120 แถว: ส่งออกไม่ได้ 3 แถว, คำเตือน 5 รายการ".
QString FindingsWindow::summaryText(const Check::Summary &summary)
{
    return u"ตรวจ %1 แถว: ส่งออกไม่ได้ %2 แถว, คำเตือน %3 รายการ"_s.arg(summary.rows)
        .arg(summary.stoppingRows)
        .arg(summary.warnings);
}

void FindingsWindow::exportWorkbook()
{
    const QString folder = saveFolder ? saveFolder() : UserSettings::saveDialogFolder();
    // With no chooser set the path is empty, which counts as cancelling.
    const QString chosen = chooseFile ? chooseFile({.kind = FileRequest::Kind::Save,
                               .start = QDir {folder}.filePath(u"data_check.xls"_s),
                               .filter = u"Excel (*.xls *.xlsx)"_s})
                                      : QString();
    if (chosen.isEmpty())
        return;
    // The suffix is lowered first, so "A.XLSX" and "a.xlsx" are treated alike; one that names no
    // known format falls back to Xls.
    const Export::WorkbookFormat format
        = Export::workbookFormatOf(QFileInfo(chosen).suffix().toLower()).value_or(Export::WorkbookFormat::Xls);
    const QString path = Export::workbookPath(chosen, format);
    // The findings in the grid's order, as shown.
    QList<QVariantList> rows;
    // Walks the proxy rows so that the workbook keeps the user's sorting, and takes the cells from
    // cellOf, so the row number is still a number there.
    for (int row = 0; row < m_proxy->rowCount(); ++row) {
        const Check::Finding &f = m_model->finding(m_proxy->mapToSource(m_proxy->index(row, 0)).row());
        QVariantList cells;
        for (int column = 0; column < Captions.size(); ++column)
            cells.append(cellOf(f, column));
        rows.append(cells);
    }
    const bool saved = Wait::attempt(this, [&] {
        const std::unique_ptr<Export::WorkbookWriter> writer = Export::WorkbookWriter::create(format, path);
        writer->setHeader(Captions);
        for (const QVariantList &cells : std::as_const(rows))
            writer->addRow(cells);
        writer->commit();
    });
    // Remembered only after a successful save, so a failed attempt does not change where the next
    // dialog opens.
    if (saved)
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}

void showDataCheck(QWidget *parent, const DataSets::DataSetDefinition &definition, const Db::ResultSet &list,
    const Db::ResultSet &exported, const std::function<void(qsizetype listRow)> &selectListRow,
    const std::function<QString()> &saveFolder)
{
    // Null when the data set has no text export; the check then runs over the grid's rows.
    const DataSets::TextExport *text = definition.textExports.isEmpty() ? nullptr : &definition.textExports.front();
    const DataSets::QueryRole source = text ? text->source : DataSets::QueryRole::List;
    const Db::ResultSet checked = source == DataSets::QueryRole::List ? list : exported;
    const Check::Scope scope {.definition = &definition, .text = text, .today = QDate::currentDate()};
    auto done = Wait::attempt(parent, [&](WorkToken &token) {
        QList<Check::Finding> findings;
        // The check reads through a reader of the chosen result, handing over each finding as it
        // is met.
        Db::ResultSet::Reader rows = checked.reader();
        const Check::Summary summary = Check::checkRows(
            rows, scope, [&](const Check::Finding &f) { findings.append(f); },
            [&token](qint64 done) {
                // Looks for a cancel only at multiples of 4096 (0, 4096, 8192 and so on), to keep
                // the cost per row low.
                if (done % 4096 == 0)
                    token.throwIfCancelled();
            });
        return std::pair {std::move(findings), summary};
    });
    // No result means that the check did not complete, so no window is opened.
    if (!done)
        return;
    auto *findings = new FindingsWindow(std::move(done->first), done->second, parent);
    findings->saveFolder = saveFolder;
    // The lambda holds its own list and checked, because the window outlives this call and the
    // caller's references. With parent as context, the connection ends when parent is destroyed.
    QObject::connect(
        findings, &FindingsWindow::rowActivated, parent, [list, checked, source, selectListRow](qint64 row) {
            // Findings count from 1 and result rows from 0: finding row 5 is result row 4. If the
            // export query was checked, that row is then looked up in the list by its keys and may
            // become -1.
            qsizetype resultRow = row - 1;
            if (source != DataSets::QueryRole::List)
                resultRow = listRowOf(list, checked, resultRow);
            selectListRow(resultRow);
        });
    findings->show();
}
