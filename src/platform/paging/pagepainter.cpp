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
#include <iterator>

namespace {

// Device pixels per pixel of pages laid out at dotsPerInch, across and down.
QPointF deviceScale(const QPaintDevice& device, double dotsPerInch)
{
    return QPointF(device.logicalDpiX() / dotsPerInch, device.logicalDpiY() / dotsPerInch);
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
    // The pages are laid out at a resolution of their own, the finest the document's length
    // allows, with the fonts' true widths, and painted scaled to the device. It is set before
    // anything is laid out, so that nothing keeps the screen's fonts.
    layOutAtPageResolution(document, kPageResolutions[0]);
    document.setUseDesignMetrics(true);
    hideQtListMarkers(document);
    keepRoomBesideTables(document);
    breakPagesBefore(document);
    DrawnFonts().applyTo(document);
    const QMarginsF millimetres = page.margins(QPageLayout::Millimeter);
    for (std::size_t i = 0;; ++i) {
        const double dpi = kPageResolutions[i];
        layOutAtPageResolution(document, dpi);
        const QPointF scale = deviceScale(device, dpi);
        const QSizeF paper(device.width() / scale.x(), device.height() / scale.y());
        const double units = dpi / 25.4;
        const QMarginsF margins(millimetres.left() * units, millimetres.top() * units,
                                millimetres.right() * units, millimetres.bottom() * units);
        LaidOutPages pages{0, HeadersFooters(document, paper, margins, dpi), pageFonts(document)};
        // Qt scales a frame's margins to the resolution itself.
        setMargins(document, pages.headersFooters.room(margins) / marginScale(document));
        document.setPageSize(paper);
        applyRowHeights(document);
        pages.count = document.pageCount();
        if (i + 1 == std::size(kPageResolutions) || laidOutWithinReach(document)) {
            pages.headersFooters.placeSections(document, pages.count);
            return pages;
        }
    }
}

void paintPage(QTextDocument& document, QPainter& painter, int page, const PageColours& colours,
               const BlockDecorations& decorations, const HeadersFooters& headersFooters)
{
    const QPointF scale = deviceScale(*painter.device(), pageDotsPerInch(document));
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
