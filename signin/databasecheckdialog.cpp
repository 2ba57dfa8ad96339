// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/databasecheckdialog.h"

#include "core/backendtraits.h"
#include "core/config/usersettings.h"
#include "core/export/workbookexport.h"
#include "core/export/workbookwriter.h"
#include "widgets/screenfit.h"
#include "widgets/waithelper.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows how a database measures up to what a chosen back end reads, and writes the result to a
// workbook. A press of the check button empties the window, queries the server over a connection
// made for that run, and fills the labels and both grids from the answer. The answer is also kept
// in m_check, which decides whether there is anything to save. Saving reads the labels and grid
// cells back, so the sheet carries what the window shows and depends on how the rows were laid
// out.
const QStringList PieceCaptions {
    u"ตาราง"_s, u"คอลัมน์"_s, u"สถานะ"_s, u"ชนิด"_s, u"ความยาว"_s, u"ชุดอักขระ"_s, u"ข้อมูลที่ใช้ไม่ได้เพราะขาด"_s};
const QStringList DataSetCaptions {u"ชุดข้อมูล"_s, u"ผล"_s, u"สิ่งที่ขาด"_s};

QString presence(bool present)
{
    return present ? u"มี"_s : u"ไม่มี"_s;
}

// Starts with no rows; addRow appends them. The parent owns the table, and the caption count fixes
// the number of columns, so rows must not carry more cells than captions.
QTableWidget *grid(const QString &name, const QStringList &captions, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Appends one row. An invalid colour, the default, leaves the text in the style's own colour. The
// table must stay unsorted while it is filled: with sorting on, setting a cell can move the row,
// and the remaining cells would land in another one.
void addRow(QTableWidget *table, const QStringList &cells, const QColor &colour = {}, bool bold = false)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        auto *item = new QTableWidgetItem(cells[column]);
        if (colour.isValid())
            item->setForeground(colour);
        if (bold) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        // The table takes ownership of the item. Empty strings get an item as well, which lets
        // saveWorkbook read cells without testing for null.
        table->setItem(row, column, item);
    }
}

// A text column or table in another character set than the back ends' is marked; it still runs.
QColor characterSetColour(const QString &characterSet)
{
    // An empty name gives no mark, so entries that report no character set keep the normal colour.
    return !characterSet.isEmpty() && characterSet != QLatin1StringView(Check::ExpectedCharacterSet)
        ? QColor(0xB0, 0x60, 0x00)
        : QColor();
}

} // namespace

// Keeps its own copies of the settings and the TLS policy. The window opens empty: no check runs
// until the button is pressed.
DatabaseCheckDialog::DatabaseCheckDialog(
    const Db::ConnectionSettings &settings, const Db::TlsPolicy &tls, QWidget *parent)
    : QDialog {parent}
    , m_settings {settings}
    , m_tls {tls}
{
    setObjectName(u"DatabaseCheckDialog"_s);
    setWindowTitle(u"ตรวจสอบฐานข้อมูล"_s);
    setModal(true);

    m_backend = new QComboBox(this);
    m_backend->setObjectName(u"backendBox"_s);
    // The enum value travels as an int in the item's data, and runCheck casts it back, so the
    // choice does not depend on the caption or the position in the list.
    for (const Backend backend : allBackends())
        m_backend->addItem(backendTraits(backend).displayName, QVariant::fromValue(int(backend)));
    auto *check = new QPushButton(u"ตรวจสอบ"_s, this);
    check->setObjectName(u"checkButton"_s);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"ระบบ"_s, this));
    top->addWidget(m_backend);
    top->addWidget(check);
    top->addStretch();

    m_server = new QLabel(this);
    m_server->setObjectName(u"serverVersion"_s);
    m_setNames = new QLabel(this);
    m_setNames->setObjectName(u"setNames"_s);
    m_link = new QLabel(this);
    m_link->setObjectName(u"link"_s);
    m_database = new QLabel(this);
    m_database->setObjectName(u"database"_s);
    auto *facts = new QFormLayout;
    facts->addRow(u"รุ่นของเครื่องแม่ข่าย"_s, m_server);
    facts->addRow(u"แจ้งการเปลี่ยนชุดอักขระ (SET NAMES) กลับมา"_s, m_setNames);
    facts->addRow(u"การเชื่อมต่อ"_s, m_link);
    facts->addRow(u"ฐานข้อมูลและชุดอักขระ"_s, m_database);

    m_pieces = grid(u"piecesGrid"_s, PieceCaptions, this);
    m_dataSets = grid(u"dataSetsGrid"_s, DataSetCaptions, this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"checkSummary"_s);

    auto *save = new QPushButton(u"บันทึกเป็น Excel"_s, this);
    save->setObjectName(u"saveWorkbookButton"_s);
    auto *close = new QPushButton(u"ปิด"_s, this);
    close->setObjectName(u"closeButton"_s);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_summary, 1);
    bottom->addWidget(save);
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(facts);
    // Spare height is shared three to one between the two grids; the rows above and below them
    // take only what they need.
    layout->addWidget(m_pieces, 3);
    layout->addWidget(m_dataSets, 1);
    layout->addLayout(bottom);
    resize(1000, 700);

    connect(check, &QPushButton::clicked, this, &DatabaseCheckDialog::runCheck);
    connect(save, &QPushButton::clicked, this, &DatabaseCheckDialog::saveWorkbook);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Set as a replaceable function, so a caller can supply another way of choosing the file. It
    // captures this and must not be called after the dialog is gone.
    chooseFile = [this](const FileRequest &request) { return fileDialog(this, request); };
}

