#include "pageprinter.h"

#include "documentcopy.h"
#include "paging/blockdecorations.h"
#include "paging/pagegeometry.h"
#include "platformerror.h"
#include "printpieces.h"
#include "rtf/pagesetup.h"

#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <memory>

namespace {

[[noreturn]] void printerError(const QString& what)
{
    throw PlatformError(errors::DeviceIoError, what);
}

// Page numbers from 0 in the order the sheets come out, with the copies the printer does not
// make by itself.
QList<int> printOrder(const QPrinter& printer, int pages)
{
    QList<int> one;
    for (int i = 0; i < pages; ++i)
        one << (printer.pageOrder() == QPrinter::LastPageFirst ? pages - 1 - i : i);
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QList<int> all;
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            all << one;
    } else {
        for (int page : one)
            for (int c = 0; c < copies; ++c)
                all << page;
    }
    return all;
}

void removeBetween(QTextDocument& doc, int from, int to)
{
    if (from >= to)
        return;
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

// The innermost table that holds both ends of the selection.
QTextTable* tableHolding(QTextDocument& doc, int start, int end)
{
    QTextCursor at(&doc);
    at.setPosition(start);
    for (QTextFrame* frame = at.currentFrame(); frame; frame = frame->parentFrame())
        if (auto* table = qobject_cast<QTextTable*>(frame); table && end <= table->lastPosition())
            return table;
    return nullptr;
}

void keepCells(QTextTable& table, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (lastRow + 1 < table.rows())
        table.removeRows(lastRow + 1, table.rows() - lastRow - 1);
    if (firstRow > 0)
        table.removeRows(0, firstRow);
    if (lastColumn + 1 < table.columns())
        table.removeColumns(lastColumn + 1, table.columns() - lastColumn - 1);
    if (firstColumn > 0)
        table.removeColumns(0, firstColumn);
}

// Cuts the document down to [start, end]. Qt widens a removal that crosses a table's edge to
// the whole table, so a selection inside one is cut down cell by cell, from its table out.
void keepOnly(QTextDocument& doc, int start, int end)
{
    QTextTable* table = tableHolding(doc, start, end);
    if (!table) {
        removeBetween(doc, end, doc.characterCount() - 1);
        removeBetween(doc, 0, start);
        return;
    }
    const QTextTableCell first = table->cellAt(start);
    const QTextTableCell last = table->cellAt(end);
    if (first == last) {
        removeBetween(doc, end, first.lastPosition());
        removeBetween(doc, first.firstPosition(), start);
    }
    keepCells(*table, std::min(first.row(), last.row()), std::max(first.row(), last.row()),
              std::min(first.column(), last.column()), std::max(first.column(), last.column()));
    for (QTextFrame* kept = table; QTextFrame* around = kept->parentFrame(); kept = around) {
        auto* outer = qobject_cast<QTextTable*>(around);
        const QTextTableCell cell =
            outer ? outer->cellAt(kept->firstPosition() - 1) : QTextTableCell();
        removeBetween(doc, kept->lastPosition() + 1,
                      outer ? cell.lastPosition() : around->lastPosition());
        removeBetween(doc, outer ? cell.firstPosition() : around->firstPosition(),
                      kept->firstPosition() - 1);
        if (outer)
            keepCells(*outer, cell.row(), cell.row(), cell.column(), cell.column());
    }
}

} // namespace

void printPages(QTextDocument& doc, QPrinter& printer, const PageColours& colours)
{
    const QPageLayout printerPage = printer.pageLayout();
    const QPageLayout page = pageLayoutFor(doc, printerPage);
    // Full-page coordinates let the background reach the paper's edges. The document's own
    // paper is for this job only: the next document may have none.
    const bool wasFullPage = printer.fullPage();
    auto restore = qScopeGuard([&] {
        printer.setFullPage(wasFullPage);
        printer.setPageLayout(printerPage);
    });
    if (rtf::pageSetup(doc)) {
        printer.setPageSize(page.pageSize());
        printer.setPageOrientation(page.orientation());
    }
    printer.setFullPage(true);

    QPainter painter;
    if (!painter.begin(&printer))
        printerError(QStringLiteral("The printer cannot be opened"));
    const LaidOutPages pages = layOutPages(doc, printer, page);
    const BlockDecorations decorations(doc);
    bool first = true;
    for (const int at : printOrder(printer, pages.count)) {
        if (!first && !printer.newPage())
            printerError(QStringLiteral("The printer refused a new page"));
        first = false;
        if (printer.printerState() == QPrinter::Aborted)
            break;
        paintPage(doc, painter, at, colours, decorations, pages.headersFooters);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        printerError(QStringLiteral("The document could not be printed"));
}

void printSelection(const QTextDocument& doc, int start, int end, QPrinter& printer,
                    const PageColours& colours)
{
    // The copy keeps the pictures, which a fragment of the selection would lose.
    std::unique_ptr<QTextDocument> copy = copyOfDocument(doc);
    copy->setUndoRedoEnabled(false);
    if (start < end)
        keepOnly(*copy, start, end);
    breakLongParagraphs(*copy);
    printPages(*copy, printer, colours);
}
