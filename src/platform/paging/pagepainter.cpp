#include "pagepainter.h"

#include "pagegeometry.h"
#include "printablecopy.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// The layout reads frame margins in document units and scales them to its paint device.
double documentUnits(double millimetres)
{
    return millimetres / 25.4 * documentDpi();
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

int layOutPages(QTextDocument& document, QPaintDevice& device, const QPageLayout& page)
{
    makeSmallCapsPrintable(document);
    document.documentLayout()->setPaintDevice(&device);
    setMargins(document, page.margins(QPageLayout::Millimeter));
    document.setPageSize(QSizeF(device.width(), device.height()));
    return document.pageCount();
}

void paintPage(QTextDocument& document, QPainter& painter, int page, const PageColours& colours)
{
    const QRectF paper = document.pageSize().isValid()
                             ? QRectF(QPointF(0, 0), document.pageSize())
                             : QRectF(0, 0, painter.device()->width(), painter.device()->height());
    painter.fillRect(paper, colours.background);
    const QRectF view = paper.translated(0, page * paper.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, colours.text);
    context.clip = view;
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
