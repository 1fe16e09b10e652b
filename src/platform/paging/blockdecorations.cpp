#include "blockdecorations.h"

#include "pageresolution.h"
#include "platform/rtf/borders.h"
#include "platform/rtf/listitems.h"
#include "platform/rtf/textformats.h"
#include "platform/twips.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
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
    const auto kept = rtf::keptListItemIndents(block, marginScale(*block.document()));
    if (kept && block.textDirection() == Qt::LeftToRight &&
        (align == Qt::AlignLeft || align == Qt::AlignJustify || align == Qt::AlignLeading)) {
        // As the file has it: the marker at the first line's indent, the text at the left one.
        const double scale = documentScale(device);
        const double textLeft = origin.x() + first.x() - format.textIndent();
        const QString marker = rtf::listItemText(block);
        // A marker wider than its room keeps a space before the text rather than touch it:
        // other word processors move the text on to the next tab stop, which Qt cannot.
        const QFontMetricsF fm(font);
        const double x = std::min(textLeft + twipsToDocument(kept->first) * scale,
                                  textLeft - fm.horizontalAdvance(marker + QLatin1Char(' ')));
        drawText(p, marker, font, device, QPointF(x, origin.y() + first.y() + first.ascent()));
    } else {
        drawQtListMarker(p, block, first, origin, font, device);
    }
    p.restore();
}

bool hasLeaders(const QTextBlockFormat& format)
{
    const QString leaders = format.stringProperty(rtf::TabLeadersProperty);
    return std::any_of(leaders.begin(), leaders.end(), [](QChar c) { return c != u'0'; });
}

// What fills the room a tab leaves before a stop that has a leader: dots, hyphens, a line.
void drawTabLeaders(QPainter& p, const QTextBlock& block, QPointF origin,
                    const QPaintDevice* device)
{
    const QTextBlockFormat format = block.blockFormat();
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    const QString leaders = format.stringProperty(rtf::TabLeadersProperty);
    if (leaders.size() != tabs.size() || !hasLeaders(format))
        return;
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    const double scale = documentScale(device);
    for (qsizetype i = text.indexOf(u'\t'); i >= 0; i = text.indexOf(u'\t', i + 1)) {
        const QTextLine line = layout->lineForTextPosition(int(i));
        if (!line.isValid())
            continue;
        const double from = line.cursorToX(int(i)), to = line.cursorToX(int(i) + 1);
        // A tab goes to the first stop past where it starts, whatever the stop's kind.
        qsizetype stop = 0;
        while (stop < tabs.size() && tabs[stop].position * scale <= from + 0.5)
            ++stop;
        if (stop == tabs.size() || to - from < 1)
            continue;
        const int leader = leaders[stop].unicode() - u'0';
        if (leader <= 0)
            continue;
        QTextCursor at(block);
        at.setPosition(block.position() + int(i) + 1);
        QFont font = at.charFormat().font();
        if (device)
            font = QFont(font, device);
        const QFontMetricsF fm(font);
        const double baseline = origin.y() + line.y() + line.ascent();
        const double left = origin.x() + from, right = origin.x() + to;
        if (leader == 3 || leader == 4) { // a line under the room, thick or thin
            p.save();
            p.setPen(QPen(p.pen().color(), fm.lineWidth() * (leader == 4 ? 2 : 1)));
            p.drawLine(QPointF(left, baseline + fm.underlinePos()),
                       QPointF(right, baseline + fm.underlinePos()));
            p.restore();
            continue;
        }
        static constexpr char16_t kGlyphs[] = {u'.', u'.', u'-', u'_', u'_', u'=', u'\u00B7'};
        const QChar glyph(kGlyphs[std::min(leader, 6)]);
        const double advance = fm.horizontalAdvance(glyph) * 1.5;
        // A little room at both ends, as the text is not to touch the leader.
        const int count = int((right - left - advance) / advance);
        if (count <= 0)
            continue;
        // One run of the glyphs spaced out to their step: a table of contents has hundreds of
        // dots in view, and each shaped on its own made typing beside them slow.
        QFont spaced = font;
        // Qt multiplies absolute spacing by the whole times the font's resolution holds the
        // screen's.
        const int spacingScale =
            std::max(1, device ? device->logicalDpiY() / int(documentUnitsPerInch()) : 1);
        spaced.setLetterSpacing(QFont::AbsoluteSpacing,
                                (advance - fm.horizontalAdvance(glyph)) / spacingScale);
        drawText(p, QString(count, glyph), spaced, device,
                 QPointF(right - advance / 2 - count * advance, baseline));
    }
}

