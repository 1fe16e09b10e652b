#include "lazydocumentlayout.h"

#include "pictureobjecthandler.h"

#include <QImage>
#include <QMetaObject>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextObjectInterface>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Qt's lengths in formats are at 96 dpi; a device at another resolution scales them.
constexpr double kQtDpi = 96;
// How many paragraphs below the top of a paint the one already shown is looked for.
constexpr int kAnchorSearch = 256;

QTextTable* topLevelTableOf(const QTextDocument* doc, int position)
{
    QTextFrame* frame = doc->rootFrame();
    QTextTable* found = nullptr;
    for (QTextFrame* f = doc->frameAt(position); f && f != frame; f = f->parentFrame())
        if (auto* t = qobject_cast<QTextTable*>(f))
            if (f->parentFrame() == frame)
                found = t;
    return found;
}

// The first line's box of a block.
QRectF firstLineRect(const QTextLayout* layout)
{
    if (layout->lineCount() == 0)
        return {};
    return layout->lineAt(0).rect().translated(layout->position());
}

} // namespace

LazyDocumentLayout::LazyDocumentLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
    registerHandler(QTextFormat::ImageObject, new PictureObjectHandler(this));
    rebuild();
}

// --- geometry of the root frame -----------------------------------------------------------

double LazyDocumentLayout::contentLeft() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    return f.leftMargin() + f.border() + f.padding();
}

double LazyDocumentLayout::topOffset() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    return f.topMargin() + f.border() + f.padding();
}

double LazyDocumentLayout::contentWidth() const
{
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const double page = document()->pageSize().width();
    const double margins = f.leftMargin() + f.rightMargin() + 2 * (f.border() + f.padding());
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

double LazyDocumentLayout::estimate(const QTextBlock& block) const
{
    if (itemOf(block) != block.blockNumber())
        return 0;
    if (QTextTable* t = tableAt(block.blockNumber()))
        return m_averageLine * 1.4 * t->rows();
    const double width = std::max(1.0, m_width > 0 ? m_width : 600.0);
    const double lines = std::max(1.0, std::ceil(block.length() * m_averageChar / width));
    return lines * m_averageLine + spacingBefore(block);
}

double LazyDocumentLayout::spacingBefore(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || !block.isValid())
        return 0;
    if (topLevelTableOf(document(), previous.position()) !=
            topLevelTableOf(document(), block.position()) ||
        itemOf(block) != block.blockNumber())
        return 0;
    double margin =
        std::max(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    if (margin > 0 && paintDevice())
        margin *= paintDevice()->logicalDpiY() / kQtDpi;
    return margin;
}

int LazyDocumentLayout::itemOf(const QTextBlock& block) const
{
    if (QTextTable* t = topLevelTableOf(document(), block.position()))
        return document()->findBlock(t->firstPosition()).blockNumber();
    return block.blockNumber();
}

QTextTable* LazyDocumentLayout::tableAt(int item) const
{
    const QTextBlock b = document()->findBlockByNumber(item);
    QTextTable* t = topLevelTableOf(document(), b.position());
    return t && document()->findBlock(t->firstPosition()) == b ? t : nullptr;
}

void LazyDocumentLayout::rebuild()
{
    const QFontMetricsF fm(document()->defaultFont());
    m_averageLine = std::ceil(fm.ascent() + fm.descent() + fm.leading());
    m_averageChar = fm.averageCharWidth();
    m_width = contentWidth();
    estimateAll();
}

void LazyDocumentLayout::estimateAll() const
{
    m_tables.clear();
    const int n = document()->blockCount();
    // Estimates look up their neighbours' items: the index holds every paragraph first.
    m_index.assign(std::vector<double>(std::size_t(n), 0.0), kEstimated);
    std::vector<double> heights(std::size_t(n), 0.0);
    if (document()->rootFrame()->childFrames().isEmpty()) {
        // No tables: each paragraph is an item of its own, and looking that up for each of a
        // million paragraphs held the window up for seconds.
        const double width = std::max(1.0, m_width > 0 ? m_width : 600.0);
        const double scale = paintDevice() ? paintDevice()->logicalDpiY() / kQtDpi : 1.0;
        double previousBottom = -1;
        std::size_t i = 0;
        for (QTextBlock b = document()->begin(); b.isValid() && i < heights.size();
             b = b.next(), ++i) {
            const QTextBlockFormat format = b.blockFormat();
            double margin = 0;
            if (previousBottom >= 0) {
                margin = std::max(format.topMargin(), previousBottom);
                if (margin > 0 && paintDevice())
                    margin *= scale;
            }
            const double lines = std::max(1.0, std::ceil(b.length() * m_averageChar / width));
            heights[i] = lines * m_averageLine + margin;
            previousBottom = format.bottomMargin();
        }
    } else {
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            heights[std::size_t(b.blockNumber())] = estimate(b);
    }
    m_index.assign(std::move(heights), kEstimated);
}

// --- laying out ----------------------------------------------------------------------------

// Lays the block out with its top-left at (x, y) relative to its item and gives the height
// it takes, spacing before it included.
double LazyDocumentLayout::layoutBlock(const QTextBlock& block, double x, double y,
                                       double width) const
{
    QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const double scale = paintDevice() ? paintDevice()->logicalDpiY() / kQtDpi : 1.0;
    double indent = format.indent();
    if (QTextList* list = block.textList())
        indent += list->format().indent();
    indent *= document()->indentWidth() * scale;
    const Qt::LayoutDirection dir = block.textDirection();
    const double left = format.leftMargin() + (dir == Qt::RightToLeft ? 0 : indent);
    const double right = format.rightMargin() + (dir == Qt::RightToLeft ? indent : 0);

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

    double lineY = 0, bottom = 0;
    tl->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = tl->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        double l = left, r = width - right;
        const double textIndent = first ? format.textIndent() : 0;
        if (dir == Qt::LeftToRight)
            l += textIndent;
        else
            r -= textIndent;
        line.setLineWidth(std::max(0.0, r - l));
        const double raw = std::ceil(line.ascent() + line.descent() + line.leading());
        const double height = format.lineHeight(raw, scale);
        const double lineBottom = format.lineHeight(line.height(), scale);
        double adjust = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjust = line.ascent() + std::max(line.leading(), 0.0) - height * 4 / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjust = line.height() - height;
        line.setPosition(QPointF(l, lineY - adjust));
        bottom = lineY + lineBottom;
        lineY += height;
    }
    tl->endLayout();
    ++m_laidOutCount;
    return std::max(lineY, bottom);
}

