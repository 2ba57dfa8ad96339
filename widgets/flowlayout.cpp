// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/flowlayout.h"

#include <QSpacerItem>
#include <QWidget>

namespace {

bool expands(const QLayoutItem *item)
{
    return item->expandingDirections() & Qt::Horizontal;
}

// Qt asks a layout item for its spacer through a non-const function only.
bool isStretch(const QLayoutItem *item)
{
    return const_cast<QLayoutItem *>(item)->spacerItem() != nullptr;
}

// An item that expands starts from its minimum and takes its share of the row's spare room;
// any other keeps its size hint.
int itemWidth(const QLayoutItem *item)
{
    if (expands(item))
        return item->minimumSize().width();
    return qMax(item->sizeHint().width(), item->minimumSize().width());
}

} // namespace

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout {parent}
{
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::setSpacings(int horizontal, int vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    invalidate();
}

void FlowLayout::addStretch()
{
    addItem(new QSpacerItem {0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum});
}

void FlowLayout::setRowAlignment(Qt::Alignment alignment)
{
    m_rowAlignment = alignment;
    invalidate();
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    auto *item = new QWidgetItem {widget};
    if (index < 0 || index > m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect {0, 0, width, 0}, false);
}

QSize FlowLayout::minimumSize() const
{
    // One item to a row: the widest item's minimum, and the height that takes at that width.
    QSize size;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    size += QSize {margins.left() + margins.right(), margins.top() + margins.bottom()};
    return size;
}

QSize FlowLayout::sizeHint() const
{
    // Everything in one row, each item at its size hint.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += qMax(item->sizeHint().width(), item->minimumSize().width());
        height = qMax(height, item->sizeHint().height());
        ++shown;
    }
    if (shown > 1)
        width += (shown - 1) * m_horizontalSpacing;
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QMargins margins = contentsMargins();
    // A stretch counts as empty to Qt, but takes its row's spare room here.
    QList<const QLayoutItem *> shown;
    for (const QLayoutItem *item : m_items) {
        if (!item->isEmpty() || isStretch(item))
            shown.append(item);
    }

    int top = area.top();
    int rows = 0;
    qsizetype first = 0;
    while (first < shown.size()) {
        // A stretch at the start of a row has nothing to push.
        if (isStretch(shown[first])) {
            ++first;
            continue;
        }
        if (rows > 0)
            top += m_verticalSpacing;
        // Fill the row: at least one item, however wide.
        qsizetype end = first;
        int used = 0;
        while (end < shown.size()) {
            const int width = itemWidth(shown[end]) + (end > first ? m_horizontalSpacing : 0);
            if (end > first && used + width > area.width())
                break;
            used += width;
            ++end;
        }
        int height = 0;
        int expanding = 0;
        for (qsizetype i = first; i < end; ++i) {
            height = qMax(height, shown[i]->sizeHint().height());
            if (expands(shown[i]))
                ++expanding;
        }
        if (apply) {
            const int spare = qMax(0, area.width() - used);
            int x = area.left();
            if (expanding == 0 && (m_rowAlignment & Qt::AlignRight))
                x += spare;
            int handedOut = 0;
            int expandingSeen = 0;
            for (qsizetype i = first; i < end; ++i) {
                auto *item = const_cast<QLayoutItem *>(shown[i]);
                int width = itemWidth(item);
                if (expanding > 0 && expands(item)) {
                    ++expandingSeen;
                    const int share = expandingSeen == expanding ? spare - handedOut : spare / expanding;
                    handedOut += share;
                    width += share;
                }
                // No item runs past the row's end.
                width = qMin(width, qMax(area.right() + 1 - x, item->minimumSize().width()));
                const int itemHeight = qBound(item->minimumSize().height(), height, item->maximumSize().height());
                const int y = top + (height - itemHeight) / 2;
                item->setGeometry(QRect {x, y, width, itemHeight});
                x += width + m_horizontalSpacing;
            }
        }
        top += height;
        ++rows;
        first = end;
    }
    if (apply)
        m_rows = rows;
    return top - area.top() + margins.top() + margins.bottom();
}
