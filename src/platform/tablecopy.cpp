/*
 * Lays out one table in a small document of its own and carries the result back to the source
 * document's blocks. The constructor copies the table, sets its row heights and measures it;
 * placeSourceBlocks then gives the source's layouts the same lines, with y counted from the
 * table's top. After typing in a cell, follow repeats the edit in the copy and updates just the
 * source blocks whose lines or places changed. draw and hitTest work on the copy and translate
 * both coordinates and text positions between the two documents.
 */
#include "tablecopy.h"

#include "paging/blockdecorations.h"
#include "paging/drawnfonts.h"
#include "paging/rowheights.h"
#include "pictureobjecthandler.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace {

// Below this, where a table starts no longer changes how Qt lays out its first row.
constexpr double kFarFromTheTop = 200;

} // namespace

// m_valid is set at the very end, so a copy that fails the checks on the way stays invalid, with
// no measurements or decorations.
TableCopy::TableCopy(QTextDocument& source, QTextTable* table, QPaintDevice* device, double below,
                     DrawnFonts& fonts)
    : m_table(table), m_copy(std::make_unique<QTextDocument>())
{
    m_copy->setUndoRedoEnabled(false);
    m_copy->setDefaultFont(source.defaultFont());
    m_copy->setDefaultTextOption(source.defaultTextOption());
    m_copy->setIndentWidth(source.indentWidth());
    m_copy->setUseDesignMetrics(source.useDesignMetrics());
    m_copy->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    m_copy->documentLayout()->setPaintDevice(device);
    m_copy->documentLayout()->registerHandler(QTextFormat::ImageObject,
                                              new PictureObjectHandler(m_copy.get()));

    const int first = table->firstPosition(), last = table->lastPosition();
    QTextCursor from(&source);
    // The selection takes in the characters that open and close the table, one on either side of
    // its contents, so the fragment carries the table itself and not just its text.
    from.setPosition(first - 1);
    from.setPosition(last + 1, QTextCursor::KeepAnchor);
    QTextCursor into(m_copy.get());
    into.insertFragment(QTextDocumentFragment(from));

    const QList<QTextFrame*> frames = m_copy->rootFrame()->childFrames();
    // Text positions are mapped between source and copy, which needs exactly one top-level table
    // with contents of the same length. Nested tables do not count here, being children of the
    // table's frame.
    m_copied = frames.size() == 1 ? qobject_cast<QTextTable*>(frames.first()) : nullptr;
    if (!m_copied || m_copied->lastPosition() - m_copied->firstPosition() != last - first)
        return;
    m_copyFirst = m_copied->firstPosition();
    hideQtListMarkers(*m_copy);
    fonts.applyTo(*m_copy);

    // Images are looked up by name in the document that draws them, so the copy needs each one
    // under the name its format holds.
    for (QTextBlock b = m_copy->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            m_copy->addResource(QTextDocument::ImageResource, name,
                                source.resource(QTextDocument::ImageResource, name));
        }

    // The empty paragraph before the table takes only its top margin: it moves the table
    // down to where it starts in the source.
    QTextBlockFormat before;
    // A table 350 down gets a margin of 200, and a negative distance gets 0.
    before.setTopMargin(std::clamp(below, 0.0, kFarFromTheTop));
    QTextCursor(m_copy.get()).setBlockFormat(before);

    // The source's page width gives the columns the same room, and a height of -1 leaves the copy
    // without page breaks. Row heights change the layout, so they must be applied before it is
    // measured.
    m_copy->setPageSize(QSizeF(source.pageSize().width(), -1));
    applyRowHeights(*m_copy);
    measure();
    m_decorations = std::make_unique<BlockDecorations>(*m_copy);
    m_valid = true;
}

TableCopy::~TableCopy() = default;

void TableCopy::measure()
{
    m_height = m_copy->documentLayout()->frameBoundingRect(m_copied).height();
    // Qt hides the empty paragraph after a table at the table's bottom right: that gives
    // where the table itself starts.
    const QTextLayout* after = m_copy->lastBlock().layout();
    // The hidden paragraph's bottom is the table's bottom: at y 500 with a height of 16 and a
    // table 300 high, the table starts at 216.
    m_top = after->position().y() + after->boundingRect().height() - m_height;
    m_afterX = after->position().x();
}

