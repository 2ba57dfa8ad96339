// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/datasetwindow.h"

#include "datasets/daterangebar.h"
#include "datasets/exportbar.h"
#include "datasets/frm_sql.h"
#include "datasets/resulttablemodel.h"
#include "datasets/schoolpickers.h"
#include "datasets/titlestrip.h"

#include "widgets/waithelper.h"
#include "core/datasets/sqltemplate.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/export/workbookexport.h"
#include "core/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QToolButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString saveFileWithDialog(QWidget *parent, const QString &suggestedName, Export::WorkbookFormat format)
{
    const bool xls = format == Export::WorkbookFormat::Xls;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(xls ? u"Excel (*.xls)"_s : u"Excel (*.xlsx)"_s);
    dialog.setDefaultSuffix(xls ? u"xls"_s : u"xlsx"_s);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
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

DataSetWindow::DataSetWindow(const DataSets::DataSetDefinition &definition, QWidget *parent)
    : QWidget {parent}
    , chooseSaveFile {[this](const QString &name, Export::WorkbookFormat format) {
        return saveFileWithDialog(this, name, format);
    }}
    , chooseFolder {[this](
                        const QString &current) { return QFileDialog::getExistingDirectory(this, QString(), current); }}
    , m_definition {definition}
    , m_title {new TitleStrip {definition.title}}
    , m_check {new QPushButton {definition.checkCaption}}
    , m_model {new ResultTableModel {definition, this}}
    , m_proxy {new QSortFilterProxyModel {this}}
    , m_grid {new QTableView}
    , m_exports {new ExportBar {definition.textExports}}
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(definition.title);

    if (definition.dateRange) {
        m_dates = new DateRangeBar;
        m_dates->setObjectName(u"dateRange"_s);
        m_title->addTrailing(m_dates);
    }
    if (definition.pickers.any()) {
        m_pickers = new SchoolPickers {definition.backend, definition.pickers};
        m_title->addTrailing(m_pickers);
    }
    m_check->setObjectName(u"checkButton"_s);
    connect(m_check, &QPushButton::clicked, this, &DataSetWindow::runCheck);
    m_title->addTrailing(m_check);
    if (!definition.queryTextFile.isEmpty()) {
        auto *queryText = new QToolButton;
        queryText->setObjectName(u"queryTextButton"_s);
        queryText->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        queryText->setToolTip(definition.queryTextFile);
        connect(queryText, &QToolButton::clicked, this, &DataSetWindow::showQueryText);
        m_title->addTrailing(queryText);
    }

    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(ResultTableModel::SortRole);
    m_grid->setObjectName(u"grid"_s);
    m_grid->setModel(m_proxy);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setSortingEnabled(true);
    // Shown in result order until a header is clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new PictureRightDelegate {m_grid});

    if (definition.countInRed) {
        QPalette red = m_exports->countLabel()->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        m_exports->countLabel()->setPalette(red);
    }
    connect(m_exports, &ExportBar::workbookRequested, this, &DataSetWindow::exportWorkbook);
    connect(m_exports, &ExportBar::textExportRequested, this, &DataSetWindow::exportText);
    connect(m_exports, &ExportBar::folderChoiceRequested, this, &DataSetWindow::pickFolder);
    connect(m_exports, &ExportBar::closeRequested, this, &DataSetWindow::closeWindow);

    auto *layout = new QVBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    if (definition.gridFrameCaption.isEmpty()) {
        layout->addWidget(m_grid, 1);
    } else {
        auto *gridFrame = new QGroupBox {definition.gridFrameCaption};
        gridFrame->setObjectName(u"gridFrame"_s);
        auto *inner = new QVBoxLayout {gridFrame};
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(m_grid);
        layout->addWidget(gridFrame, 1);
    }
    if (definition.bottomFrameCaption.isEmpty()) {
        layout->addWidget(m_exports);
    } else {
        auto *frame = new QGroupBox {definition.bottomFrameCaption};
        frame->setObjectName(u"bottomFrame"_s);
        auto *inner = new QVBoxLayout {frame};
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(m_exports);
        layout->addWidget(frame);
    }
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
}

QList<qsizetype> DataSetWindow::gridOrder() const
{
    QList<qsizetype> order;
    const int rows = m_proxy->rowCount();
    order.reserve(rows);
    for (int row = 0; row < rows; ++row)
        order.append(m_proxy->mapToSource(m_proxy->index(row, 0)).row());
    return order;
}

