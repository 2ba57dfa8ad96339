// SPDX-License-Identifier: GPL-3.0-or-later
#include "examination/examinationwindow.h"

#include "core/examination/vagrade.h"

#include <QAction>
#include <QColor>
#include <QMenu>

using namespace Qt::StringLiterals;

ExaminationWindow::ExaminationWindow(const DataSets::DataSetDefinition &definition, QWidget *parent)
    : DataSetWindow {definition, parent}
    , m_excel {new QAction {u"&ส่งออกข้อมูลไฟล์ Excel"_s, this}}
{
    m_excel->setObjectName(u"Excel1"_s);
    connect(m_excel, &QAction::triggered, this, &ExaminationWindow::exportGridMenuWorkbook);
}

void ExaminationWindow::exportGridMenuWorkbook()
{
    saveWorkbook(definition().gridMenuWorkbook);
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
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(m_excel);
}

QVariant ExaminationWindow::rowBackground(qsizetype resultRow) const
{
    const Db::ResultSet &rows = result();
    if (resultRow < 0 || resultRow >= rows.rowCount())
        return {};
    const auto text = [&](int column) { return column < 0 ? QString() : rows.text(resultRow, column); };
    const std::optional<Examination::VaGrade> grade = Examination::rowGrade(text(m_rightColumn), text(m_leftColumn));
    if (!grade)
        return {};
    return QColor::fromRgb(QRgb(Examination::gradeColour(*grade)));
}

TFrm_Eye_Examination_for_pcu::TFrm_Eye_Examination_for_pcu(QWidget *parent)
    : ExaminationWindow {DataSets::definition(DataSets::DataSetId::Pcu, Backend::Hosxp), parent}
{
    setObjectName(u"Frm_Eye_Examination_for_pcu"_s);
    setWindowTitle(objectName());
}

TFrm_Jhcis_Eye_Examination_for_pcu::TFrm_Jhcis_Eye_Examination_for_pcu(QWidget *parent)
    : ExaminationWindow {DataSets::definition(DataSets::DataSetId::Pcu, Backend::Jhcis), parent}
{
    setObjectName(u"Frm_Jhcis_Eye_Examination_for_pcu"_s);
    setWindowTitle(objectName());
}