// Rebuilds the copy's lines in another layout of the same text, using their widths and positions
// instead of working out the cell's geometry again. Both blocks must hold the same text for the
// lines to break alike.
void TableCopy::place(const QTextBlock& copied, QTextLayout& to, QPointF at) const
{
    const QTextLayout* from = copied.layout();
    to.setTextOption(from->textOption());
    to.beginLayout();
    for (int i = 0; i < from->lineCount(); ++i) {
        const QTextLine a = from->lineAt(i);
        QTextLine b = to.createLine();
        // The target has no text left for another line.
        if (!b.isValid())
            break;
        b.setLeadingIncluded(true);
        b.setLineWidth(a.width());
        b.setPosition(a.position());
    }
    to.endLayout();
    to.setPosition(at);
}

int TableCopy::placeSourceBlocks(const QTextDocument& source) const
{
    const QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    const int copyLast = toCopy(sourceLast());
    QTextBlock to = source.findBlock(sourceFirst());
    int placed = 0;
    // Both documents are walked in step, which relies on the table having the same blocks in the
    // same order in each.
    for (QTextBlock c = m_copy->findBlock(m_copyFirst); c.isValid() && c.position() <= copyLast;
         c = c.next(), to = to.next()) {
        const QRectF r = layout->blockBoundingRect(c);
        place(c, *to.layout(), QPointF(r.left(), r.top() - m_top));
        ++placed;
    }
    return placed;
}

std::vector<TableCopy::Placement> TableCopy::placements() const
{
    const QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    const int copyLast = m_copied->lastPosition();
    std::vector<Placement> all;
    for (QTextBlock c = m_copy->findBlock(m_copyFirst); c.isValid() && c.position() <= copyLast;
         c = c.next()) {
        const QRectF r = layout->blockBoundingRect(c);
        // The line boxes are relative to their block, so a block that merely moved still compares
        // equal line by line.
        all.push_back({QPointF(r.left(), r.top() - m_top), lineBoxes(*c.layout(), QPointF())});
    }
    return all;
}

namespace {

// Characters that open or close paragraphs, frames or objects: an edit holding one is more
// than typing in a paragraph.
bool onlyText(const QString& text)
{
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter ||
               c == u'\n' || c == u'\r' || c == QChar(0xfdd0) || c == QChar(0xfdd1);
    });
}

QRectF boxOf(const std::vector<LineBox>& lines, QPointF at)
{
    QRectF box;
    for (const LineBox& line : lines)
        box |= line.rect;
    return box.translated(at);
}

std::vector<LineBox> movedBy(std::vector<LineBox> lines, QPointF at)
{
    for (LineBox& line : lines)
        line.rect.translate(at);
    return lines;
}

} // namespace

// Expects the source to hold the edit already and the copy to hold the text from before it. A null
// result means the edit could not be followed; the later checks come after the copy has been
// changed, so it may then no longer match the source.
std::optional<TableCopy::Followed> TableCopy::follow(const QTextDocument& source, int from,
                                                     int removed, int added)
{
    if (!isValid() || from < sourceFirst())
        return std::nullopt;
    const QTextBlock block = source.findBlock(from);
    // A change reported up to the paragraph's end takes in its separator, before and after
    // alike; its format must then be as it was.
    const int textEnd = block.position() + block.length() - 1;
    // For a block at 100 with four characters, textEnd is 104. A change from 102 with 3 added
    // reaches 105, one past the separator's start, and is cut to 2 added; one reaching further is
    // refused.
    const bool toTheEnd = from + added > textEnd;
    if (toTheEnd) {
        if (from + added != textEnd + 1 || removed < 1)
            return std::nullopt;
        --added;
        --removed;
    }
    const int at = from - block.position();
    if (from + added > sourceLast() || !onlyText(block.text().mid(at, added)))
        return std::nullopt;
    // Undoing the edit's arithmetic must give the copy's old length: a block now 12 long after 3
    // added and 1 removed has to be 10 long here. The last test keeps the removal off the
    // paragraph's separator.
    const QTextBlock edited = m_copy->findBlock(toCopy(block.position()));
    if (edited.position() != toCopy(block.position()) ||
        edited.length() != block.length() - added + removed || at + removed >= edited.length())
        return std::nullopt;
    if (toTheEnd &&
        (edited.blockFormat() != block.blockFormat() || edited.charFormat() != block.charFormat()))
        return std::nullopt;

    // Taken before the edit, as the comparison below needs the old lines and places.
    const std::vector<Placement> before = placements();
    QTextCursor c(m_copy.get());
    // The edit block joins removal and insertion into one change, so the copy is laid out for the
    // finished text.
    c.beginEditBlock();
    c.setPosition(edited.position() + at);
    c.setPosition(edited.position() + at + removed, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // Each fragment adds its overlap with the inserted range in its own format. For 102 to 107
        // across fragments 100 to 104 and 104 to 110, that is 102 to 104, then 104 to 107.
        const int a = std::max(from, f.position());
        const int b = std::min(from + added, f.position() + f.length());
        if (a < b)
            c.insertText(f.text().mid(a - f.position(), b - a), f.charFormat());
    }
    c.endEditBlock();
    if (edited.text() != block.text())
        return std::nullopt;
    // Row heights come first again, since the new text may have changed what its row needs.
    refreshRowHeights(*m_copy, edited.position() + at);
    const double heightBefore = m_height;
    measure();
    if (!m_decorations->isEmpty())
        m_decorations = std::make_unique<BlockDecorations>(*m_copy);
    const std::vector<Placement> after = placements();
    if (after.size() != before.size())
        return std::nullopt;

    Followed followed;
    bool othersChanged = false;
    // The block's index within the table, to match the order of the placements.
    const int editedIndex = edited.blockNumber() - m_copy->findBlock(m_copyFirst).blockNumber();
    QTextBlock to = source.findBlock(sourceFirst());
    QTextBlock copied = m_copy->findBlock(m_copyFirst);
    for (std::size_t i = 0; i < after.size(); ++i, to = to.next(), copied = copied.next()) {
        const Placement& was = before[i];
        const Placement& is = after[i];
        if (int(i) == editedIndex) {
            followed.changed |= changedLines(movedBy(was.lines, was.at), movedBy(is.lines, is.at),
                                             at, removed, added);
        } else if (was.lines == is.lines) {
            // A block with unchanged lines needs at most a new position, which is cheaper than
            // laying it out and is not counted in laidOut.
            if (was.at == is.at)
                continue;
            to.layout()->setPosition(is.at);
            followed.changed |= boxOf(was.lines, was.at) | boxOf(is.lines, is.at);
            continue;
        } else {
            othersChanged = true;
        }
        place(copied, *to.layout(), is.at);
        ++followed.laidOut;
    }
    // The lower of the two bottoms, so a table that shrinks from 300 to 286 still has the strip it
    // left repainted.
    const double bottom = std::max(heightBefore, m_height);
    // Other cells' lines changed with the columns' widths, and their borders with them.
    if (othersChanged)
        followed.changed = QRectF(0, 0, 1e7, bottom);
    // The rows below the change moved within the table, with their borders and shading.
    else if (m_height != heightBefore && !followed.changed.isEmpty())
        followed.changed.setBottom(bottom);
    return followed;
}

