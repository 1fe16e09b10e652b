#include "pageprinter.h"

#include "platformerror.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextFrame>

namespace {

[[noreturn]] void printerError(const QString& what)
{
    throw PlatformError(errors::DeviceIoError, what);
}

// The layout reads frame margins at 96 dpi and scales them to its paint device itself.
double layoutUnits(double millimetres)
{
    return millimetres / 25.4 * 96.0;
}

void setMargins(QTextDocument& doc, const QMarginsF& printerMarginsMm)
{
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    auto side = [](double printerMm) {
        return layoutUnits(std::max(kPageMarginMillimetres, printerMm));
    };
    frame.setLeftMargin(side(printerMarginsMm.left()));
    frame.setRightMargin(side(printerMarginsMm.right()));
    frame.setTopMargin(side(printerMarginsMm.top()));
    frame.setBottomMargin(side(printerMarginsMm.bottom()));
    doc.rootFrame()->setFrameFormat(frame);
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
    // Full-page coordinates let the background reach the paper's edges.
    const bool wasFullPage = printer.fullPage();
    printer.setFullPage(true);
    auto restore = qScopeGuard([&] { printer.setFullPage(wasFullPage); });

    QPainter painter;
    if (!painter.begin(&printer))
        printerError(QStringLiteral("The printer cannot be opened"));

    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->setPaintDevice(&printer);
    setMargins(doc, printer.pageLayout().margins(QPageLayout::Millimeter));
    const QRectF paper(0, 0, printer.width(), printer.height());
    doc.setPageSize(paper.size());

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colours.text);
    bool first = true;
    for (const int page : printOrder(printer, doc.pageCount())) {
        if (!first && !printer.newPage())
            printerError(QStringLiteral("The printer refused a new page"));
        first = false;
        if (printer.printerState() == QPrinter::Aborted)
            break;
        painter.fillRect(paper, colours.background);
        const QRectF view = paper.translated(0, page * paper.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        context.clip = view;
        layout->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        printerError(QStringLiteral("The document could not be printed"));
}
