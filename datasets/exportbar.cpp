// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/exportbar.h"

#include "datasets/folderbox.h"

#include "core/config/usersettings.h"
#include "widgets/flowlayout.h"
#include "widgets/keyboard.h"
#include "widgets/waithelper.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <limits>

using namespace Qt::StringLiterals;

ExportBar::ExportBar(const QList<DataSets::TextExport> &textExports, QWidget *parent)
    : QWidget {parent}
    , m_count {new QLabel}
    , m_folder {new FolderBox}
    , m_progress {new QProgressBar}
    , m_qualityCheck {new QPushButton {u"ตรวจสอบคุณภาพข้อมูล"_s}}
{
    setObjectName(u"exportBar"_s);

    m_count->setObjectName(u"lblCount"_s);
    QFont large = m_count->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.8);
    m_count->setFont(large);
    QPalette green = m_count->palette();
    green.setColor(QPalette::WindowText, QColor {0x00, 0x80, 0x00});
    m_count->setPalette(green);
    m_count->setMinimumWidth(100);

    auto *workbook = new QPushButton {u"ส่งออกข้อมูล Excel"_s};
    workbook->setObjectName(u"workbookButton"_s);
    connect(workbook, &QPushButton::clicked, this, &ExportBar::workbookRequested);

    // Where the user last exported to; the first time, the user's own files.
    m_folder->setFolder(UserSettings::exportFolder());
    connect(m_folder, &FolderBox::choiceRequested, this, &ExportBar::folderChoiceRequested);

    m_progress->setObjectName(u"pg"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    // The bar takes what room its row has left, down to a short bar on a narrow window.
    m_progress->setMinimumWidth(60);
    m_progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // On a narrow window the commands wrap into a second row rather than going out of sight.
    auto *layout = new FlowLayout {this};
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacings(6, 2);
    layout->addWidget(m_count);
    layout->addWidget(workbook);
    layout->addWidget(m_folder);
    layout->addWidget(m_progress);
    m_qualityCheck->setObjectName(u"qualityCheckButton"_s);
    m_qualityCheck->setEnabled(false);
    connect(m_qualityCheck, &QPushButton::clicked, this, &ExportBar::qualityCheckRequested);
    layout->addWidget(m_qualityCheck);
    for (qsizetype i = 0; i < textExports.size(); ++i) {
        auto *button = new QPushButton {textExports[i].caption};
        button->setObjectName(u"textExport%1"_s.arg(i));
        button->setToolTip(textExports[i].prefix + u"…"_s + textExports[i].extension);
        connect(button, &QPushButton::clicked, this, [this, i] { emit textExportRequested(int(i)); });
        layout->addWidget(button);
    }
    // Without a text export there is no folder to write into and nothing to advance.
    if (textExports.isEmpty()) {
        m_folder->edit()->hide();
        m_folder->button()->hide();
        m_folder->hide();
        m_progress->hide();
    }
    auto *close = new QPushButton {u"ปิด"_s};
    close->setObjectName(u"closeButton"_s);
    Wait::closesItsWindowDuringWaits(close);
    connect(close, &QPushButton::clicked, this, &ExportBar::closeRequested);
    layout->addWidget(close);

    // From the keyboard: Enter presses the button with the focus, Tab goes left to right, and the
    // commands of every month have keys of their own (named in their tooltips).
    m_count->setAccessibleName(u"จำนวนรายการ"_s);
    m_progress->setAccessibleName(u"ความคืบหน้าการส่งออก"_s);
    QList<QWidget *> order {workbook, m_folder->edit(), m_folder->button(), m_qualityCheck};
    for (QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        button->setAutoDefault(true);
    for (qsizetype i = 0; i < textExports.size(); ++i)
        order.append(findChild<QPushButton *>(u"textExport%1"_s.arg(i)));
    order.append(close);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ExportBar::addShortcuts(QWidget *scope)
{
    const auto button = [this](const QString &name) { return findChild<QPushButton *>(name); };
    Keyboard::addShortcut(button(u"workbookButton"_s), QKeySequence {Qt::ControlModifier | Qt::Key_S}, scope);
    Keyboard::addShortcut(m_qualityCheck, QKeySequence {Qt::Key_F7}, scope);
    if (QPushButton *first = button(u"textExport0"_s))
        Keyboard::addShortcut(first, QKeySequence {Qt::ControlModifier | Qt::Key_E}, scope);
    if (QPushButton *second = button(u"textExport1"_s))
        Keyboard::addShortcut(second, QKeySequence {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_E}, scope);
}

void ExportBar::setQualityCheckEnabled(bool enabled)
{
    m_qualityCheck->setEnabled(enabled);
}

void ExportBar::setCount(qint64 count)
{
    // The count always groups its thousands. The C locale (what C and C.UTF-8 map to) omits its
    // separator unless asked, and a locale without a separator of its own groups with ",".
    QLocale locale;
    if (locale.groupSeparator().isEmpty())
        locale = QLocale::c();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    m_count->setText(locale.toString(qlonglong(count)));
}

void ExportBar::clearCount()
{
    m_count->clear();
}

void ExportBar::setCountColour(const QColor &colour)
{
    QPalette palette = m_count->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_count->setPalette(palette);
}

QString ExportBar::folder() const
{
    return m_folder->folder();
}

void ExportBar::setFolder(const QString &folder)
{
    m_folder->edit()->setText(folder);
}

void ExportBar::setProgress(qint64 done, qint64 total)
{
    // A range of 0..0 makes the bar animate as busy; nothing to write is shown as an empty bar
    // that does not move.
    if (total <= 0) {
        m_progress->setRange(0, 1);
        m_progress->setValue(0);
        return;
    }
    // A progress bar counts in int; very large totals are scaled down to fit.
    const qint64 scale = total > std::numeric_limits<int>::max() ? total / std::numeric_limits<int>::max() + 1 : 1;
    m_progress->setRange(0, int(total / scale));
    m_progress->setValue(int(qBound<qint64>(0, done, total) / scale));
}
