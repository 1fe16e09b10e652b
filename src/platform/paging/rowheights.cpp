#include "rowheights.h"

#include "platform/rtf/rowlooks.h"
#include "platform/rtf/textformats.h"
#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Nested
{
    QTextTable* table;
    int depth;
};

void collectTables(QTextFrame* frame, int depth, std::vector<Nested>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (table)
            tables.push_back({table, depth});
        collectTables(child, table ? depth + 1 : depth, tables);
    }
}

double cellPadding(const QTextTableCellFormat& cell, const QTextTableFormat& table,
                   QTextFormat::Property side)
{
    return cell.hasProperty(side) ? cell.doubleProperty(side) : table.cellPadding();
}

// A cell's top and bottom padding before a row height added to them.
std::pair<double, double> unpadded(const QTextTableCellFormat& cell, const QTextTableFormat& table)
{
    const auto side = [&](int kept, QTextFormat::Property own) {
        return cell.hasProperty(kept) ? cell.doubleProperty(kept) : cellPadding(cell, table, own);
    };
    return {side(rtf::UnpaddedTopPadding, QTextFormat::TableCellTopPadding),
            side(rtf::UnpaddedBottomPadding, QTextFormat::TableCellBottomPadding)};
}

// The height a row's cells take with their unpadded padding: their text and that padding,
// the tallest of them, on the device the layout is for.
double rowHeight(const QTextTable& table, int row, const QAbstractTextDocumentLayout& layout,
                 double scale)
{
    double height = 0;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        if (cell.column() != c || cell.row() != row)
            continue;
        const QRectF first =
            layout.blockBoundingRect(table.document()->findBlock(cell.firstPosition()));
        const QRectF last =
            layout.blockBoundingRect(table.document()->findBlock(cell.lastPosition()));
        const auto [top, bottom] = unpadded(cell.format().toTableCellFormat(), table.format());
        height = std::max(height, last.bottom() - first.top() + scale * (top + bottom));
    }
    return height;
}

int rowHeightTwips(const QStringList& looks, int row)
{
    return row < looks.size() ? std::abs(rtf::unpackRowLook(looks[row]).height) : 0;
}

using Padded = std::vector<std::pair<QTextTableCell, QTextTableCellFormat>>;

// The formats that make a row as high as its file says, for the cells whose padding that
// changes.
void padRow(const QTextTable& table, int row, const QAbstractTextDocumentLayout& layout,
            double scale, Padded& padded)
{
    const int twips = rowHeightTwips(table.format().property(rtf::RowLooks).toStringList(), row);
    if (twips == 0)
        return;
    double extra = twipsToDocument(twips) - rowHeight(table, row, layout, scale) / scale;
    if (extra < 0.5)
        extra = 0;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        // A cell reaching into other rows takes their height too.
        if (cell.column() != c || cell.row() != row || cell.rowSpan() > 1)
            continue;
        QTextTableCellFormat f = cell.format().toTableCellFormat();
        const auto [top, bottom] = unpadded(f, table.format());
        const auto align = f.verticalAlignment();
        const double above = align == QTextCharFormat::AlignMiddle   ? extra / 2
                             : align == QTextCharFormat::AlignBottom ? extra
                                                                     : 0;
        if (cellPadding(f, table.format(), QTextFormat::TableCellTopPadding) == top + above &&
            cellPadding(f, table.format(), QTextFormat::TableCellBottomPadding) ==
                bottom + extra - above)
            continue;
        f.setProperty(rtf::UnpaddedTopPadding, top);
        f.setProperty(rtf::UnpaddedBottomPadding, bottom);
        f.setTopPadding(top + above);
        f.setBottomPadding(bottom + extra - above);
        padded.emplace_back(cell, f);
    }
}

// In one edit, so that Qt lays the tables out again once.
void setFormats(QTextDocument& document, Padded& padded)
{
    if (padded.empty())
        return;
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (auto& [cell, format] : padded)
        cell.setFormat(format);
    edit.endEditBlock();
}

} // namespace

void applyRowHeights(QTextDocument& document)
{
    std::vector<Nested> tables;
    collectTables(document.rootFrame(), 0, tables);
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double scale = documentScale(layout.paintDevice());
    // The innermost tables first: a cell holding a table is as high as the table once padded.
    // The rows of one depth are all measured before any of them changes.
    int depth = 0;
    for (const Nested& t : tables)
        depth = std::max(depth, t.depth);
    for (; depth >= 0; --depth) {
        Padded padded;
        for (const Nested& t : tables)
            if (t.depth == depth)
                for (int r = 0; r < t.table->rows(); ++r)
                    padRow(*t.table, r, layout, scale, padded);
        setFormats(document, padded);
    }
}

void refreshRowHeights(QTextDocument& document, int position)
{
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double scale = documentScale(layout.paintDevice());
    QTextTable* table = QTextCursor(document.findBlock(position)).currentTable();
    for (; table; table = qobject_cast<QTextTable*>(table->parentFrame())) {
        Padded padded;
        padRow(*table, table->cellAt(position).row(), layout, scale, padded);
        setFormats(document, padded);
    }
}