DatabaseCheckDialog::~DatabaseCheckDialog() = default;

void DatabaseCheckDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // No larger than the screen leaves it, and all of it on the screen, so that "ปิด" and the save
    // button at its foot stay in sight on a small screen; once, so a size the user chose stays.
    if (m_placed)
        return;
    m_placed = true;
    // The parent may be a widget inside a window, so the centre is taken from its top-level
    // window, frame included. Without a parent it is the middle of the screen's usable area.
    const QPoint centre
        = parentWidget() ? parentWidget()->window()->frameGeometry().center() : screen()->availableGeometry().center();
    ScreenFit::fitAndCentre(this, size(), centre);
}

void DatabaseCheckDialog::runCheck()
{
    const auto backend = Backend(m_backend->currentData().toInt());
    // Emptied before the attempt, so that a failed check leaves neither old rows nor an old result
    // that could be saved.
    clear();
    // Local copies, which the work below uses by reference instead of the dialog's members; they
    // live until the attempt has returned.
    const Db::ConnectionSettings settings = m_settings;
    const Db::TlsPolicy tls = m_tls;
    std::optional<Check::DatabaseCheck> done = Wait::attempt(this, [&settings, &tls, backend] {
        // Built inside the work and destroyed when it ends, so each run connects afresh with the
        // settings given and no connection outlives it.
        Db::Connection connection("tis620");
        connection.setParams({.host = settings.host,
            .database = settings.database,
            .user = settings.user,
            .password = settings.password,
            .port = Db::portValue(settings.port),
            .tls = tls});
        return Check::checkDatabase(connection, backend);
    });
    if (done)
        showCheck(*done);
}

void DatabaseCheckDialog::clear()
{
    // With the result gone, saveWorkbook returns at once.
    m_check.reset();
    for (QLabel *label : {m_server, m_setNames, m_link, m_database, m_summary})
        label->clear();
    m_pieces->setRowCount(0);
    m_dataSets->setRowCount(0);
}

// Appends to the grids without emptying them, so clear must have run first or the rows of two
// checks would mix.
void DatabaseCheckDialog::showCheck(const Check::DatabaseCheck &check)
{
    // Kept for saveWorkbook, which needs the database's name and character set apart, while the
    // label joins them.
    m_check = check;
    m_server->setText(check.serverVersion);
    m_setNames->setText(check.reportsSetNames ? u"แจ้ง"_s : u"ไม่แจ้ง"_s);
    m_link->setText(check.link.encrypted ? u"เข้ารหัส (%1)"_s.arg(Db::describeLink(check.link)) : u"ไม่เข้ารหัส"_s);
    // Both values go in with one call, so a percent sign in the database's name is not taken for a
    // place marker.
    m_database->setText(u"%1 (%2)"_s.arg(check.database, check.databaseCharacterSet));

    const QColor missing(Qt::red);
    for (const Check::TableState &table : check.tables) {
        // The table's own row is bold and has an empty column name. saveWorkbook tells table rows
        // from column rows by that empty cell.
        addRow(m_pieces,
            {table.table, QString(), presence(table.present), QString(), QString(), table.characterSet,
                Check::describeStops(check, table.stops)},
            table.present ? characterSetColour(table.characterSet) : missing, true);
        // The whole column list is scanned for each table, which puts a table's columns right
        // under its row even if the list is not grouped. A column whose table is not in
        // check.tables gets no row.
        for (const Check::ColumnState &column : check.columns) {
            if (column.table != table.table)
                continue;
            addRow(m_pieces,
                {column.table, column.column, presence(column.present), column.type,
                    column.length ? QString::number(*column.length) : QString(), column.characterSet,
                    Check::describeStops(check, column.stops)},
                column.present ? characterSetColour(column.characterSet) : missing);
        }
    }
    int stopped = 0;
    for (const Check::DataSetVerdict &verdict : check.dataSets) {
        addRow(m_dataSets, {verdict.title, verdict.canRun() ? u"ใช้ได้"_s : u"ใช้ไม่ได้"_s, verdict.stopped.join(u"; "_s)},
            verdict.canRun() ? QColor() : missing);
        if (!verdict.canRun())
            ++stopped;
    }
    m_pieces->resizeColumnsToContents();
    m_dataSets->resizeColumnsToContents();
    m_summary->setText(stopped == 0
            ? u"ข้อมูลทุกชุดใช้งานได้บนฐานข้อมูลนี้"_s
            : u"ข้อมูล %1 จาก %2 ชุดใช้งานไม่ได้บนฐานข้อมูลนี้"_s.arg(stopped).arg(check.dataSets.size()));
    // WindowText is what the label draws with, and an earlier check may have turned it red. The
    // normal colour is therefore taken from the Text role, which is not changed here.
    QPalette palette = m_summary->palette();
    palette.setColor(QPalette::WindowText, stopped == 0 ? palette.color(QPalette::Text) : missing);
    m_summary->setPalette(palette);
}

