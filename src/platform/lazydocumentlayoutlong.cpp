// The lazy layout's paragraphs too long to lay out whole, shown in pieces (LongParagraph).

#include "lazydocumentlayout.h"
#include "longparagraph.h"

#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

// Defined here, where LongParagraph is a complete type, because destroying m_long deletes the
// paragraphs it owns.
LazyDocumentLayout::~LazyDocumentLayout() = default;

// Null where the paragraph is to be laid out whole: a short one, one counted under another
// paragraph's item, or one holding an object such as an image. For the last two the null is kept
// in m_long, so that a repeated call need not go over the fragments again. An entry lives until
// editLong erases it or estimateAll clears the map.
LongParagraph* LazyDocumentLayout::longParagraph(const QTextBlock& block) const
{
    if (!block.isValid() || block.length() < LongParagraph::kMinLength)
        return nullptr;
    const auto found = m_long.find(block.fragmentIndex());
    if (found != m_long.end())
        return found->second.get();
    std::unique_ptr<LongParagraph>& made = m_long[block.fragmentIndex()];
    if (itemOf(block) != block.blockNumber() || !LongParagraph::isLong(block))
        return nullptr;
    made = std::make_unique<LongParagraph>(
        block, document()->defaultFont(), paintDevice(),
        [this, block](QTextLayout& layout, bool first) {
            return layoutBlock(block, contentLeft(), 0, m_width, &layout, first);
        },
        [this](int length) {
            // The same guess as estimate makes, without the spacing: 250 characters of 8 pixels at
            // a width of 800 need 2.5 lines, so count as 3.
            const double width = std::max(1.0, m_width);
            return std::max(1.0, std::ceil(length * m_averageChar / width)) * m_averageLine;
        },
        [this, block](int from, int length) { return m_fonts.overrides(block, from, length); });
    return made.get();
}

// Takes top and bottom in the document's coordinates and hands them on relative to the item. The
// height is read before ensureRange lays pieces out, so that settleLong can tell by how much it
// changed.
void LazyDocumentLayout::ensurePieces(std::size_t item, double top, double bottom) const
{
    const QTextBlock block = document()->findBlockByNumber(int(item));
    LongParagraph* paragraph = longParagraph(block);
    if (!paragraph)
        return;
    const double itemTop = topOffset() + m_index.offsetOf(item);
    const double before = paragraph->height();
    const double shift = paragraph->ensureRange(top - itemTop, bottom - itemTop);
    settleLong(item, *paragraph, before, shift);
}

// Brings the index in line after pieces were measured. The paragraph's whole change moves what is
// shown when it lies above the anchor; when it is the anchor itself, just the part that its pieces
// above the shown one account for, given as shownShift.
void LazyDocumentLayout::settleLong(std::size_t item, const LongParagraph& paragraph, double before,
                                    double shownShift) const
{
    const double change = paragraph.height() - before;
    if (change == 0 || !laidOut(item))
        return;
    // As for whole paragraphs: guesses corrected above what is shown move it.
    if (item < m_anchor)
        m_shift += change;
    else if (item == m_anchor)
        m_shift += shownShift;
    // The index counts the room above the first piece as well, which height() leaves out.
    m_index.setHeight(item, paragraph.top() + paragraph.height());
    const double top = topOffset() + m_index.offsetOf(item);
    emit const_cast<LazyDocumentLayout*>(this)->update(QRectF(0, top, 1e7, 1e7));
    emitSizeLater();
}

void LazyDocumentLayout::editLong(const QTextBlock& block, int from, int removed, int added) const
{
    const auto found = m_long.find(block.fragmentIndex());
    if (found == m_long.end())
        return;
    const int start = block.position();
    const int end = start + block.length() - 1; // before the paragraph separator
    if (from > end || from + added < start)
        return;
    LongParagraph* paragraph = found->second.get();
    if (paragraph && removed == added) {
        // A change of format: only the characters within this paragraph count.
        const int a = std::max(from, start);
        // A change of 100 characters at 50, with the paragraph from 100 to 400, becomes
        // textChanged(0, 50, 50).
        const int b = std::min(from + added, end);
        paragraph->textChanged(a - start, b - a, b - a);
    } else if (paragraph && from >= start && from + added <= end &&
               block.length() >= LongParagraph::kMinLength) {
        paragraph->textChanged(from - start, removed, added);
    } else {
        // An edit reaching over the paragraph's ends, or leaving it too short, drops the entry, as
        // does an edit to one remembered as not long: the next longParagraph call decides again.
        m_long.erase(found);
    }
}

void LazyDocumentLayout::drawLong(QPainter* p, LongParagraph& paragraph, QPointF offset,
                                  const PaintContext& context) const
{
    const QTextBlock& block = paragraph.block();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(0, 0, 1e7, 1e7);
    const QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const auto [left, right] = margins(block);
        const QRectF box(contentLeft() + left, offset.y() + paragraph.top(),
                         std::max(0.0, m_width - left - right), paragraph.height());
        p->fillRect(box.intersected(clip), format.background());
    }
    const QList<QTextLayout::FormatRange> selections = selectionsIn(block, context);
    const int start = block.position();
    const int length = block.length();
    p->setPen(context.palette.color(QPalette::Text));
    const int caret = context.cursorPosition;
    // The length counts the paragraph separator, so a caret after the last character is still
    // inside.
    const int at = caret >= start && caret < start + length ? caret - start : -1;
    paragraph.draw(p, offset, selections, at, cursorWidth(), clip);
}

QRectF LazyDocumentLayout::caretRect(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || document()->pageSize().isNull())
        return {};
    checkWidth();
    const int item = itemOf(block);
    ensureItem(item);
    if (LongParagraph* paragraph = longParagraph(block)) {
        const double before = paragraph->height();
        const QRectF r = paragraph->caretRect(position - block.position(), cursorWidth());
        // Finding the caret may have measured a piece for the first time. Nothing shown is taken
        // to move for it, hence the 0.
        settleLong(std::size_t(item), *paragraph, before, 0);
        return r.translated(0, topOffset() + m_index.offsetOf(std::size_t(item)));
    }
    // As Qt's view finds it.
    const QRectF box = blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid())
        return QRectF(box.topLeft(), QSizeF(cursorWidth(), 10));
    return QRectF(box.left() + line.cursorToX(position - block.position()), box.top() + line.y(),
                  cursorWidth(), line.height());
}

bool LazyDocumentLayout::inLongParagraph(int position) const
{
    return longParagraph(document()->findBlock(position)) != nullptr;
}

// Gives an empty range at the position for a paragraph that is not shown in pieces. Otherwise the
// paragraph's positions are turned into the document's: {120, 180} in a paragraph at 5000 comes
// back as {5120, 5180}.
std::pair<int, int> LazyDocumentLayout::lineAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    LongParagraph* paragraph = longParagraph(block);
    if (!paragraph)
        return {position, position};
    checkWidth();
    ensureItem(block.blockNumber());
    const double before = paragraph->height();
    const auto [start, end] = paragraph->lineAt(position - block.position());
    settleLong(std::size_t(block.blockNumber()), *paragraph, before, 0);
    return {block.position() + start, block.position() + end};
}