QMap<QString, QString> DataSetWindow::pickerKeys() const
{
    QMap<QString, QString> keys;
    if (!m_pickers)
        return keys;
    const DataSets::Pickers &shown = m_definition.pickers;
    if (shown.village)
        keys.insert(u"village"_s, m_pickers->key(DataSets::SchoolPicker::Village));
    if (shown.school)
        keys.insert(u"school"_s, m_pickers->key(DataSets::SchoolPicker::School));
    if (shown.schoolClass)
        keys.insert(u"class"_s, m_pickers->key(DataSets::SchoolPicker::SchoolClass));
    return keys;
}

QString DataSetWindow::buildSql(const QDate &from, const QDate &to, const QMap<QString, QString> &keys) const
{
    if (!HOSxPDM)
        throw AppError(u"The database module is not ready"_s);
    const QString sql = DataSets::loadSql(m_definition.listSql);
    if (!m_definition.dateRange && keys.isEmpty())
        return sql;
    QMap<QString, QVariant> values;
    if (m_definition.dateRange) {
        values.insert(u"date_from"_s, from);
        values.insert(u"date_to"_s, to);
    }
    // Picker keys go in as escaped text, so a key cannot change the statement.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        values.insert(it.key(), it.value());
    Db::Connection &connection = HOSxPDM->MyConnection1;
    return DataSets::fillSql(
        sql, values, [&connection](const QString &text) { return connection.escape(text); });
}

void DataSetWindow::runCheck()
{
    m_hasResult = false;
    m_result = Db::ResultSet();
    m_model->setResult(m_result);
    const QDate from = m_dates ? m_dates->from()->date() : QDate();
    const QDate to = m_dates ? m_dates->to()->date() : QDate();
    const QMap<QString, QString> keys = pickerKeys();
    try {
        // The SQL is built on the worker too: escaping may have to connect first.
        m_result = Wait::run(this, [this, from, to, keys] {
            const QString sql = buildSql(from, to, keys);
            return HOSxPDM->MyConnection1.query(sql);
        });
    } catch (const AppError &error) {
        Messages::show(error.message());
        return;
    }
    m_hasResult = true;
    m_model->setResult(m_result);
    m_exports->countLabel()->setText(QLocale().toString(qlonglong(m_result.rowCount())));
    if (m_dates)
        m_dates->from()->setFocus();
}

void DataSetWindow::exportText(int index)
{
    if (index < 0 || index >= m_definition.textExports.size())
        return;
    if (!m_hasResult) {
        Messages::show(u"Cannot perform this operation on a closed dataset"_s);
        return;
    }
    QProgressBar *progress = m_exports->progressBar();
    const QString folder = m_exports->folderBox()->text();
    progress->setRange(0, int(qMin<qsizetype>(m_result.rowCount(), std::numeric_limits<int>::max())));
    progress->setValue(0);
    QElapsedTimer sincePaint;
    sincePaint.start();
    try {
        Db::ResultSet::Reader rows = m_result.reader();
        Export::writeSightaraText(rows, folder, m_definition.textExports[index], [&](qint64 written) {
            // Repainting for every row would cost more than writing it.
            if (sincePaint.elapsed() < 100 && written < m_result.rowCount())
                return;
            progress->setValue(int(qMin<qint64>(written, progress->maximum())));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePaint.restart();
        });
    } catch (const AppError &error) {
        Messages::show(error.message());
        return;
    }
    progress->setValue(progress->maximum());
    Messages::show(u" Save to "_s + folder);
}

void DataSetWindow::exportWorkbook()
{
    const int hospcode = m_hasResult ? m_result.columnIndex(u"hospcode"_s) : -1;
    if (hospcode < 0) {
        Messages::show(u"Field 'hospcode' not found"_s);
        return;
    }
    QString unitCode;
    if (m_result.rowCount() > 0) {
        const QModelIndex current = m_grid->currentIndex();
        const int row = current.isValid() ? m_proxy->mapToSource(current).row() : 0;
        unitCode = m_result.text(row, hospcode);
    }
    const Export::WorkbookFormat format = m_definition.workbook.format;
    const QString chosen = chooseSaveFile ? chooseSaveFile(m_definition.workbook.prefix + unitCode, format) : QString();
    if (chosen.isEmpty())
        return;
    const QString path = Export::workbookPath(chosen, format);
    const QList<qsizetype> order = gridOrder();
    try {
        Wait::run(this, [&] { Export::writeWorkbook(m_result, order, m_definition, path, format); });
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
}

void DataSetWindow::pickFolder()
{
    QLineEdit *box = m_exports->folderBox();
    const QString chosen = chooseFolder ? chooseFolder(box->text()) : QString();
    if (!chosen.isEmpty())
        box->setText(QDir::toNativeSeparators(chosen));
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
