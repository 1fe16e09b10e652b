#pragma once

#include "heightindex.h"
#include "paging/drawnfonts.h"
#include "tablecopy.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFormat>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class LongParagraph;
class QTextFrame;
class QTextTable;

// Lays out only what is shown: each paragraph through its own QTextLayout the first time it
// comes into view, everything else standing in with an estimated height. Heights are kept
// per paragraph in a HeightIndex, so positions, the scroll range and hit tests cost
// O(log n), and an edit lays out again only the paragraphs it touched. A table at the top
// level is one item, laid out whole by Qt's own layout on a copy when it comes into view.
class LazyDocumentLayout : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit LazyDocumentLayout(QTextDocument* document);
    ~LazyDocumentLayout() override;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Paragraphs laid out since the document was set or the count last reset: what tests and
    // benchmarks watch to see that work stays with what is shown.
    int laidOutCount() const { return m_laidOutCount; }
    void resetLaidOutCount() { m_laidOutCount = 0; }

    // Where the caret at position is drawn. Qt's view finds it in the paragraph's own layout,
    // which a paragraph shown in pieces leaves empty.
    QRectF caretRect(int position) const;
    // Whether position lies in a paragraph shown in pieces, and the line holding it there.
    bool inLongParagraph(int position) const;
    std::pair<int, int> lineAt(int position) const;

signals:
    // Paragraphs above the top of what is shown were laid out and changed height: what is
    // shown moved down by dy. The view scrolls by as much so that nothing moves on screen.
    void shownTextMoved(qreal dy);
    // Typing changed a paragraph's height: what lay below y moved down by dy, a whole number
    // of pixels. The view moves those pixels rather than painting them again.
    void textBelowMoved(qreal y, qreal dy);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Each item's tag in the index.
    static constexpr std::uint8_t kLaidOut = 1;
    static constexpr std::uint8_t kEstimated = 2; // its height is a guess made for the whole
                                                  // document, not for an edit
    bool laidOut(std::size_t item) const { return m_index.tag(item) & kLaidOut; }
    // Qt's lengths in formats are at 96 dpi; a device at another resolution scales them.
    static constexpr double kQtDpi = 96;
    double deviceScale() const;
    // Qt's layout keeps lengths in 64ths of a pixel, cut towards zero; summed down a long
    // document, lengths kept whole put lines pixels away from where Qt's layout, and so
    // the printed page, has them.
    static double qtFixed(double v) { return std::trunc(v * 64) / 64; }
    static QTextTable* topLevelTableOf(const QTextDocument* doc, int position);
    // The parts of the context's selections that fall in the block, in the block's positions.
    static QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock& block,
                                                        const PaintContext& context);

    void rebuild();
    void estimateAll() const;
    // Qt keeps a paragraph's lines through an edit of its text, and its caret asks them where
    // it stands before anything lays them out again: lines of text that went, in a justified
    // paragraph, crashed it. Without lines it asks the layout for the paragraph first.
    static void forgetLines(const QTextBlock& block);
    // The same for an item laid out: a paragraph, or each of a table's.
    void forgetItemLines(std::size_t item) const;
    // Marks the block's item to be laid out again; gives the item.
    int invalidate(const QTextBlock& block) const;
    void checkWidth() const;
    static double frameEdge(const QTextFrameFormat& frame, double margin);
    double contentLeft() const;
    double contentWidth() const;
    double topOffset() const;
    double estimate(const QTextBlock& block) const;
    // The block's left and right margins, its indent and its list's included.
    std::pair<double, double> margins(const QTextBlock& block) const;
    double spacingBefore(const QTextBlock& block) const;
    // The space after a paragraph right above a table, which Qt's layout drops and other word
    // processors keep; counted in the paragraph's height.
    double spacingBeforeTable(const QTextBlock& block) const;
    // The top-level item holding the block: its own number, or a table's first block's.
    int itemOf(const QTextBlock& block) const;
    QTextTable* tableAt(int item) const;
    // Lays the item out if it is not; if its height changes, what lies below is painted
    // again unless the caller sees to it.
    void ensureItem(int item, bool paintBelow = true) const;
    void ensureRange(double top, double bottom) const;
    // Lays out the block's own layout, or into, a piece of it.
    double layoutBlock(const QTextBlock& block, double x, double y, double width,
                       QTextLayout* into = nullptr, bool first = true) const;
    // A paragraph too long to lay out whole: its pieces, made when first asked for.
    LongParagraph* longParagraph(const QTextBlock& block) const;
    void ensurePieces(std::size_t item, double top, double bottom) const;
    // Takes a long paragraph's change of height into the index.
    void settleLong(std::size_t item, const LongParagraph& paragraph, double before,
                    double shownShift) const;
    void editLong(const QTextBlock& block, int from, int removed, int added) const;
    void drawLong(QPainter* p, LongParagraph& paragraph, QPointF offset,
                  const PaintContext& context) const;
    // Qt lets an empty paragraph right before or after a table take no room; here only a
    // block it keeps where the file has none.
    bool hiddenBeforeTable(const QTextBlock& block) const;
    QTextTable* hiddenAfterTable(const QTextBlock& block) const;
    const TableCopy* tableCopy(int item) const;
    void drawBlock(QPainter* p, const QTextBlock& block, QPointF offset,
                   const PaintContext& context) const;
    int hitBlock(const QTextBlock& block, QPointF point) const;
    void emitSizeLater() const;
    int cursorWidth() const;
    // Typing or deleting inside one laid-out paragraph: lays it out at once and paints again
    // only the lines that changed. False where the edit needs the general path.
    bool relayoutTyped(const QTextBlock& block, int at, int removed, int added);
    // The same inside a paragraph of a top-level table's cell: the table's copy makes the
    // same edit, so only what changed in the table is laid out again.
    bool followTableTyping(const QTextBlock& block, int from, int removed, int added);
    // After typing: what lay below y moved by dy, and the item's lines within changed (relative
    // to the item's top) show differently.
    void moveTextBelow(double y, double dy);
    void repaintLines(double top, const QRectF& changed);
    // Qt shapes a paragraph again for every caret position and paint unless it keeps the
    // result: kept for the paragraphs typed in or drawn last, a bounded number of them.
    void keepShaping(const QTextBlock& block) const;
    void settleCarried(int typedAt);
    void forgetShaping(int position) const;
    void followShaped(int from, int removed, int added);

    mutable HeightIndex m_index;
    mutable DrawnFonts m_fonts;
    mutable std::unordered_map<const QTextTable*, std::unique_ptr<TableCopy>> m_tables;
    // A table is being copied: what its copy's cursors ask of the source is not laid out.
    mutable bool m_copyingTable = false;
    // By the block's fragment, which stays its own while others come and go; none: not long.
    mutable std::unordered_map<int, std::unique_ptr<LongParagraph>> m_long;
    mutable double m_width = -1;
    mutable int m_laidOutCount = 0;
    mutable bool m_sizePending = false;
    // Where the paragraphs whose shaping is kept start, the one used last at the back.
    mutable std::vector<int> m_shaped;
    // Where the paragraph typed in last starts, whose height in the index may differ from
    // its lines' by under half a pixel; or -1.
    int m_carriedAt = -1;
    // While drawing: the first item already shown, and how far estimates above it moved it.
    mutable std::size_t m_anchor = 0;
    mutable double m_shift = 0;
    double m_averageLine = 16;
    double m_averageChar = 7;
};
