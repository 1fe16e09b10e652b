#include "lazydocumentlayout.h"
#include "linechanges.h"
#include "longparagraph.h"

#include <QMetaMethod>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <vector>

bool LazyDocumentLayout::relayoutTyped(const QTextBlock& block, int at, int removed, int added)
{
    const int item = block.blockNumber();
    // An empty paragraph beside a table takes its room by other rules, a long one is shown in
    // pieces, and one not yet laid out has no lines to compare.
    const int lengthBefore = block.length() - added + removed;
    if (document()->pageSize().isNull() || contentWidth() != m_width || !laidOut(item) ||
        itemOf(block) != item || tableAt(item) || block.length() == 1 || lengthBefore == 1 ||
        std::max(block.length(), lengthBefore) >= LongParagraph::kMinLength)
        return false;
    const std::vector<LineBox> before = lineBoxes(*block.layout(), block.layout()->position());
    keepShaping(block);
    invalidate(block);
    const double heightBefore = m_index.height(std::size_t(item));
    ensureItem(item, false);
    // Moved by whole pixels only, which the view can move rather than paint again: the
    // paragraph keeps the remainder, under half a pixel, at its foot until it is laid out
    // other than by typing in it.
    const double moved = std::round(m_index.height(std::size_t(item)) - heightBefore);
    m_index.setHeight(std::size_t(item), heightBefore + moved);
    m_carriedAt = block.position();
    const std::vector<LineBox> after = lineBoxes(*block.layout(), block.layout()->position());

    const double top = topOffset() + m_index.offsetOf(std::size_t(item));
    moveTextBelow(top + heightBefore, moved);
    repaintLines(top, changedLines(before, after, at, removed, added));
    // A change up to the paragraph's end may have brought a new paragraph format, which the
    // next paragraph's spacing follows.
    const QTextBlock next = block.next();
    if (at + added == block.length() && next.isValid()) {
        const std::size_t nextItem = std::size_t(invalidate(next));
        const double nextTop = topOffset() + m_index.offsetOf(nextItem);
        emit update(QRectF(0, nextTop, 1e7, m_index.height(nextItem)));
    }
    return true;
}

void LazyDocumentLayout::moveTextBelow(double y, double dy)
{
    if (dy == 0)
        return;
    static const QMetaMethod movedSignal =
        QMetaMethod::fromSignal(&LazyDocumentLayout::textBelowMoved);
    // Only a move by whole pixels leaves them as a fresh paint would draw them.
    if (dy == std::round(dy) && isSignalConnected(movedSignal))
        emit textBelowMoved(y, dy);
    else
        emit update(QRectF(0, y + std::min(0.0, dy), 1e7, 1e7));
}

void LazyDocumentLayout::repaintLines(double top, const QRectF& changed)
{
    if (!changed.isEmpty())
        emit update(QRectF(0, top + changed.top() - kLineInkMargin, 1e7,
                           changed.height() + 2 * kLineInkMargin));
}

// An edit elsewhere than in the paragraph typed in before, typing in a table cell or another
// paragraph among them: that paragraph gives up what it kept of its height, once, and what
// lies below moves by the fraction.
void LazyDocumentLayout::settleCarried(int typedAt)
{
    if (m_carriedAt < 0 || m_carriedAt == typedAt)
        return;
    const int at = m_carriedAt;
    m_carriedAt = -1;
    const QTextBlock old = document()->findBlock(at);
    if (!old.isValid() || old.position() != at)
        return;
    const int item = old.blockNumber();
    if (laidOut(item) && itemOf(old) == item && !tableAt(item)) {
        invalidate(old);
        ensureItem(item);
    }
}
