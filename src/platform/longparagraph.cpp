/*
 * Cuts a long paragraph's text into pieces, each getting a QTextLayout of its own when it is
 * shown, hit or asked about. Pieces begin with guessed heights; laidOut puts the measured one in
 * its place, and the tops after it are summed again. Positions count from the paragraph's start,
 * and y from its item's top, with m_top above the first piece. ensureRange and draw end by
 * dropping the layouts used longest ago, and textChanged replaces the pieces an edit touches.
 */
#include "longparagraph.h"

#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace {

// A piece may end this much before its length to end after a space.
constexpr int kSpaceSearch = LongParagraph::kPieceLength / 4;

// Whether a piece ending between the two would split a character.
bool splitsCharacter(QChar before, QChar after)
{
    if (after.isLowSurrogate() && before.isHighSurrogate())
        return true;
    const QChar::Category cat = after.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

} // namespace

// Objects in the text, such as images, keep a paragraph out however long it is. Testing the length
// first spares short ones the walk over their fragments.
bool LongParagraph::isLong(const QTextBlock& block)
{
    if (block.length() < kMinLength)
        return false;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().objectType() != QTextFormat::NoObject)
            return false;
    return true;
}

LongParagraph::LongParagraph(const QTextBlock& block, QFont font, QPaintDevice* device,
                             LayOutLines lines, Estimate estimate, Overrides overrides)
    : m_block(block), m_font(std::move(font)), m_device(device), m_lines(std::move(lines)),
      m_estimate(std::move(estimate)), m_overrides(std::move(overrides))
{
    // The paragraph separator is not a piece's.
    m_pieces = breakUp(0, block.length() - 1);
}

LongParagraph::~LongParagraph() = default;

QString charactersOf(const QTextDocument& document, int from, int length)
{
    // Not through a cursor: placing one in the paragraph has Qt go over all of its text, in the
    // paragraph's own layout, to find the caret's line there.
    QString text(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        text[i] = document.characterAt(from + i);
    return text;
}

// The line found is not used: asking for it is what makes Qt analyse the text in the paragraph's
// own layout.
void analyseLongParagraphs(QTextDocument& document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        if (LongParagraph::isLong(b))
            b.layout()->lineForTextPosition(0);
}

QString LongParagraph::textOf(int from, int length) const
{
    return charactersOf(*m_block.document(), m_block.position() + from, length);
}

std::vector<int> LongParagraph::cutsOf(const QTextDocument& document, int from, int end)
{
    std::vector<int> cuts;
    const auto at = [&](int i) { return document.characterAt(i); };
    for (int start = from; end - start > kPieceLength + kPieceLength / 2;) {
        // After the last space before the length, looked for a character at a time: text
        // has one every few characters.
        const int longest = start + kPieceLength;
        int cut = longest;
        while (cut > longest - kSpaceSearch && !at(cut - 1).isSpace())
            --cut;
        // No space near enough: cut at the full length, stepping back from inside a character but
        // keeping at least one unit, so that the loop moves on.
        if (cut == longest - kSpaceSearch) {
            cut = longest;
            while (cut > start + 1 && splitsCharacter(at(cut - 1), at(cut)))
                --cut;
        }
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

// Turns the cuts into pieces counted from the paragraph's start. The end is added as the last
// bound, so a length of 0 still gives one empty piece; pieceAt needs at least one.
std::vector<LongParagraph::Piece> LongParagraph::breakUp(int from, int length) const
{
    const int offset = m_block.position();
    std::vector<int> bounds = cutsOf(*m_block.document(), offset + from, offset + from + length);
    bounds.push_back(offset + from + length);
    std::vector<Piece> pieces;
    int start = from;
    for (const int bound : bounds) {
        Piece p;
        p.start = start;
        p.length = bound - offset - start;
        p.height = m_estimate(p.length);
        pieces.push_back(std::move(p));
        start = bound - offset;
    }
    return pieces;
}

// Sums heights no further than asked. m_topsValid counts the entries still right, and the list has
// one more than there are pieces, for the total: heights 10, 20 and 30 give 0, 10, 30 and 60. A
// changed number of pieces starts the sums over.
double LongParagraph::pieceTop(std::size_t i) const
{
    if (m_tops.size() != m_pieces.size() + 1) {
        m_tops.resize(m_pieces.size() + 1);
        m_topsValid = 0;
    }
    if (m_topsValid == 0) {
        m_tops[0] = 0;
        m_topsValid = 1;
    }
    for (; m_topsValid <= i; ++m_topsValid)
        m_tops[m_topsValid] = m_tops[m_topsValid - 1] + m_pieces[m_topsValid - 1].height;
    return m_top + m_tops[i];
}

double LongParagraph::height() const
{
    return pieceTop(m_pieces.size()) - m_top;
}

// With tops 0, 10, 30 and 60, a y of 10 below m_top falls in piece 1, while -5 and 70 are clamped
// to the first and the last piece.
std::size_t LongParagraph::pieceAt(double y) const
{
    pieceTop(m_pieces.size());
    const double local = y - m_top;
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), local);
    const std::ptrdiff_t i = (it - m_tops.begin()) - 1;
    return std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(m_pieces.size()) - 1));
}

