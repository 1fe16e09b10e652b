#include "lazydocumentlayout.h"

#include "longparagraph.h"
#include "pictureobjecthandler.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>

QTextTable* LazyDocumentLayout::topLevelTableOf(const QTextDocument* doc, int position)
{
    QTextFrame* frame = doc->rootFrame();
    QTextTable* found = nullptr;
    for (QTextFrame* f = doc->frameAt(position); f && f != frame; f = f->parentFrame())
        if (auto* t = qobject_cast<QTextTable*>(f))
            if (f->parentFrame() == frame)
                found = t;
    return found;
}

LazyDocumentLayout::LazyDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
    registerHandler(QTextFormat::ImageObject, new PictureObjectHandler(this));
    rebuild();
}
// Qt's layout places the document's frame at whole pixels: a margin of 18.07 px, as a hanging
// line's room gives, put every line 0.07 px narrower than Qt's and a line of just that length
// broke where Qt's and the printed page do not.
double LazyDocumentLayout::frameEdge(const QTextFrameFormat& f, double margin)
{
    return std::round(margin) + std::round(f.border()) + std::round(f.padding());
}

double LazyDocumentLayout::contentLeft() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    return frameEdge(f, f.leftMargin());
}

double LazyDocumentLayout::topOffset() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    return frameEdge(f, f.topMargin());
}

double LazyDocumentLayout::contentWidth() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const double page = document()->pageSize().width();
    const double margins = frameEdge(f, f.leftMargin()) + frameEdge(f, f.rightMargin());
    return page < 0 ? 1e7 : std::max(0.0, page - margins);
}

void LazyDocumentLayout::checkWidth() const
{
    const double width = contentWidth();
    if (width == m_width)
        return;
    m_width = width;
    // A new width invalidates every line; laid out again as each comes into view.
    estimateAll();
}

QSizeF LazyDocumentLayout::documentSize() const
{
    // As Qt's own layout: a document without a page (a hidden view's) is not laid out.
    if (document()->pageSize().isNull())
        return {};
    checkWidth();
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const double page = document()->pageSize().width();
    return {page < 0 ? m_width : page,
            topOffset() + m_index.total() + frameEdge(f, f.bottomMargin())};
}

QRectF LazyDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || document()->pageSize().isNull() || m_copyingTable)
        return {};
    checkWidth();
    const int item = itemOf(block);
    ensureItem(item);
    const QTextLayout* tl = block.layout();
    const double itemTop = topOffset() + m_index.offsetOf(std::size_t(item));
    if (const LongParagraph* paragraph = longParagraph(block))
        return QRectF(contentLeft(), itemTop + paragraph->top(), m_width, paragraph->height());
    const QRectF r = tl->boundingRect();
    return QRectF(QPointF(tl->position().x(), itemTop + tl->position().y()),
                  QSizeF(std::max(r.width(), m_width), r.height()));
}

QRectF LazyDocumentLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (document()->pageSize().isNull())
        return {};
    checkWidth();
    if (frame == document()->rootFrame())
        return QRectF(QPointF(0, 0), documentSize());
    const QTextBlock first = document()->findBlock(frame->firstPosition());
    const QTextBlock last = document()->findBlock(frame->lastPosition());
    const QRectF a = blockBoundingRect(first);
    const QRectF b = blockBoundingRect(last);
    return a.united(b);
}

int LazyDocumentLayout::hitBlock(const QTextBlock& block, QPointF point) const
{
    if (LongParagraph* paragraph = longParagraph(block)) {
        const double before = paragraph->height();
        const int at = paragraph->hitTest(point);
        settleLong(std::size_t(block.blockNumber()), *paragraph, before, 0);
        return block.position() + at;
    }
    const QTextLayout* tl = block.layout();
    const QPointF p = point - tl->position();
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine line = tl->lineAt(i);
        if (p.y() < line.y() + line.height() || i == tl->lineCount() - 1)
            return block.position() + line.xToCursor(p.x());
    }
    return block.position();
}

int LazyDocumentLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    if (document()->pageSize().isNull())
        return -1;
    checkWidth();
    const double origin = topOffset();
    ensureRange(point.y(), point.y());
    const std::size_t item = m_index.itemAt(point.y() - origin);
    const double itemTop = origin + m_index.offsetOf(item);
    if (tableAt(int(item))) {
        const TableCopy* copy = tableCopy(int(item));
        return copy ? copy->hitTest(point, itemTop, accuracy) : tableAt(int(item))->firstPosition();
    }
    const QTextBlock b = document()->findBlockByNumber(int(item));
    return hitBlock(b, QPointF(point.x(), point.y() - itemTop));
}

void LazyDocumentLayout::forgetLines(const QTextBlock& block)
{
    if (block.isValid())
        block.layout()->clearLayout();
}

void LazyDocumentLayout::forgetItemLines(std::size_t item) const
{
    const QTextBlock first = document()->findBlockByNumber(int(item));
    if (const QTextTable* t = tableAt(int(item))) {
        for (QTextBlock b = first; b.isValid() && b.position() <= t->lastPosition(); b = b.next())
            forgetLines(b);
        return;
    }
    forgetLines(first);
}

