#include "lazydocumentlayout.h"
#include "longparagraph.h"
#include "paging/blockdecorations.h"

#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

namespace {

// How many paragraphs below the top of a paint the one already shown is looked for.
constexpr int kAnchorSearch = 256;

} // namespace

void LazyDocumentLayout::drawBlock(QPainter* p, const QTextBlock& block, QPointF offset,
                                   const PaintContext& context) const
{
    if (LongParagraph* paragraph = longParagraph(block)) {
        drawLong(p, *paragraph, offset, context);
        return;
    }
    // Painting part of it again, as typing nearby does, would shape it whole again.
    keepShaping(block);
    const QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        // Between the paragraph's indents, over its lines where they lie, as Qt shades it.
        QRectF fill = tl->boundingRect().translated(offset + tl->position());
        if (document()->pageSize().width() < 0) // unwrapped lines are only as wide as their text
            fill.setRight(std::max(fill.right(), offset.x() + contentLeft() + m_width));
        p->fillRect(fill, format.background());
    }
    const QList<QTextLayout::FormatRange> selections = selectionsIn(block, context);
    const int start = block.position();
    const int length = block.length();
    drawBlockDecorations(*p, block, offset + tl->position(), paintDevice(),
                         context.palette.color(QPalette::Text));
    p->setPen(context.palette.color(QPalette::Text));
    tl->draw(p, offset, selections, context.clip.isValid() ? context.clip : QRectF());
    const int caret = context.cursorPosition;
    if (caret >= start && caret < start + length)
        tl->drawCursor(p, offset, caret - start, cursorWidth());
}

QList<QTextLayout::FormatRange> LazyDocumentLayout::selectionsIn(const QTextBlock& block,
                                                                 const PaintContext& context)
{
    QList<QTextLayout::FormatRange> selections;
    const int start = block.position();
    const int length = block.length();
    for (const Selection& s : context.selections) {
        const int from = s.cursor.selectionStart() - start;
        const int to = s.cursor.selectionEnd() - start;
        if (from < length && to > 0) {
            QTextLayout::FormatRange range;
            range.start = std::max(0, from);
            range.length = std::min(to, length) - range.start;
            range.format = s.format;
            selections.append(range);
        }
    }
    return selections;
}

// The view sets the caret's width as a property of the layout.
int LazyDocumentLayout::cursorWidth() const
{
    const QVariant v = property("cursorWidth");
    return v.isValid() ? v.toInt() : 1;
}

void LazyDocumentLayout::draw(QPainter* painter, const PaintContext& context)
{
    if (document()->pageSize().isNull())
        return;
    checkWidth();
    QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, 1e7, 1e7);
    const double origin = topOffset();
    // What was already shown stays in place while estimates above it are corrected: the
    // first paragraph laid out at or below the top, which may lie below a strip just
    // scrolled into view. With none, nothing was shown.
    std::size_t anchor = m_index.itemAt(clip.top() - origin);
    for (int n = 0; anchor < m_index.size() && !laidOut(anchor) && n < kAnchorSearch; ++n)
        ++anchor;
    m_anchor = anchor < m_index.size() && laidOut(anchor) ? anchor : 0;
    m_shift = 0;
    ensureRange(clip.top(), clip.bottom());
    m_anchor = 0;
    if (m_shift != 0) {
        // Painted as the view will show it once it has scrolled by as much.
        const double dy = m_shift;
        painter->translate(0, -dy);
        clip.translate(0, dy);
        ensureRange(clip.top(), clip.bottom());
        QMetaObject::invokeMethod(
            this, [this, dy] { emit shownTextMoved(dy); }, Qt::QueuedConnection);
    }
    for (std::size_t i = m_index.itemAt(clip.top() - origin); i < m_index.size(); ++i) {
        const double top = origin + m_index.offsetOf(i);
        if (top > clip.bottom())
            break;
        if (!laidOut(i))
            continue;
        const QTextBlock b = document()->findBlockByNumber(int(i));
        if (tableAt(int(i))) {
            if (const TableCopy* copy = tableCopy(int(i)))
                copy->draw(painter, context, top, cursorWidth());
        } else if (itemOf(b) == int(i)) {
            drawBlock(painter, b, QPointF(0, top), context);
        }
    }
}
