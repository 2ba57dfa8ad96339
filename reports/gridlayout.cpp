// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/gridlayout.h"

#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <private/qtextdocumentlayout_p.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Reports {

namespace {

// The lines of a grid are one pixel wide. Laid out without borders, a cell keeps its place when
// half a line is added to its paddings on every side, and the table when two pixels (its own
// border and half of the outer line, rounded up) are added to its margins.
constexpr qreal LineWidth = 1.0;
constexpr qreal OuterRoom = 2.0;

// A table whose lines and cell backgrounds the layout draws.
struct Grid
{
    QTextTable *table = nullptr;
    QBrush lines; // the line colour
    QBrush raisedLines; // the top and left lines of an outset grid, the bottom and right of an inset one
    bool outset = false;
    bool inset = false;
    std::vector<QBrush> backgrounds; // each cell's, taken out of its format, in the order cells are met

    struct Cell
    {
        int row = 0;
        QRectF rect; // where it is drawn: its place in the table, from the table's place in whole pixels
        QBrush background;
    };

    // Where the laid-out table's cells lie, read again after every change of the document.
    bool measured = false;
    int rows = 0;
    int headerRows = 0; // as the table's format says
    int repeatedHeaderRows = 0; // drawn again at the top of every further page
    std::vector<Cell> cells; // row by row, each cell once
    std::vector<int> rowStarts; // the first cell of each row; one more at the end
    std::vector<qreal> rowTops; // the top of each row
    std::vector<qreal> rowBottoms;
    qreal tableTop = 0;
    qreal tableBottom = 0;
    qreal pageTop = 0; // the table's rows on a later page start this far below the page's top
    qreal pageBottom = 0; // and end this far above its bottom
    qreal headerHeight = 0; // the repeated header rows' height
};

int pageOf(qreal y, qreal pageHeight)
{
    return pageHeight > 0 ? int(y / pageHeight) : 0;
}

// Fills one cell drawn at rect (whole pixels): its background (at backgroundRect), then its
// lines, each a filled strip of one pixel. A cell's top line lies in the row above it, its bottom
// line in its own last pixel row; its left line lies in the cell before it and its right line in
// its own last pixel column, both running from the top line's row down to the bottom line's row,
// or down to the cell's bottom where no row follows on the page. A cell below a page's repeated
// header, or going on over a page break, draws no top line there (the header's bottom line stands
// there), and a cell that goes on to the next page no bottom line.
void drawCell(QPainter *painter, const Grid &grid, const QRectF &rect, const QRectF &backgroundRect,
    const QBrush &background, bool topLine, bool bottomLine, bool rowBelow)
{
    if (background.style() != Qt::NoBrush) {
        painter->save();
        painter->setBrushOrigin(backgroundRect.topLeft());
        painter->fillRect(backgroundRect, background);
        painter->restore();
    }
    const qreal left = rect.left();
    const qreal top = rect.top();
    const qreal right = rect.left() + rect.width();
    const qreal bottom = rect.top() + rect.height();
    const qreal linesEnd = bottomLine && rowBelow ? bottom - LineWidth : bottom;
    const QBrush &topLeft = grid.outset ? grid.raisedLines : grid.lines;
    const QBrush &bottomRight = grid.inset ? grid.raisedLines : grid.lines;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const auto strip = [painter](const QBrush &brush, qreal x, qreal y, qreal width, qreal height) {
        painter->setBrush(brush);
        painter->drawRect(QRectF(x, y, width, height));
    };
    if (topLine)
        strip(topLeft, left, top - LineWidth, right - LineWidth - left, LineWidth);
    strip(topLeft, left - LineWidth, top - LineWidth, LineWidth, linesEnd - top + LineWidth);
    strip(bottomRight, right - LineWidth, top - LineWidth, LineWidth, linesEnd - top + LineWidth);
    if (bottomLine)
        strip(bottomRight, left, bottom - LineWidth, right - LineWidth - left, LineWidth);
    painter->restore();
}

// Draws a cell at rect (its place, or a page's top for a repeated header) on every page it
// reaches: a cell over a page break is cut to each page's part of the table.
void drawGridCell(QPainter *painter, const Grid &grid, qreal pageHeight, const Grid::Cell &cell, const QRectF &rect)
{
    const bool header = cell.row < grid.headerRows;
    const bool lastRow = cell.row + 1 >= grid.rows;
    const int topPage = pageOf(rect.top(), pageHeight);
    const int bottomPage = pageOf(rect.bottom(), pageHeight);
    // Rows on a later page start below its repeated header.
    const qreal pageTop = grid.pageTop + (cell.row < grid.repeatedHeaderRows ? 0 : grid.headerHeight);
    // The pages on which the row before ends and the row after begins.
    const qreal shift = rect.top() - cell.rect.top();
    const bool firstBody = cell.row == grid.headerRows;
    const int previousRowPage
        = header || firstBody ? topPage : pageOf(grid.rowBottoms[std::size_t(cell.row - 1)] + shift, pageHeight);
    const int nextRowPage = lastRow ? bottomPage : pageOf(grid.rowTops[std::size_t(cell.row + 1)] + shift, pageHeight);
    // Drawn on whole pixels of the document.
    const QRectF whole(rect.toRect());
    for (int page = topPage; page <= bottomPage; ++page) {
        QRectF part = whole;
        if (topPage != bottomPage) {
            part.setTop(qMax(part.top(), page * pageHeight + pageTop));
            part.setBottom(qMin(part.bottom(), (page + 1) * pageHeight - grid.pageBottom));
            if (part.bottom() <= part.top())
                continue;
        }
        const bool startsHere = page == topPage;
        const bool endsHere = page == bottomPage;
        const bool belowHeader = startsHere && previousRowPage < page;
        const bool topLine = header || (startsHere && !belowHeader);
        const bool nextOnLaterPage = !lastRow && nextRowPage > page;
        const bool bottomLine = header || (endsHere && !nextOnLaterPage);
        // A cell within one page has its background where the layout put it, not on whole pixels.
        drawCell(painter, grid, part, topPage == bottomPage ? rect : part, cell.background, topLine, bottomLine,
            bottomLine && !lastRow);
    }
}

// The grid's cells that may show in clip, in the order Qt's own layout paints a table's cells:
// the repeated header of every page after the table's first, then the rows.
void drawGrid(QPainter *painter, const Grid &grid, qreal pageHeight, const QRectF &clip)
{
    const bool clipped = clip.isValid();
    if (clipped && (grid.tableTop > clip.bottom() + LineWidth || grid.tableBottom < clip.top() - LineWidth))
        return;
    const auto drawRow = [&](int row, qreal shift) {
        for (int index = grid.rowStarts[std::size_t(row)]; index < grid.rowStarts[std::size_t(row + 1)]; ++index) {
            const Grid::Cell &cell = grid.cells[std::size_t(index)];
            drawGridCell(painter, grid, pageHeight, cell, cell.rect.translated(0, shift));
        }
    };
    if (grid.repeatedHeaderRows > 0 && pageHeight > 0) {
        int firstPage = pageOf(grid.tableTop, pageHeight) + 1;
        int lastPage = pageOf(grid.tableBottom, pageHeight);
        if (clipped) {
            firstPage = qMax(firstPage, pageOf(clip.top(), pageHeight));
            lastPage = qMin(lastPage, pageOf(clip.bottom(), pageHeight));
        }
        for (int page = firstPage; page <= lastPage; ++page) {
            const qreal shift = page * pageHeight + grid.pageTop - grid.rowTops.front();
            for (int row = 0; row < grid.repeatedHeaderRows; ++row)
                drawRow(row, shift);
        }
    }
    int firstRow = 0;
    int lastRow = grid.rows;
    if (clipped) {
        // A row's lines reach one pixel above it.
        const auto first = std::upper_bound(grid.rowTops.begin(), grid.rowTops.end(), clip.top() - LineWidth);
        firstRow = qMax(0, int(first - grid.rowTops.begin()) - 1);
        const auto last = std::upper_bound(grid.rowTops.begin(), grid.rowTops.end(), clip.bottom() + LineWidth);
        lastRow = int(last - grid.rowTops.begin());
    }
    for (int row = firstRow; row < lastRow; ++row)
        drawRow(row, 0);
}

class GridLayout final : public QTextDocumentLayout
{
public:
    GridLayout(QTextDocument *document, std::vector<Grid> grids)
        : QTextDocumentLayout {document}
        , m_grids {std::move(grids)}
    {
    }

