// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLayout>
#include <QList>

/// Lays its items out left to right in rows and starts a new row where the next item would not
/// fit: a bar of commands that wraps into a second row on a narrow window instead of cutting its
/// commands off or scrolling sideways. An item keeps its size hint's width (never less than its
/// minimum); items that expand sideways start from their minimum width and share the room left
/// over in their row; a row without such
/// an item sits at the row alignment (left, or right). Items are centred
/// in their row's height. The layout has a height for each width, so a window can ask how tall
/// its bar is at the width it has.
class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout &) = delete;
    FlowLayout &operator=(const FlowLayout &) = delete;

    /// The gaps between items of a row and between rows.
    void setSpacings(int horizontal, int vertical);
    /// Adds a gap that takes the room left over in its row, pushing what follows it to the right.
    void addStretch();
    /// Where the items of a row without an expanding item gather: Qt::AlignLeft (the default) or
    /// Qt::AlignRight.
    void setRowAlignment(Qt::Alignment alignment);

    /// Puts widget at index among the items; at the end when index is out of range.
    void insertWidget(int index, QWidget *widget);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    /// How many rows the items took when last laid out.
    int rowCount() const { return m_rows; }

private:
    /// Places the items in rect (only measures when apply is false); the height used, margins
    /// included.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_horizontalSpacing = 6;
    int m_verticalSpacing = 4;
    Qt::Alignment m_rowAlignment = Qt::AlignLeft;
    mutable int m_rows = 0;
};