bool LazyDocumentLayout::hiddenBeforeTable(const QTextBlock& block) const
{
    const QTextBlockFormat f = block.blockFormat();
    if (block.length() != 1 || f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) ||
        f.hasProperty(QTextFormat::BackgroundBrush) || itemOf(block) != block.blockNumber())
        return false;
    const QTextBlock next = block.next();
    QTextTable* t = next.isValid() ? tableAt(next.blockNumber()) : nullptr;
    return t && t->firstPosition() == block.position() + 1;
}

QTextTable* LazyDocumentLayout::hiddenAfterTable(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (block.length() != 1 || !previous.isValid() || itemOf(block) != block.blockNumber())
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

void LazyDocumentLayout::ensureItem(int item) const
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
        auto copy = std::make_unique<TableCopy>(*document(), t, paintDevice(),
                                                topOffset() + m_index.offsetOf(std::size_t(item)));
        if (copy->isValid()) {
            copy->placeSourceBlocks(*document());
            h = copy->height();
        }
        m_tables[t] = std::move(copy);
    } else if (QTextTable* before = hiddenAfterTable(b)) {
        // At the table's bottom right, taking no room.
        layoutBlock(b, contentLeft(), 0, m_width);
        const int tableItem = itemOf(document()->findBlock(before->firstPosition()));
        if (const TableCopy* copy = tableCopy(tableItem))
            b.layout()->setPosition(QPointF(copy->afterX(), -b.layout()->boundingRect().height()));
    } else {
        const double spacing = spacingBefore(b);
        h = spacing + layoutBlock(b, contentLeft(), spacing, m_width);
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

// --- what the view asks --------------------------------------------------------------------

QSizeF LazyDocumentLayout::documentSize() const
{
    // As Qt's own layout: a document without a page (a hidden view's) is not laid out.
    if (document()->pageSize().isNull())
        return {};
    checkWidth();
    const QTextFrameFormat f = document()->rootFrame()->frameFormat();
    const double page = document()->pageSize().width();
    return {page < 0 ? m_width : page,
            topOffset() + m_index.total() + f.bottomMargin() + f.border() + f.padding()};
}

QRectF LazyDocumentLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || document()->pageSize().isNull())
        return {};
    checkWidth();
    const int item = itemOf(block);
    ensureItem(item);
    const QTextLayout* tl = block.layout();
    const double itemTop = topOffset() + m_index.offsetOf(std::size_t(item));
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