void DatabaseCheckDialog::saveWorkbook()
{
    if (!m_check)
        return;
    // An unset chooser counts as a cancelled choice.
    const QString chosen = chooseFile ? chooseFile({.kind = FileRequest::Kind::Save,
                               .start = QDir {UserSettings::saveDialogFolder()}.filePath(u"database_check.xls"_s),
                               .filter = u"Excel (*.xls *.xlsx)"_s})
                                      : QString();
    if (chosen.isEmpty())
        return;
    // The ending decides the format whatever its case: "report.XLSX" is looked up as "xlsx". An
    // ending that names no known format falls back to Xls.
    const Export::WorkbookFormat format
        = Export::workbookFormatOf(QFileInfo(chosen).suffix().toLower()).value_or(Export::WorkbookFormat::Xls);
    const QString path = Export::workbookPath(chosen, format);
    // One sheet: the server and the database first, then the grid's rows, then the data sets.
    QList<QVariantList> rows;
    // Every row of the sheet has eight cells: its kind, then seven for the captions of the pieces
    // grid.
    rows.append({u"เครื่องแม่ข่าย"_s, m_server->text(), QString(), QString(), QString(), QString(), QString(), QString()});
    rows.append({u"SET NAMES"_s, m_setNames->text(), QString(), QString(), QString(), QString(), QString(), QString()});
    rows.append({u"การเชื่อมต่อ"_s, m_link->text(), QString(), QString(), QString(), QString(), QString(), QString()});
    rows.append({u"ฐานข้อมูล"_s, m_check->database, QString(), QString(), QString(), m_check->databaseCharacterSet,
        QString(), QString()});
    for (int row = 0; row < m_pieces->rowCount(); ++row) {
        QVariantList cells {m_pieces->item(row, 1)->text().isEmpty() ? u"ตาราง"_s : u"คอลัมน์"_s};
        for (int column = 0; column < PieceCaptions.size(); ++column)
            cells.append(m_pieces->item(row, column)->text());
        rows.append(cells);
    }
    for (int row = 0; row < m_dataSets->rowCount(); ++row) {
        // The verdict goes under the state caption and what is missing under the last one, the
        // places where table and column rows hold the same sort of fact.
        rows.append({u"ชุดข้อมูล"_s, m_dataSets->item(row, 0)->text(), QString(), m_dataSets->item(row, 1)->text(),
            QString(), QString(), QString(), m_dataSets->item(row, 2)->text()});
    }
    // Creating, filling and committing form one attempt, so a failure at any of these steps leaves
    // saved false and the remembered folder as it was.
    const bool saved = Wait::attempt(this, [&] {
        const std::unique_ptr<Export::WorkbookWriter> writer = Export::WorkbookWriter::create(format, path);
        writer->setHeader(QStringList {u"ประเภท"_s} + PieceCaptions);
        for (const QVariantList &cells : std::as_const(rows))
            writer->addRow(cells);
        writer->commit();
    });
    // Taken from the path written, which workbookPath derived from the choice.
    if (saved)
        UserSettings::setLastSaveFolder(QFileInfo {path}.absolutePath());
}