    void draw(QPainter *painter, const PaintContext &context) override
    {
        // The grids first, so that the cells' text lies over their backgrounds.
        const qreal pageHeight = document()->pageSize().height();
        for (Grid &grid : m_grids) {
            if (!grid.measured)
                measure(grid);
            drawGrid(painter, grid, pageHeight, context.clip);
        }
        QTextDocumentLayout::draw(painter, context);
    }

protected:
    void documentChanged(int from, int oldLength, int length) override
    {
        for (Grid &grid : m_grids)
            grid.measured = false;
        QTextDocumentLayout::documentChanged(from, oldLength, length);
    }

private:
    // Reads where the laid-out table's cells lie, each cell once.
    void measure(Grid &grid) const
    {
        QTextTable *table = grid.table;
        const int columns = table->columns();
        grid.rows = table->rows();
        grid.headerRows = table->format().headerRowCount();
        grid.repeatedHeaderRows = qMin(grid.headerRows, grid.rows - 1);
        grid.cells.clear();
        grid.rowStarts.clear();
        grid.rowTops.clear();
        grid.rowBottoms.clear();
        const QRectF tableRect = tableBoundingRect(table);
        const QPointF tableShift = QPointF(tableRect.topLeft().toPoint()) - tableRect.topLeft();
        for (int row = 0; row < grid.rows; ++row) {
            grid.rowStarts.push_back(int(grid.cells.size()));
            for (int column = 0; column < columns;) {
                const QTextTableCell cell = table->cellAt(row, column);
                const std::size_t index = grid.cells.size();
                grid.cells.push_back({.row = row,
                    .rect = tableCellBoundingRect(table, cell).translated(tableShift),
                    .background = index < grid.backgrounds.size() ? grid.backgrounds[index] : QBrush()});
                column += qMax(1, cell.columnSpan());
            }
            const QRectF &first = grid.cells[std::size_t(grid.rowStarts.back())].rect;
            grid.rowTops.push_back(first.top());
            grid.rowBottoms.push_back(first.bottom());
        }
        grid.rowStarts.push_back(int(grid.cells.size()));
        grid.tableTop = tableRect.top();
        grid.tableBottom = tableRect.bottom();

        // What the layout keeps above and below the table's rows on every page: the page margins
        // and the table's own margin, in whole pixels.
        const QTextFrameFormat root = document()->rootFrame()->frameFormat();
        const QTextFrameFormat own = table->format();
        const auto whole = [](qreal value) { return qreal(qRound(value)); };
        // Qt keeps the table's top margin at the bottom of a page as well.
        const qreal frames = whole(root.border()) + whole(root.padding()) + whole(own.topMargin()) + whole(own.border())
            + whole(own.padding());
        grid.pageTop = whole(root.topMargin()) + frames;
        grid.pageBottom = whole(root.bottomMargin()) + frames;
        grid.headerHeight = 0;
        if (grid.repeatedHeaderRows > 0)
            grid.headerHeight = grid.rowTops[std::size_t(grid.repeatedHeaderRows)] - grid.rowTops.front();
        grid.measured = true;
    }

