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
    if (start < end) {
        QTextCursor c(copy.get());
        c.setPosition(end);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(0);
        c.setPosition(start, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    breakLongParagraphs(*copy);
    printPages(*copy, printer, colours);
}
