#include "pagepainter.h"

#include "blockdecorations.h"
#include "drawnfonts.h"
#include "headersfooters.h"
#include "pagebreaksbefore.h"
#include "pagegeometry.h"
#include "pageresolution.h"
#include "paragraphsbesidetables.h"
#include "rowheights.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// Device pixels per pixel of the laid-out pages, across and down.
QPointF deviceScale(const QPaintDevice& device)
{
    return QPointF(device.logicalDpiX() / kPageDotsPerInch,
                   device.logicalDpiY() / kPageDotsPerInch);
}

double pageUnits(double millimetres)
{
    return millimetres / 25.4 * kPageDotsPerInch;
}

// Each change of them lays the whole document out again.
void setMargins(QTextDocument& doc, const QMarginsF& margins)
{
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(margins.left());
    frame.setRightMargin(margins.right());
    frame.setTopMargin(margins.top());
    frame.setBottomMargin(margins.bottom());
    doc.rootFrame()->setFrameFormat(frame);
}

} // namespace

LaidOutPages layOutPages(QTextDocument& document, QPaintDevice& device, const QPageLayout& page)
{
    // Laid out for a printer, Qt sizes the lowercase letters of small capitals for the screen,
    // a few hundredths of their size on paper. So the pages are laid out at a resolution of
    // their own, with the fonts' true widths, and painted scaled.
    layOutAtPageResolution(document);
    document.setUseDesignMetrics(true);
    hideQtListMarkers(document);
    keepRoomBesideTables(document);
    breakPagesBefore(document);
    DrawnFonts().applyTo(document);
    const QPointF scale = deviceScale(device);
    const QSizeF paper(device.width() / scale.x(), device.height() / scale.y());
    const QMarginsF millimetres = page.margins(QPageLayout::Millimeter);
    const QMarginsF margins(pageUnits(millimetres.left()), pageUnits(millimetres.top()),
                            pageUnits(millimetres.right()), pageUnits(millimetres.bottom()));
    LaidOutPages pages{0, HeadersFooters(document, paper, margins), pageFonts(document)};
    // Qt scales a frame's margins to the resolution itself.
    setMargins(document, pages.headersFooters.room(margins) / pageScale());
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
