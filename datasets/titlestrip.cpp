// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/titlestrip.h"

#include "widgets/flowlayout.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// Lays the title and the widgets added later into one wrapping flow, with a stretch after the
// title that pushes those widgets to the right.
TitleStrip::TitleStrip(const QString &title, QWidget *parent)
    : QFrame {parent}
    , m_title {new QLabel {title}}
    , m_layout {new FlowLayout {this}}
{
    setObjectName(u"titleStrip"_s);
    // A plain child widget paints its palette's Window colour only with this set; the title label
    // inherits the white text from the same palette.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor {0x2b, 0x57, 0x9a});
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    m_title->setObjectName(u"titleLabel"_s);
    QFont bold = m_title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_title->setFont(bold);

    m_layout->setContentsMargins(8, 3, 8, 3);
    m_layout->setSpacings(6, 2);
    m_layout->setRowAlignment(Qt::AlignRight);
    m_layout->addWidget(m_title);
    m_layout->addStretch();
}

QString TitleStrip::title() const
{
    return m_title->text();
}

void TitleStrip::addTrailing(QWidget *widget)
{
    m_layout->addWidget(widget);
}

void TitleStrip::addBefore(QWidget *widget, QWidget *before)
{
    const int at = m_layout->indexOf(before);
    // The new widget takes the index of before, which moves one place on.
    if (at < 0)
        m_layout->addWidget(widget);
    else
        m_layout->insertWidget(at, widget);
}
