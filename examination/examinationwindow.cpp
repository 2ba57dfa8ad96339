// SPDX-License-Identifier: GPL-3.0-or-later
#include "examination/examinationwindow.h"

#include "core/datasets/datasetquery.h"
#include "core/examination/vagrade.h"
#include "core/messages.h"
#include "core/reports/reportdata.h"
#include "datasets/schoolpickers.h"
#include "examination/reportpreview.h"
#include "reports/reportdocument.h"
#include "widgets/waithelper.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <QTableView>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The grid's widths in pixels, the row number first, then the list's columns in order; they stay
// whatever the rows hold, widened only where a caption needs more.
const QList<int> ColumnWidths {56, 139, 176, 174, 60, 98, 90, 62, 113, 120, 116, 123};

// What the grid's context menu proposes for its workbook, on either back end.
const DataSets::Workbook GridMenuWorkbook {
    .prefix = u"Eye_Examination_For_Pcu_"_s, .format = Export::WorkbookFormat::Xlsx};

} // namespace

ExaminationWindow::ExaminationWindow(THOSxPDM &module, const DataSets::DataSetDefinition &definition, QWidget *parent)
    : DataSetWindow {module, definition, parent}
    , m_excel {new QAction {u"&ส่งออกข้อมูลไฟล์ Excel"_s, this}}
{
    labelDateRange(u"วันที่มารับบริการ :"_s);
    for (int column = 0; column < ColumnWidths.size(); ++column)
        grid()->setColumnWidth(column, ColumnWidths[column]);
    // Where a caption needs more than its fixed width (a larger font, a scaled screen), it gets it.
    fitColumnsToCaptions();
    m_excel->setObjectName(u"Excel1"_s);
    connect(m_excel, &QAction::triggered, this, &ExaminationWindow::exportGridMenuWorkbook);
    for (const Reports::ReportInfo &info : Reports::reports()) {
        auto *action = new QAction {info.caption, this};
        action->setObjectName(info.objectName);
        connect(action, &QAction::triggered, this, [this, report = info.report] { printReport(report); });
        m_reports.append(action);
    }
    showPreview = [](ReportPreview &preview) { preview.exec(); };
}

