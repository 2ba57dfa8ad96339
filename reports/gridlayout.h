// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTextDocument;

namespace Reports {

/// Lays out document, whose text, formats and page size are final, on Qt's document layout with one
/// change: a table in the document's body whose collapsed borders form a plain grid of one-pixel
/// lines (border="1" with border-collapse, solid, outset or inset, no lines of the cells' own,
/// header rows, no cell over two rows, cells of one colour or none) is laid out without borders,
/// with the room its lines took given to it as paddings and margins, and its lines and cell
/// backgrounds are drawn by the layout itself. Text, lines and backgrounds land where Qt's own
/// layout of the collapsed table puts them (a repeated header's backgrounds on a later page within
/// 1/64 pixel), at a fraction of the time: Qt settles which of two meeting edges wins by looking up
/// each cell's neighbours anew, many times per cell, in layout and again in every drawing. Any
/// other table is left to Qt.
void layOutWithGrids(QTextDocument &document);

} // namespace Reports