// --- drawing -------------------------------------------------------------------------------

void LazyDocumentLayout::drawListMarker(QPainter* p, const QTextBlock& block, QPointF offset) const
{
    QTextList* list = block.textList();
    const QTextLayout* tl = block.layout();
    if (!list || tl->lineCount() == 0)
        return;
    QFont font = QTextCursor(block).charFormat().font();
    if (paintDevice())
        font = QFont(font, paintDevice());
    const QFontMetricsF fm(font);
    const QRectF line = firstLineRect(tl).translated(offset);
    const QTextLine first = tl->lineAt(0);
    const double textLeft = line.left() + first.cursorToX(0) - first.x();
    const int style = list->format().style();
    p->save();
    p->setFont(font);
    p->setPen(QTextCursor(block).charFormat().foreground().style() != Qt::NoBrush
                  ? QTextCursor(block).charFormat().foreground().color()
                  : p->pen().color());
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
        style == QTextListFormat::ListSquare) {
        const double size = std::floor(fm.height() / 3);
        const QRectF r(textLeft - size - fm.horizontalAdvance(QLatin1Char(' ')),
                       line.top() + first.ascent() - fm.height() / 2 - size / 4, size, size);
        p->setRenderHint(QPainter::Antialiasing);
        if (style == QTextListFormat::ListSquare) {
            p->fillRect(r, p->pen().color());
        } else if (style == QTextListFormat::ListCircle) {
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(r);
        } else {
            p->setBrush(p->pen().color());
            p->drawEllipse(r);
        }
    } else {
        const QString text = list->itemText(block);
        const double w = fm.horizontalAdvance(text + QLatin1Char(' '));
        p->drawText(QPointF(textLeft - w, line.top() + first.ascent()), text);
    }
    p->restore();
}

void LazyDocumentLayout::drawBlock(QPainter* p, const QTextBlock& block, QPointF offset,
                                   const PaintContext& context) const
{
    const QTextLayout* tl = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const QRectF box(offset + tl->position(), tl->boundingRect().size());
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        QRectF fill = box;
        fill.setWidth(std::max(box.width(), m_width - tl->position().x() + contentLeft()));
        p->fillRect(fill, format.background());
    }
    QList<QTextLayout::FormatRange> selections;
    const int start = block.position();
    const int length = block.length();
    for (const Selection& s : context.selections) {
        const int from = s.cursor.selectionStart() - start;
        const int to = s.cursor.selectionEnd() - start;
        if (from < length && to > 0) {
            QTextLayout::FormatRange range;
            range.start = from;
            range.length = to - from;
            range.format = s.format;
            selections.append(range);
        }
    }
    drawListMarker(p, block, offset);
    p->setPen(context.palette.color(QPalette::Text));
    tl->draw(p, offset, selections, context.clip.isValid() ? context.clip : QRectF());
    const int caret = context.cursorPosition;
    if (caret >= start && caret < start + length)
        tl->drawCursor(p, offset, caret - start, cursorWidth());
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

// --- edits ---------------------------------------------------------------------------------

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

void LazyDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    const int count = document()->blockCount();
    const QTextBlock firstChanged = document()->findBlock(from);
    double bottom = 1e7;
    if (std::size_t(count) == m_index.size()) {
        // The same paragraphs: those touched, and the one after (its spacing may follow).
        // Their heights stay until they are laid out again, so nothing below moves before.
        int last = 0;
        for (QTextBlock b = firstChanged; b.isValid(); b = b.next()) {
            last = invalidate(b);
            if (b.position() > from + charsAdded)
                break;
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
        if (first > last || before < 0) {
            estimateAll();
        } else {
            m_index.erase(std::size_t(first), std::size_t(before));
            m_index.insert(std::size_t(first), std::size_t(now), 0);
            for (int i = first; i <= std::min(last + 1, count - 1); ++i) {
                const QTextBlock b = document()->findBlockByNumber(i);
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
