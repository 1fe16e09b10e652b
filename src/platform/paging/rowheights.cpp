#include "rowheights.h"

#include "platform/rtf/rowlooks.h"
#include "platform/rtf/textformats.h"
#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

void collectTables(QTextFrame* frame, std::vector<QTextTable*>& tables)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        collectTables(child, tables);
    }
}

double cellPadding(const QTextTableCellFormat& cell, const QTextTableFormat& table,
                   QTextFormat::Property side)
{
    return cell.hasProperty(side) ? cell.doubleProperty(side) : table.cellPadding();
}

// The height a row's cells take now: their text and padding, the tallest of them, on the
// device the layout is for.
double rowHeight(const QTextTable& table, int row, const QAbstractTextDocumentLayout& layout,
                 double scale)
{
    double height = 0;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        if (cell.column() != c || cell.row() != row)
            continue;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const QRectF first =
            layout.blockBoundingRect(table.document()->findBlock(cell.firstPosition()));
        const QRectF last =
            layout.blockBoundingRect(table.document()->findBlock(cell.lastPosition()));
        const double padding = cellPadding(f, table.format(), QTextFormat::TableCellTopPadding) +
                               cellPadding(f, table.format(), QTextFormat::TableCellBottomPadding);
        height = std::max(height, last.bottom() - first.top() + scale * padding);
    }
    return height;
}

int rowHeightTwips(const QStringList& looks, int row)
{
    return std::abs(rtf::unpackRowLook(looks[row]).height);
}

} // namespace

bool hasRowHeights(const QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    collectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables) {
        const QStringList looks = table->format().property(rtf::RowLooks).toStringList();
        for (int r = 0; r < looks.size(); ++r)
            if (rowHeightTwips(looks, r) != 0)
                return true;
    }
    return false;
}

void applyRowHeights(QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    collectTables(document.rootFrame(), tables);
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    // Laid out for a device, Qt scales lengths from its 96 dpi.
    const QPaintDevice* device = layout.paintDevice();
    const double scale = device ? device->logicalDpiY() / 96.0 : 1.0;
    // Every row measured before any changes: each change lays its table out again.
    std::vector<std::pair<QTextTableCell, QTextTableCellFormat>> padded;
    for (QTextTable* table : tables) {
        const QStringList looks = table->format().property(rtf::RowLooks).toStringList();
        for (int r = 0; r < table->rows() && r < looks.size(); ++r) {
            const int twips = rowHeightTwips(looks, r);
            if (twips == 0)
                continue;
            const double extra =
                twipsToDocument(twips) - rowHeight(*table, r, layout, scale) / scale;
            if (extra < 0.5)
                continue;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                // A cell reaching into other rows takes their height too.
                if (cell.column() != c || cell.row() != r || cell.rowSpan() > 1)
                    continue;
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                const double top =
                    cellPadding(f, table->format(), QTextFormat::TableCellTopPadding);
                const double bottom =
                    cellPadding(f, table->format(), QTextFormat::TableCellBottomPadding);
                const auto align = f.verticalAlignment();
                const double above = align == QTextCharFormat::AlignMiddle   ? extra / 2
                                     : align == QTextCharFormat::AlignBottom ? extra
                                                                             : 0;
                f.setTopPadding(top + above);
                f.setBottomPadding(bottom + extra - above);
                padded.emplace_back(cell, f);
            }
        }
    }
    for (auto& [cell, format] : padded)
        cell.setFormat(format);
}