int LazyDocumentLayout::invalidate(const QTextBlock& block) const
{
    int item = block.blockNumber();
    if (QTextTable* t = topLevelTableOf(document(), block.position())) {
        item = document()->findBlock(t->firstPosition()).blockNumber();
        m_tables.erase(t);
    }
    m_index.setTag(std::size_t(item), m_index.tag(std::size_t(item)) & ~kLaidOut);
    return item;
}

namespace {

// Past this many paragraphs, forgetting all that was laid out costs less than a walk over
// those changed.
constexpr int kForgetAllFrom = 4096;

} // namespace

void LazyDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    followShaped(from, charsRemoved, charsAdded);
    const int count = document()->blockCount();
    const QTextBlock firstChanged = document()->findBlock(from);
    // Only while the index has an item for each paragraph: paragraphs that came or went are
    // taken into it below.
    if (firstChanged.isValid() && std::size_t(count) == m_index.size())
        settleCarried(firstChanged.position());
    // Text typed or deleted inside one paragraph. The range may take in the whole paragraph:
    // Qt counts the fonts drawn in place of missing ones, given to its layout, as a change
    // that it reports with the next edit.
    if (std::size_t(count) == m_index.size() && charsRemoved != charsAdded &&
        firstChanged.isValid() &&
        from + charsAdded <= firstChanged.position() + firstChanged.length() &&
        (relayoutTyped(firstChanged, from - firstChanged.position(), charsRemoved, charsAdded) ||
         followTableTyping(firstChanged, from, charsRemoved, charsAdded)))
        return;
    double bottom = 1e7;
    const int firstNumber = firstChanged.isValid() ? firstChanged.blockNumber() : 0;
    const QTextBlock lastTouched = document()->findBlock(from + charsAdded);
    const int lastNumber = lastTouched.isValid() ? lastTouched.blockNumber() : count - 1;
    if (std::size_t(count) == m_index.size() && ((firstNumber == 0 && lastNumber == count - 1) ||
                                                 lastNumber - firstNumber >= kForgetAllFrom)) {
        // All of it or much of it, as a new page or a view's hand-over gives: each paragraph
        // is laid out again as it comes into view. A walk over a million of them held the
        // window up.
        m_tables.clear();
        m_long.clear();
        for (const std::size_t i :
             m_index.tagged(kLaidOut, std::size_t(firstNumber), std::size_t(lastNumber)))
            forgetItemLines(i);
        m_index.clearTagBits(kLaidOut);
    } else if (std::size_t(count) == m_index.size()) {
        // The same paragraphs: those touched, and the one after (its spacing may follow).
        // Their heights stay until they are laid out again, so nothing below moves before.
        int last = 0;
        for (QTextBlock b = firstChanged; b.isValid(); b = b.next()) {
            editLong(b, from, charsRemoved, charsAdded);
            const bool edited = b.position() <= from + charsAdded;
            // Only a paragraph laid out has lines, and asking for its layout makes one.
            const bool hadLines = edited && laidOut(itemOf(b));
            last = invalidate(b);
            if (!edited)
                break;
            if (hadLines)
                forgetLines(b);
        }
        // Only the changed paragraphs are painted again: if one changes height, laying it
        // out asks for what lies below (a paragraph right after a table is drawn above its
        // place, hence the margin).
        bottom = topOffset() + m_index.offsetOf(std::size_t(last) + 1);
    } else {
        // Paragraphs came or went: the index's items of the change are replaced by new ones,
        // at the cost of the change. They are the edit's own: what they add pushes the rest
        // down.
        const int first = firstChanged.isValid() ? itemOf(firstChanged) : 0;
        const QTextBlock lastChanged = document()->findBlock(from + charsAdded);
        const int last = lastChanged.isValid() ? lastChanged.blockNumber() : count - 1;
        const std::ptrdiff_t now = last - first + 1;
        const std::ptrdiff_t before = now - (count - std::ptrdiff_t(m_index.size()));
        // Of the paragraphs there now, only those at the ends of the edit were there before.
        forgetLines(firstChanged);
        forgetLines(lastChanged);
        if (first > last || before < 0) {
            estimateAll();
        } else {
            m_index.erase(std::size_t(first), std::size_t(before));
            m_index.insert(std::size_t(first), std::size_t(now), 0);
            for (int i = first; i <= std::min(last + 1, count - 1); ++i) {
                const QTextBlock b = document()->findBlockByNumber(i);
                m_long.erase(b.fragmentIndex());
                invalidate(b);
                if (i <= last)
                    m_index.setHeight(std::size_t(i), estimate(b));
            }
        }
    }
    const double top = firstChanged.isValid()
                           ? topOffset() + m_index.offsetOf(std::size_t(itemOf(firstChanged)))
                           : 0;
    emit update(QRectF(0, top - 2 * m_averageLine, 1e7, bottom - top + 2 * m_averageLine));
    emitSizeLater();
}
