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
    const QPointF scale = deviceScale(device);
    const QSizeF paper(device.width() / scale.x(), device.height() / scale.y());
    const QMarginsF millimetres = page.margins(QPageLayout::Millimeter);
    const QMarginsF margins(documentUnits(millimetres.left()), documentUnits(millimetres.top()),
                            documentUnits(millimetres.right()),
                            documentUnits(millimetres.bottom()));
    LaidOutPages pages{0, HeadersFooters(document, paper, margins)};
    setMargins(document, pages.headersFooters.room(margins));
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
