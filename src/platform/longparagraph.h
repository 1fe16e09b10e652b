#pragma once

#include <QFont>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

// The document's characters from a position on, read without a cursor.
QString charactersOf(const QTextDocument& document, int from, int length);

// Has Qt go over the text of each paragraph that will be shown in pieces, as it does once when
// its view first asks the paragraph's own layout for the caret's line: on the thread that made
// the document, so that the window's does not.
void analyseLongParagraphs(QTextDocument& document);

// A paragraph too long to lay out whole, such as the one line of a big text file. It is shown
// as pieces of a few thousand characters, each laid out through a QTextLayout of its own as it
// comes into view while the others stand in with an estimated height; an edit lays out again
// only the pieces it touched. The document is not touched: a piece ends after a space where it
// can, so that only each piece's last line is cut short. Positions count from the paragraph's
// start; y from the top of its item.
class LongParagraph
{
public:
    // Shorter paragraphs are laid out whole, which costs a few milliseconds.
    static constexpr int kMinLength = 65536;
    static constexpr int kPieceLength = 4096;
    // Long enough, and without pictures: a piece's own layout draws characters only.
    static bool isLong(const QTextBlock& block);
    // Where the pieces of the document's characters from..end start, the first excepted:
    // after a space near a piece's length where there is one, else where no character is split.
    static std::vector<int> cutsOf(const QTextDocument& document, int from, int end);

    // Sets a piece's lines (its text, font and formats set) and gives its height; first is
    // whether it begins the paragraph.
    using LayOutLines = std::function<double(QTextLayout& layout, bool first)>;
    // A piece's height before it is laid out, from its length.
    using Estimate = std::function<double(int length)>;
    // Formats laid over the paragraph's own in a piece, relative to its start.
    using Overrides = std::function<QList<QTextLayout::FormatRange>(int from, int length)>;

    LongParagraph(const QTextBlock& block, QFont font, QPaintDevice* device, LayOutLines lines,
                  Estimate estimate, Overrides overrides);
    ~LongParagraph();

    const QTextBlock& block() const { return m_block; }
    // Where the first piece starts within the item: the spacing before the paragraph.
    double top() const { return m_top; }
    void setTop(double top) { m_top = top; }
    double height() const;

    // Lays out the pieces that meet [top, bottom]. Gives how far that moved the first piece
    // already shown at or below top: only guessed heights above it count.
    double ensureRange(double top, double bottom);
    int hitTest(QPointF point);
    QRectF caretRect(int position, int width);
    // The start and end of the line holding position, as the Home and End keys go.
    std::pair<int, int> lineAt(int position);
    void draw(QPainter* painter, QPointF offset, const QList<QTextLayout::FormatRange>& selections,
              int caret, int caretWidth, const QRectF& clip);
    // An edit inside the paragraph, in its positions after the edit.
    void textChanged(int position, int removed, int added);

    // Laid-out pieces kept at most; the others keep only their height.
    static constexpr std::size_t kKeptLayouts = 64;

private:
    enum class Height : std::uint8_t { Estimated, Measured, Edited };
    struct Piece
    {
        int start = 0;
        int length = 0;
        double height = 0;
        Height kind = Height::Estimated;
        std::unique_ptr<QTextLayout> layout;
        std::uint64_t used = 0;
    };

    QString textOf(int from, int length) const;
    // Pieces of [from, from + length), their heights estimated.
    std::vector<Piece> breakUp(int from, int length) const;
    std::size_t pieceAt(double y) const;
    // The piece holding position: at a piece's end, the next one begins there.
    std::size_t pieceOf(int position) const;
    double pieceTop(std::size_t i) const;
    QTextLayout& laidOut(std::size_t i);
    void dropOldLayouts();

    QTextBlock m_block;
    QFont m_font;
    QPaintDevice* m_device;
    LayOutLines m_lines;
    Estimate m_estimate;
    Overrides m_overrides;
    std::vector<Piece> m_pieces;
    mutable std::vector<double> m_tops; // prefix sums, valid below m_topsValid
    mutable std::size_t m_topsValid = 0;
    double m_top = 0;
    std::uint64_t m_clock = 0;
    std::size_t m_layouts = 0;
};