// A position where two pieces meet belongs to the second.
std::size_t LongParagraph::pieceOf(int position) const
{
    const auto it = std::upper_bound(m_pieces.begin(), m_pieces.end(), position,
                                     [](int p, const Piece& piece) { return p < piece.start; });
    return it == m_pieces.begin() ? 0 : std::size_t(it - m_pieces.begin()) - 1;
}

// Lays the piece out if it has no layout, and stamps it as just used. The reference holds until
// dropOldLayouts or textChanged takes the layout away, so dropping is left to the callers, once
// they are done with it.
QTextLayout& LongParagraph::laidOut(std::size_t i)
{
    Piece& p = m_pieces[i];
    p.used = ++m_clock;
    if (p.layout)
        return *p.layout;
    p.layout = std::make_unique<QTextLayout>(textOf(p.start, p.length), m_font, m_device);
    QList<QTextLayout::FormatRange> formats;
    const int blockStart = m_block.position();
    for (QTextBlock::iterator it = m_block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int from = f.position() - blockStart;
        const int to = from + f.length();
        if (to <= p.start)
            continue;
        if (from >= p.start + p.length)
            break;
        QTextLayout::FormatRange range;
        // For a piece at 1000 of 500 characters, a fragment from 900 to 1200 gives start 0 and
        // length 200.
        range.start = std::max(from, p.start) - p.start;
        range.length = std::min(to, p.start + p.length) - p.start - range.start;
        range.format = f.charFormat();
        formats.append(range);
    }
    formats += m_overrides(p.start, p.length);
    p.layout->setFormats(formats);
    const double h = m_lines(*p.layout, i == 0);
    if (h != p.height) {
        p.height = h;
        // The piece's own top stands; those after it have to be summed again.
        m_topsValid = std::min(m_topsValid, i + 1);
    }
    p.kind = Height::Measured;
    ++m_layouts;
    return *p.layout;
}

void LongParagraph::dropOldLayouts()
{
    if (m_layouts <= kKeptLayouts)
        return;
    std::vector<std::uint64_t> stamps;
    for (const Piece& p : m_pieces)
        if (p.layout)
            stamps.push_back(p.used);
    // Keep half: dropping is a pass over every piece.
    std::nth_element(stamps.begin(), stamps.begin() + std::ptrdiff_t(kKeptLayouts / 2),
                     stamps.end(), std::greater<>());
    // No two stamps are the same: were kKeptLayouts 2, stamps 9, 4 and 7 would give 7 here, and
    // the piece with 4 would lose its layout. The index exists because m_layouts counts the pieces
    // that have one.
    const std::uint64_t oldestKept = stamps[kKeptLayouts / 2];
    for (Piece& p : m_pieces)
        if (p.layout && p.used < oldestKept) {
            // The measured height stays with the piece, so nothing moves.
            p.layout.reset();
            --m_layouts;
        }
}

// Lays out the pieces between top and bottom and returns how far that moved the first one that was
// not a mere guess: where two above it guessed at 100 each measure 120 and 90, that is 10.
// pieceTop is asked again at each step, so pieces coming out shorter bring in more.
double LongParagraph::ensureRange(double top, double bottom)
{
    std::size_t anchor = pieceAt(top);
    while (anchor < m_pieces.size() && m_pieces[anchor].kind == Height::Estimated)
        ++anchor;
    double shift = 0;
    for (std::size_t i = pieceAt(top); i < m_pieces.size() && pieceTop(i) <= bottom; ++i) {
        const bool guessed = m_pieces[i].kind == Height::Estimated && !m_pieces[i].layout;
        const double before = m_pieces[i].height;
        laidOut(i);
        if (guessed && i < anchor)
            shift += m_pieces[i].height - before;
    }
    dropOldLayouts();
    return shift;
}

int LongParagraph::hitTest(QPointF point)
{
    const std::size_t i = pieceAt(point.y());
    QTextLayout& tl = laidOut(i);
    const Piece& p = m_pieces[i];
    const QPointF at = point - QPointF(0, pieceTop(i)) - tl.position();
    for (int n = 0; n < tl.lineCount(); ++n) {
        const QTextLine line = tl.lineAt(n);
        if (at.y() >= line.y() + line.height() && n < tl.lineCount() - 1)
            continue;
        int column = line.xToCursor(at.x());
        // Past the end of a piece's last line is before its space, not on the next line.
        if (i + 1 < m_pieces.size() && column == p.length && p.length > 0 &&
            tl.text().at(p.length - 1).isSpace())
            --column;
        return p.start + column;
    }
    return p.start;
}

