// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the bars that wrap: where each item goes at a given width, and the height that
// takes.
#include "widgets/flowlayout.h"

#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// An item of the bar: a fixed width (20 pixels high), or one that expands from that width; -1
// for a stretch.
struct Item
{
    int width = 0;
    bool expanding = false;
};

} // namespace

// Lets the lists of items travel through the test table's columns and QFETCH.
Q_DECLARE_METATYPE(QList<Item>)

class TestFlowLayout final : public QObject
{
    Q_OBJECT

private slots:
    void placesItems_data();
    void placesItems();
};

void TestFlowLayout::placesItems_data()
{
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<bool>("rightAligned");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QRect>>("expected");
    QTest::addColumn<int>("height");

    // Spacing 6 across, 4 down; no margins.
    QTest::newRow("one row") << QList<Item> {{50}, {50}} << false << 200
                             << QList<QRect> {{0, 0, 50, 20}, {56, 0, 50, 20}} << 20;
    // Two items take 80 + 6 + 80 = 166 of the 200 pixels; a third would need 252, so it starts a
    // row at 20 + 4 = 24, and the height is 24 + 20 = 44.
    QTest::newRow("wraps into a second row") << QList<Item> {{80}, {80}, {80}} << false << 200
                                             << QList<QRect> {{0, 0, 80, 20}, {86, 0, 80, 20}, {0, 24, 80, 20}} << 44;
    QTest::newRow("a stretch pushes what follows to the right")
        << QList<Item> {{50}, {-1}, {50}} << false << 200 << QList<QRect> {{0, 0, 50, 20}, {150, 0, 50, 20}} << 20;
    // The row is 50 + 6 + 50 = 106 wide, so both items move right by the spare 94.
    QTest::newRow("a row right-aligned") << QList<Item> {{50}, {50}} << true << 200
                                         << QList<QRect> {{94, 0, 50, 20}, {150, 0, 50, 20}} << 20;
    // The second item grows from 30 to 200 - 50 - 6 = 144.
    QTest::newRow("an expanding item takes the spare room")
        << QList<Item> {{50}, {30, true}} << false << 200 << QList<QRect> {{0, 0, 50, 20}, {56, 0, 144, 20}} << 20;
    // The last item does not fit beside the first and sits at 200 - 50 = 150 on the second row.
    // The first stays at 0, although right alignment alone would put it at 10.
    QTest::newRow("a stretch that would start a row takes nothing")
        << QList<Item> {{190}, {-1}, {50}} << true << 200 << QList<QRect> {{0, 0, 190, 20}, {150, 24, 50, 20}} << 44;
    QTest::newRow("an item wider than the row keeps a row of its own")
        << QList<Item> {{250}, {50}} << false << 200 << QList<QRect> {{0, 0, 250, 20}, {0, 24, 50, 20}} << 44;
}

void TestFlowLayout::placesItems()
{
    QFETCH(QList<Item>, items);
    QFETCH(bool, rightAligned);
    QFETCH(int, width);
    QFETCH(QList<QRect>, expected);
    QFETCH(int, height);

    QWidget bar;
    auto *layout = new FlowLayout {&bar};
    layout->setContentsMargins(0, 0, 0, 0);
    // The expected rectangles are worked out from these spacings and the zero margins, so changing
    // either means recalculating the table.
    layout->setSpacings(6, 4);
    if (rightAligned)
        layout->setRowAlignment(Qt::AlignRight);
    QList<QWidget *> widgets;
    for (const Item &item : items) {
        // A stretch has no widget, so it adds nothing to the list compared with the expected
        // rectangles.
        if (item.width < 0) {
            layout->addStretch();
            continue;
        }
        auto *widget = new QWidget;
        if (item.expanding) {
            // Only a minimum is set, as a fixed size would keep the item from taking spare width.
            widget->setMinimumSize(item.width, 20);
            widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            widget->setFixedSize(item.width, 20);
        }
        layout->addWidget(widget);
        widgets << widget;
    }
    QCOMPARE(layout->heightForWidth(width), height);
    // The geometry is set directly, so the positions can be read without showing the bar.
    layout->setGeometry(QRect {0, 0, width, height});
    QList<QRect> placed;
    for (const QWidget *widget : std::as_const(widgets))
        placed << widget->geometry();
    QCOMPARE(placed, expected);
}

QTEST_MAIN(TestFlowLayout)
#include "test_flowlayout.moc"
