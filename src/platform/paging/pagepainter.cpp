#include "pagepainter.h"

#include "blockdecorations.h"
#include "drawnfonts.h"
#include "headersfooters.h"
#include "pagebreaksbefore.h"
#include "pagegeometry.h"
#include "paragraphsbesidetables.h"
#include "platform/twips.h"
#include "rowheights.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// Device pixels per document pixel, across and down.
QPointF deviceScale(const QPaintDevice& device)
{
    return QPointF(device.logicalDpiX() / documentUnitsPerInch(),
                   device.logicalDpiY() / documentUnitsPerInch());
}

double documentUnits(double millimetres)
{
    return millimetres / 25.4 * documentUnitsPerInch();
}

void setMargins(QTextDocument& doc, const QMarginsF& millimetres)
{
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(documentUnits(millimetres.left()));
    frame.setRightMargin(documentUnits(millimetres.right()));
    frame.setTopMargin(documentUnits(millimetres.top()));
    frame.setBottomMargin(documentUnits(millimetres.bottom()));
    doc.rootFrame()->setFrameFormat(frame);
}

} // namespace

LaidOutPages layOutPages(QTextDocument& document, QPaintDevice& device, const QPageLayout& page)
{
    // Laid out for a device, Qt scales frame margins and pictures to it but not paragraph
    // indents, which shrink to nothing at a printer's resolution, and it sizes the lowercase
    // letters of small capitals for the screen, a few hundredths of their size on paper. So
    // the pages are laid out in the document's own lengths, with the fonts' true widths, and
    // painted scaled.
    document.documentLayout()->setPaintDevice(nullptr);
    document.setUseDesignMetrics(true);
    hideQtListMarkers(document);
    keepRoomBesideTables(document);
    breakPagesBefore(document);
    DrawnFonts().applyTo(document);
    setMargins(document, page.margins(QPageLayout::Millimeter));
    const QPointF scale = deviceScale(device);
    const QSizeF paper(device.width() / scale.x(), device.height() / scale.y());
    LaidOutPages pages{0, HeadersFooters(document, paper)};
    pages.headersFooters.makeRoom(document);
    document.setPageSize(paper);
    applyRowHeights(document);
    pages.count = document.pageCount();
    pages.headersFooters.placeSections(document, pages.count);
    return pages;
}

void paintPage(QTextDocument& document, QPainter& painter, int page, const PageColours& colours,
               const BlockDecorations& decorations, const HeadersFooters& headersFooters)
{
    const QPointF scale = deviceScale(*painter.device());
    const QRectF paper(QPointF(0, 0), document.pageSize());
    const QRectF view = paper.translated(0, page * paper.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colours.text);
    context.clip = view;
    painter.save();
    painter.scale(scale.x(), scale.y());
    painter.fillRect(paper, colours.background);
    headersFooters.paint(painter, page, colours.text);
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    document.documentLayout()->draw(&painter, context);
    decorations.paint(painter, view, colours.text);
    painter.restore();
}