    std::vector<Grid> m_grids;
};

// Takes table over when its lines form a plain collapsed grid: one pixel, solid, outset or
// inset, no lines of the cells' own, header rows, no cell over two rows, plain cell colours.
// It is then laid out without borders, in the same place, and its cells' backgrounds are taken
// out of their formats to be drawn with the lines.
bool takeOver(QTextTable *table, std::vector<Grid> &grids)
{
    QTextTableFormat format = table->format();
    const QTextFrameFormat::BorderStyle style = format.borderStyle();
    const bool plainStyle = style == QTextFrameFormat::BorderStyle_Solid || style == QTextFrameFormat::BorderStyle_Inset
        || style == QTextFrameFormat::BorderStyle_Outset;
    // A collapsed table's own background is never painted; one without borders would paint it.
    if (!format.borderCollapse() || format.border() != LineWidth || !plainStyle || format.padding() != 0
        || format.background().style() != Qt::NoBrush || format.headerRowCount() <= 0
        || format.headerRowCount() > table->rows())
        return false;
    constexpr QTextFormat::Property CellLines[] {QTextFormat::TableCellTopBorderStyle,
        QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellBottomBorderStyle,
        QTextFormat::TableCellLeftBorderStyle};
    std::vector<QTextTableCell> cells;
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns();) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.rowSpan() != 1 || cell.column() != column)
                return false;
            const QTextCharFormat cellFormat = cell.format();
            for (const QTextFormat::Property property : CellLines) {
                if (cellFormat.hasProperty(property))
                    return false;
            }
            const Qt::BrushStyle background = cellFormat.background().style();
            if (background != Qt::NoBrush && background != Qt::SolidPattern)
                return false;
            cells.push_back(cell);
            column += qMax(1, cell.columnSpan());
        }
    }

    Grid grid {.table = table};
    grid.lines = format.borderBrush().style() == Qt::NoBrush ? QBrush(Qt::black) : format.borderBrush();
    grid.raisedLines = grid.lines.color().lighter();
    grid.outset = style == QTextFrameFormat::BorderStyle_Outset;
    grid.inset = style == QTextFrameFormat::BorderStyle_Inset;
    constexpr QTextFormat::Property CellPaddings[] {QTextFormat::TableCellTopPadding,
        QTextFormat::TableCellRightPadding, QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding};
    const qreal half = LineWidth / 2.0;
    for (QTextTableCell &cell : cells) {
        QTextCharFormat cellFormat = cell.format();
        grid.backgrounds.push_back(cellFormat.background());
        bool changed = cellFormat.hasProperty(QTextFormat::BackgroundBrush);
        cellFormat.clearBackground();
        for (const QTextFormat::Property property : CellPaddings) {
            if (cellFormat.hasProperty(property)) {
                cellFormat.setProperty(property, cellFormat.doubleProperty(property) + half);
                changed = true;
            }
        }
        if (changed)
            cell.setFormat(cellFormat);
    }
    format.setBorderCollapse(false);
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(format.cellPadding() + half);
    format.setTopMargin(format.topMargin() + OuterRoom);
    format.setBottomMargin(format.bottomMargin() + OuterRoom);
    format.setLeftMargin(format.leftMargin() + OuterRoom);
    format.setRightMargin(format.rightMargin() + OuterRoom);
    table->setFormat(format);
    grids.push_back(std::move(grid));
    return true;
}

} // namespace

void layOutWithGrids(QTextDocument &document)
{
    std::vector<Grid> grids;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            takeOver(table, grids);
    }
    // Setting the layout lays the document out.
    document.setDocumentLayout(new GridLayout(&document, std::move(grids)));
}

} // namespace Reports