void TableCopy::draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
                     double tableTop, int cursorWidth) const
{
    // The shift from the copy's coordinates to the painter's: a table at 216 in the copy drawn at
    // 1000 moves by 784. The clip goes the opposite way, as the copy's layout and the decorations
    // read it in the copy's coordinates.
    const double dy = tableTop - m_top;
    const int sourceFirst = this->sourceFirst(), sourceLast = this->sourceLast();
    const int copyLast = toCopy(sourceLast);
    QAbstractTextDocumentLayout::PaintContext c;
    c.palette = context.palette;
    if (context.clip.isValid())
        c.clip = context.clip.translated(0, -dy);
    // A cursor outside the table leaves the context's default of -1, so none is drawn.
    if (context.cursorPosition >= sourceFirst && context.cursorPosition <= sourceLast)
        c.cursorPosition = toCopy(context.cursorPosition);
    // A selection running past the table ends on the paragraphs around it in the copy.
    const auto clamp = [&](int position) {
        return std::clamp(toCopy(position), m_copyFirst - 1, copyLast + 1);
    };
    for (const QAbstractTextDocumentLayout::Selection& s : context.selections) {
        QTextCursor cc(m_copy.get());
        cc.setPosition(clamp(s.cursor.anchor()));
        cc.setPosition(clamp(s.cursor.position()), QTextCursor::KeepAnchor);
        // A selection wholly before or after the table has both ends clamped to one position and
        // drops out here.
        if (cc.hasSelection())
            c.selections.append({cc, s.format});
    }
    QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    layout->setProperty("cursorWidth", cursorWidth);
    painter->save();
    painter->translate(0, dy);
    layout->draw(painter, c);
    if (m_decorations)
        m_decorations->paint(*painter, c.clip.isValid() ? c.clip : QRectF(0, 0, 1e9, 1e9),
                             c.palette.color(QPalette::Text));
    painter->restore();
}

int TableCopy::hitTest(QPointF point, double tableTop, Qt::HitTestAccuracy accuracy) const
{
    const int at =
        m_copy->documentLayout()->hitTest(point - QPointF(0, tableTop - m_top), accuracy);
    if (at < 0)
        return -1;
    // Hits on the paragraphs around the table are moved to its nearest position, so the result
    // lies within the source's table.
    return fromCopy(std::clamp(at, m_copyFirst, toCopy(sourceLast())));
}