QRectF LongParagraph::caretRect(int position, int width)
{
    const std::size_t i = pieceOf(position);
    QTextLayout& tl = laidOut(i);
    const int column = position - m_pieces[i].start;
    const QTextLine line = tl.lineForTextPosition(column);
    if (!line.isValid())
        return QRectF(tl.position().x(), pieceTop(i), width, 10);
    return QRectF(tl.position().x() + line.cursorToX(column), pieceTop(i) + line.y(), width,
                  line.height());
}

std::pair<int, int> LongParagraph::lineAt(int position)
{
    const std::size_t i = pieceOf(position);
    QTextLayout& tl = laidOut(i);
    const Piece& p = m_pieces[i];
    const QTextLine line = tl.lineForTextPosition(position - p.start);
    if (!line.isValid())
        return {position, position};
    const int start = p.start + line.textStart();
    int end = start + line.textLength();
    // The paragraph's very last line keeps its trailing space, having no line after it.
    const bool lastOfAll = i + 1 == m_pieces.size() && line.lineNumber() == tl.lineCount() - 1;
    // A line broken at a space ends before it, as Qt's End key goes.
    if (!lastOfAll && line.textLength() > 0 &&
        tl.text().at(line.textStart() + line.textLength() - 1).isSpace())
        --end;
    return {start, end};
}

void LongParagraph::draw(QPainter* painter, QPointF offset,
                         const QList<QTextLayout::FormatRange>& selections, int caret,
                         int caretWidth, const QRectF& clip)
{
    const double top = clip.isValid() ? clip.top() - offset.y() : m_top;
    const double bottom = clip.isValid() ? clip.bottom() - offset.y() : m_top + height();
    for (std::size_t i = pieceAt(top); i < m_pieces.size() && pieceTop(i) <= bottom; ++i) {
        QTextLayout& tl = laidOut(i);
        const Piece& p = m_pieces[i];
        QList<QTextLayout::FormatRange> own;
        for (const QTextLayout::FormatRange& s : selections) {
            const int from = std::max(s.start, p.start);
            // One past the piece's text, so that a selection taking in the paragraph separator
            // reaches it in the last piece.
            const int to = std::min(s.start + s.length, p.start + p.length + 1);
            if (from < to) {
                QTextLayout::FormatRange range = s;
                range.start = from - p.start;
                range.length = to - from;
                own.append(range);
            }
        }
        const QPointF at = offset + QPointF(0, pieceTop(i));
        tl.draw(painter, at, own, clip);
        // As pieceOf names one piece for a position, a caret where two meet is drawn once.
        if (caret >= 0 && pieceOf(caret) == i)
            tl.drawCursor(painter, at, caret - p.start, caretWidth);
    }
    dropOldLayouts();
}

// Runs after the document has changed, as breakUp reads the new text, while the pieces still hold
// their old starts, which removedEnd is compared with.
void LongParagraph::textChanged(int position, int removed, int added)
{
    std::size_t first = pieceOf(position);
    // Typing at a piece's end goes on with that piece.
    if (removed == 0 && first > 0 && m_pieces[first].start == position)
        --first;
    std::size_t last = first;
    const int removedEnd = position + removed;
    // With pieces at 0, 1000 and 2000, removing 1200 characters at 900 ends at 2100 and so takes
    // in all three.
    while (last + 1 < m_pieces.size() && m_pieces[last + 1].start < removedEnd)
        ++last;
    int length = 0;
    double height = 0;
    for (std::size_t i = first; i <= last; ++i) {
        length += m_pieces[i].length;
        height += m_pieces[i].height;
    }
    length += added - removed;
    const int start = m_pieces[first].start;
    std::vector<Piece> fresh;
    if (length > 2 * kPieceLength) {
        fresh = breakUp(start, length);
    } else {
        // What is shown stays as it was until the piece is laid out again.
        Piece p;
        p.start = start;
        p.length = std::max(0, length);
        p.height = height;
        p.kind = Height::Edited;
        fresh.push_back(std::move(p));
    }
    // Their layouts go with them, and dropOldLayouts needs the count to stay exact.
    for (std::size_t i = first; i <= last; ++i)
        if (m_pieces[i].layout)
            --m_layouts;
    const std::ptrdiff_t at = std::ptrdiff_t(first);
    m_pieces.erase(m_pieces.begin() + at, m_pieces.begin() + std::ptrdiff_t(last) + 1);
    m_pieces.insert(m_pieces.begin() + at, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    const int moved = added - removed;
    // The fresh pieces already have their new starts; those behind them move by the difference.
    for (std::size_t i = first + fresh.size(); i < m_pieces.size(); ++i)
        m_pieces[i].start += moved;
    m_topsValid = std::min(m_topsValid, first + 1);
}
