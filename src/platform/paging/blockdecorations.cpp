#include "blockdecorations.h"

#include "platform/rtf/listitems.h"
#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <cmath>

namespace {

bool isBullet(int style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

// Text laid out for the device the block was, as the painter may be scaled from it to paper.
void drawText(QPainter& p, const QString& text, const QFont& font, const QPaintDevice* device,
              QPointF baselineLeft)
{
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid())
        layout.draw(&p, QPointF(baselineLeft.x(), baselineLeft.y() - line.ascent()));
}

// Where Qt puts a marker: a space before the first line's text. Lists made here keep it.
void drawQtListMarker(QPainter& p, const QTextBlock& block, const QTextLine& first, QPointF origin,
                      const QFont& font, const QPaintDevice* device)
{
    const QFontMetricsF fm(font);
    const double textLeft = origin.x() + first.cursorToX(0);
    const double top = origin.y() + first.y();
    const int style = block.textList()->format().style();
    if (isBullet(style)) {
        const double size = std::floor(fm.height() / 3);
        const QRectF r(textLeft - size - fm.horizontalAdvance(QLatin1Char(' ')),
                       top + first.ascent() - fm.height() / 2 - size / 4, size, size);
        p.setRenderHint(QPainter::Antialiasing);
        if (style == QTextListFormat::ListSquare) {
            p.fillRect(r, p.pen().color());
        } else if (style == QTextListFormat::ListCircle) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r);
        } else {
            p.setBrush(p.pen().color());
            p.drawEllipse(r);
        }
        return;
    }
    const QString text = rtf::listItemText(block);
    const double w = fm.horizontalAdvance(text + QLatin1Char(' '));
    drawText(p, text, font, device, QPointF(textLeft - w, top + first.ascent()));
}

void drawListMarker(QPainter& p, const QTextBlock& block, QPointF origin,
                    const QPaintDevice* device, const QColor& text)
{
    const QTextLayout* layout = block.layout();
    if (!block.textList() || layout->lineCount() == 0)
        return;
    const QTextCharFormat chars = QTextCursor(block).charFormat();
    QFont font = chars.font();
    if (device)
        font = QFont(font, device);
    const QTextLine first = layout->lineAt(0);
    p.save();
    p.setFont(font);
    p.setPen(chars.foreground().style() != Qt::NoBrush ? chars.foreground().color() : text);
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    const auto kept = rtf::keptListItemIndents(block);
    if (kept && block.textDirection() == Qt::LeftToRight &&
        (align == Qt::AlignLeft || align == Qt::AlignJustify || align == Qt::AlignLeading)) {
        // As the file has it: the marker at the first line's indent, the text at the left one.
        // Laid out for a device, Qt scales lengths from its 96 dpi.
        const double scale = device ? device->logicalDpiX() / 96.0 : 1.0;
        const double textLeft = origin.x() + first.x() - format.textIndent() * scale;
        const double x = textLeft + twipsToDocument(kept->first) * scale;
        drawText(p, rtf::listItemText(block), font, device,
                 QPointF(x, origin.y() + first.y() + first.ascent()));
    } else {
        drawQtListMarker(p, block, first, origin, font, device);
    }
    p.restore();
}

} // namespace

void drawBlockDecorations(QPainter& painter, const QTextBlock& block, QPointF origin,
                          const QPaintDevice* device, const QColor& text)
{
    drawListMarker(painter, block, origin, device, text);
}

void hideQtListMarkers(QTextDocument& document)
{
    QTextCursor c(&document);
    QTextBlockFormat hidden;
    hidden.setProperty(QTextFormat::ListStyle, int(QTextListFormat::ListStyleUndefined));
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (!b.textList())
            continue;
        c.setPosition(b.position());
        c.mergeBlockFormat(hidden);
    }
}

BlockDecorations::BlockDecorations(const QTextDocument& document)
    : m_device(document.documentLayout()->paintDevice())
{
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.textList())
            m_blocks.push_back({b, layout->blockBoundingRect(b)});
    }
}

void BlockDecorations::paint(QPainter& painter, const QRectF& area, const QColor& text) const
{
    for (const Decorated& d : m_blocks) {
        // An empty item's box has no width, and it shows its marker too.
        if (d.box.top() < area.bottom() && d.box.bottom() >= area.top())
            drawBlockDecorations(painter, d.block, d.box.topLeft(), m_device, text);
    }
}
