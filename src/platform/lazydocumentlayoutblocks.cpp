#include "lazydocumentlayout.h"
#include "longparagraph.h"
#include "paging/paragraphsbesidetables.h"

#include <QMetaObject>
#include <QPaintDevice>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>

std::pair<double, double> LazyDocumentLayout::margins(const QTextBlock& block) const
{
    const QTextBlockFormat format = block.blockFormat();
    double indent = format.indent();
    if (QTextList* list = block.textList())
        indent += list->format().indent();
    indent *= document()->indentWidth() * deviceScale();
    const bool rtl = block.textDirection() == Qt::RightToLeft;
    // A negative left margin hangs into the room the document gives it; on the right there
    // is none, and a line past the view's edge could not be read or scrolled to.
    return {format.leftMargin() + (rtl ? 0 : indent),
            std::max(0.0, format.rightMargin() + (rtl ? indent : 0))};
}

// Lays the block out with its top-left at (x, y) relative to its item and gives the height
// it takes, spacing before it included.
double LazyDocumentLayout::layoutBlock(const QTextBlock& block, double x, double y, double width,
                                       QTextLayout* into, bool firstLine) const
{
    QTextLayout* tl = into ? into : block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const double scale = deviceScale();
    const Qt::LayoutDirection dir = block.textDirection();
    const auto [left, right] = margins(block);

    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(dir);
    option.setTabs(format.tabPositions());
    Qt::Alignment align = option.alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        align = format.alignment();
    if (dir == Qt::RightToLeft && !(align & Qt::AlignAbsolute)) {
        if (align & Qt::AlignLeft)
            align = (align & ~Qt::AlignLeft) | Qt::AlignRight;
        else if (align & Qt::AlignRight)
            align = (align & ~Qt::AlignRight) | Qt::AlignLeft;
    }
    option.setAlignment(align);
    if (format.nonBreakableLines() || document()->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    tl->setTextOption(option);
    tl->setPosition(QPointF(x, y));
    // A piece has its formats already, the fonts among them; while the input method composes,
    // the formats are its own.
    if (!into && tl->preeditAreaText().isEmpty()) {
        const QList<QTextLayout::FormatRange> fonts = m_fonts.overrides(block, 0, block.length());
        // Qt takes formats set on a paragraph's own layout for a change to the document,
        // reported with the next edit: the next key press laid out again all that was
        // shown since the last one.
        if (fonts != tl->formats())
            tl->setFormats(fonts);
    }

    double lineY = 0, bottom = 0;
    tl->beginLayout();
    for (bool first = firstLine;; first = false) {
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        double l = left, r = width - right;
        const double textIndent = first ? format.textIndent() : 0;
        if (dir == Qt::LeftToRight)
            l += textIndent;
        else
            r = std::min(width, r - textIndent);
        line.setLineWidth(std::max(0.0, r - l));
        const double raw = std::ceil(line.ascent() + line.descent() + line.leading());
        const double height = qtFixed(format.lineHeight(raw, scale));
        const double lineBottom = qtFixed(format.lineHeight(line.height(), scale));
        double adjust = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjust = qtFixed(line.ascent() + std::max(line.leading(), 0.0)) -
                     std::trunc(height * 64 * 4 / 5) / 64;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjust = qtFixed(line.height()) - height;
        line.setPosition(QPointF(l, lineY - adjust));
        bottom = lineY + lineBottom;
        lineY += height;
    }
    tl->endLayout();
    ++m_laidOutCount;
    return std::max(lineY, bottom);
}

// Only a block Qt keeps beside a table where the file has none: the file's own empty
// paragraph there takes its room, as on the printed page.
bool LazyDocumentLayout::hiddenBeforeTable(const QTextBlock& block) const
{
    const QTextBlockFormat f = block.blockFormat();
    if (block.length() != 1 || !isQtsOwnBlock(block) ||
        f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ||
        f.hasProperty(QTextFormat::BackgroundBrush) || itemOf(block) != block.blockNumber())
        return false;
    const QTextBlock next = block.next();
    QTextTable* t = next.isValid() ? tableAt(next.blockNumber()) : nullptr;
    return t && t->firstPosition() == block.position() + 1;
}

QTextTable* LazyDocumentLayout::hiddenAfterTable(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (block.length() != 1 || !isQtsOwnBlock(block) || !previous.isValid() ||
        itemOf(block) != block.blockNumber())
        return nullptr;
    QTextTable* t = topLevelTableOf(document(), previous.position());
    return t && t->lastPosition() == block.position() - 1 ? t : nullptr;
}

const TableCopy* LazyDocumentLayout::tableCopy(int item) const
{
    QTextTable* t = tableAt(item);
    if (!t)
        return nullptr;
    ensureItem(item);
    const auto found = m_tables.find(t);
    return found != m_tables.end() && found->second->isValid() ? found->second.get() : nullptr;
}

void LazyDocumentLayout::ensureItem(int item, bool paintBelow) const
{
    if (item < 0 || std::size_t(item) >= m_index.size())
        return;
    const std::uint8_t tag = m_index.tag(std::size_t(item));
    if (tag & kLaidOut)
        return;
    m_index.setTag(std::size_t(item), kLaidOut);
    const QTextBlock b = document()->findBlockByNumber(item);
    // A paragraph inside a table is laid out with its table.
    if (itemOf(b) != item)
        return;
    double h = 0;
    if (QTextTable* t = tableAt(item)) {
        // The copy's cursor on the source asks for the paragraphs beside the table, as a
        // cursor does where it stands: laid out now, the pieces of a long table above would
        // each be copied in turn.
        std::unique_ptr<TableCopy> copy;
        {
            const QScopedValueRollback copying(m_copyingTable, true);
            copy = std::make_unique<TableCopy>(*document(), t, paintDevice(),
                                               m_index.offsetOf(std::size_t(item)), m_fonts);
        }
        if (copy->isValid()) {
            m_laidOutCount += copy->placeSourceBlocks(*document());
            h = copy->height();
        }
        m_tables[t] = std::move(copy);
    } else if (QTextTable* before = hiddenAfterTable(b)) {
        // At the table's bottom right, taking no room.
        layoutBlock(b, contentLeft(), 0, m_width);
        const int tableItem = itemOf(document()->findBlock(before->firstPosition()));
        if (const TableCopy* copy = tableCopy(tableItem))
            b.layout()->setPosition(QPointF(copy->afterX(), -b.layout()->boundingRect().height()));
    } else if (LongParagraph* paragraph = longParagraph(b)) {
        paragraph->setTop(spacingBefore(b));
        h = paragraph->top() + paragraph->height();
    } else {
        const double spacing = spacingBefore(b);
        h = spacing + layoutBlock(b, contentLeft(), spacing, m_width) + spacingBeforeTable(b);
        if (hiddenBeforeTable(b)) {
            // It takes only its margins; the table covers the rest.
            const QTextBlock previous = b.previous();
            const bool flows = previous.isValid() && itemOf(previous) == previous.blockNumber();
            h = std::max(flows ? previous.blockFormat().bottomMargin() : 0.0,
                         b.blockFormat().topMargin());
        }
    }
    if ((tag & kEstimated) && std::size_t(item) < m_anchor)
        m_shift += h - m_index.height(std::size_t(item));
    if (h != m_index.height(std::size_t(item))) {
        m_index.setHeight(std::size_t(item), h);
        // What lies below moved.
        const double top = topOffset() + m_index.offsetOf(std::size_t(item));
        if (paintBelow)
            emit const_cast<LazyDocumentLayout*>(this)->update(QRectF(0, top, 1e7, 1e7));
        emitSizeLater();
    }
}

void LazyDocumentLayout::ensureRange(double top, double bottom) const
{
    checkWidth();
    const double origin = topOffset();
    std::size_t i = m_index.itemAt(top - origin);
    for (; i < m_index.size(); ++i) {
        if (m_index.offsetOf(i) + origin > bottom)
            break;
        ensureItem(int(i));
        ensurePieces(i, top, bottom);
    }
}

void LazyDocumentLayout::emitSizeLater() const
{
    if (m_sizePending)
        return;
    m_sizePending = true;
    auto* self = const_cast<LazyDocumentLayout*>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_sizePending = false;
            emit self->documentSizeChanged(self->documentSize());
        },
        Qt::QueuedConnection);
}