rtf::Borders bordersOf(const QTextBlock& block)
{
    rtf::Borders borders;
    if (block.isValid() && block.blockFormat().hasProperty(rtf::ParagraphBorders))
        rtf::unpackBorders(block.blockFormat().stringProperty(rtf::ParagraphBorders),
                           borders.data(), int(borders.size()));
    return borders;
}

// Lines around the paragraph's text at their space from it; paragraphs with the same borders
// one after the other share one box, as other word processors draw them.
void drawParagraphBorders(QPainter& p, const QTextBlock& block, QPointF origin,
                          const QPaintDevice* device, const QColor& text)
{
    const rtf::Borders borders = bordersOf(block);
    const QTextLayout* layout = block.layout();
    if (!rtf::anyShown(borders) || layout->lineCount() == 0)
        return;
    const bool joinsAbove = bordersOf(block.previous()) == borders;
    const bool joinsBelow = bordersOf(block.next()) == borders;
    const double scale = documentScale(device);
    const auto length = [&](int twips) { return twipsToDocument(twips) * scale; };
    const QTextLine first = layout->lineAt(0);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    const double indent = block.blockFormat().textIndent();
    const double left = origin.x() + first.x() - std::max(0.0, indent);
    const double right = origin.x() + first.x() + first.width();
    double top = origin.y() + first.y(), bottom = origin.y() + last.y() + last.height();
    // A box shared with the paragraph above reaches up through the spacing between them.
    if (joinsAbove)
        top -= std::max(block.blockFormat().topMargin(),
                        block.previous().blockFormat().bottomMargin()) *
               scale;
    const QRectF box(QPointF(left - length(borders[rtf::Left].space),
                             top - (joinsAbove ? 0 : length(borders[rtf::Top].space))),
                     QPointF(right + length(borders[rtf::Right].space),
                             bottom + (joinsBelow ? 0 : length(borders[rtf::Bottom].space))));
    p.save();
    const auto side = [&](const rtf::Border& border, QPointF a, QPointF b) {
        if (!border.isShown())
            return;
        QPen pen(border.colour.isValid() ? border.colour : text,
                 std::max(length(rtf::drawnBorderTwips(border)), 0.5 * scale));
        pen.setCapStyle(Qt::FlatCap);
        if (border.kind == rtf::BorderKind::Dotted)
            pen.setStyle(Qt::DotLine);
        else if (border.kind == rtf::BorderKind::Dashed ||
                 border.kind == rtf::BorderKind::SmallDash)
            pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(a, b);
    };
    if (!joinsAbove)
        side(borders[rtf::Top], box.topLeft(), box.topRight());
    if (!joinsBelow)
        side(borders[rtf::Bottom], box.bottomLeft(), box.bottomRight());
    side(borders[rtf::Left], box.topLeft(), box.bottomLeft());
    side(borders[rtf::Right], box.topRight(), box.bottomRight());
    p.restore();
}

bool isDecorated(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    return block.textList() || format.hasProperty(rtf::ParagraphBorders) || hasLeaders(format);
}

} // namespace

void drawBlockDecorations(QPainter& painter, const QTextBlock& block, QPointF origin,
                          const QPaintDevice* device, const QColor& text)
{
    if (!isDecorated(block))
        return;
    drawParagraphBorders(painter, block, origin, device, text);
    painter.save();
    painter.setPen(text);
    drawTabLeaders(painter, block, origin, device);
    painter.restore();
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
        if (isDecorated(b))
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