QAction *ExaminationWindow::reportAction(Reports::Report report) const
{
    const QString name = Reports::reportInfo(report).objectName;
    for (QAction *action : m_reports) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

void ExaminationWindow::addReportActions(QMenu *menu)
{
    menu->addActions(m_reports);
}

void ExaminationWindow::printReport(Reports::Report report)
{
    const Reports::ReportInfo &info = Reports::reportInfo(report);
    const Backend backend = definition().backend;
    QString visitKey;
    if (info.needsVisit) {
        // The visit of the grid's current row, through the sort; nothing to print without one.
        const qsizetype row = hasResult() ? currentResultRow() : -1;
        const int column = result().columnIndex(Reports::visitKeyColumn(backend));
        if (row < 0 || column < 0) {
            Messages::show(u"กรุณาเลือกนักเรียนในตารางก่อนพิมพ์"_s);
            return;
        }
        visitKey = result().text(row, column);
    }
    // The pickers and dates as they stand now, not those of the last check.
    if (!datesAreReadable())
        return;
    DataSets::Filters chosen = filters();
    chosen.visit = visitKey;
    auto rows = Wait::attempt(this, [&](WorkToken &token) {
        const DataSets::QueryRole role = Reports::printQuery(report);
        Db::Connection &connection = DataSets::queryConnection(module(), role);
        const Db::StopOnCancel stop(token, connection);
        return DataSets::runQuery(definition(), role, chosen, connection);
    });
    if (!rows)
        return;

    Reports::ReportContext context {.from = chosen.from, .to = chosen.to, .printed = QDate::currentDate()};
    if (SchoolPickers *choice = pickers()) {
        const auto shown = [choice](DataSets::SchoolPicker picker) {
            const PickerComboBox *box = choice->comboBox(picker);
            return box ? box->currentText() : QString();
        };
        context.village = shown(DataSets::SchoolPicker::Village);
        context.school = shown(DataSets::SchoolPicker::School);
        context.schoolClass = shown(DataSets::SchoolPicker::SchoolClass);
    }
    std::optional<std::unique_ptr<QTextDocument>> document
        = Wait::attemptHere([&] { return Reports::layOutReport(report, *rows, context); });
    if (!document)
        return;
    // The PDF is named after the unit that printed: the print rows' unit code, else the grid's.
    QString unitCode;
    const int unitColumn = rows->columnIndex(definition().unitCodeColumn);
    if (rows->rowCount() > 0 && unitColumn >= 0)
        unitCode = rows->text(0, unitColumn);
    else if (hasResult() && result().rowCount() > 0)
        unitCode = DataSets::unitCodeAt(result(), qMax<qsizetype>(currentResultRow(), 0), definition());
    // A letter or a referral is one pupil's: its PDF name carries the pupil's citizen ID, taken from
    // the printed rows (all of one visit), else from the grid's current row.
    QString cid;
    if (info.needsVisit) {
        const int cidColumn = rows->columnIndex(u"cid"_s);
        if (rows->rowCount() > 0 && cidColumn >= 0)
            cid = rows->text(0, cidColumn);
        else if (const int gridCid = result().columnIndex(u"cid"_s); gridCid >= 0)
            cid = result().text(currentResultRow(), gridCid);
    }
    ReportPreview preview {std::move(*document), report, unitCode, cid, this};
    preview.setSaveFolder(saveFolder());
    if (showPreview)
        showPreview(preview);
}

void ExaminationWindow::exportGridMenuWorkbook()
{
    saveWorkbook(GridMenuWorkbook);
}

void ExaminationWindow::sizeColumns()
{
    // The widths set when the window was made stay.
}

void ExaminationWindow::focusAfterCheck()
{
    // The focus stays where the user left it.
}

void ExaminationWindow::afterCheck()
{
    // The grade reads the uncorrected readings of both eyes; looked up once per result, as every
    // painted cell asks for its row's colour.
    m_rightColumn = result().columnIndex(u"va_r"_s);
    m_leftColumn = result().columnIndex(u"va_l"_s);
}

void ExaminationWindow::addGridActions(QMenu *menu)
{
    addReportActions(menu);
    // An override of addReportActions may add nothing, and then no separator stands above the
    // workbook command.
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(m_excel);
}

QVariant ExaminationWindow::rowBackground(qsizetype resultRow) const
{
    const Db::ResultSet &rows = result();
    if (resultRow < 0 || resultRow >= rows.rowCount())
        return {};
    // A column missing from the result is -1 and reads as an empty text, so the other eye can
    // still be graded.
    const auto text = [&](int column) { return column < 0 ? QString() : rows.text(resultRow, column); };
    const std::optional<Examination::VaGrade> grade = Examination::rowGrade(text(m_rightColumn), text(m_leftColumn));
    if (!grade)
        return {};
    // fromRgb ignores the alpha bits, so the colour is opaque.
    return QColor::fromRgb(QRgb(Examination::gradeColour(*grade)));
}

const QList<TwinWindow> &examinationTwinWindows()
{
    static const QList<TwinWindow> All {
        twinWindow<TFrm_Eye_Examination_for_pcu>(
            DataSets::DataSetId::Pcu, Backend::Hosxp, u"Frm_Eye_Examination_for_pcu"_s),
        twinWindow<TFrm_Jhcis_Eye_Examination_for_pcu>(
            DataSets::DataSetId::Pcu, Backend::Jhcis, u"Frm_Jhcis_Eye_Examination_for_pcu"_s),
    };
    return All;
}

TFrm_Eye_Examination_for_pcu::TFrm_Eye_Examination_for_pcu(THOSxPDM &module, QWidget *parent)
    : ExaminationWindow {module, twinWindowOf(examinationTwinWindows(), staticMetaObject).definition(), parent}
{
    setObjectName(twinWindowOf(examinationTwinWindows(), staticMetaObject).objectName);
    setWindowTitle(objectName());
}

TFrm_Jhcis_Eye_Examination_for_pcu::TFrm_Jhcis_Eye_Examination_for_pcu(THOSxPDM &module, QWidget *parent)
    : ExaminationWindow {module, twinWindowOf(examinationTwinWindows(), staticMetaObject).definition(), parent}
{
    setObjectName(twinWindowOf(examinationTwinWindows(), staticMetaObject).objectName);
    setWindowTitle(objectName());
}
