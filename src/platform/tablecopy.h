#pragma once

#include "linechanges.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextDocument>
#include <QTextTable>
#include <memory>
#include <optional>
#include <vector>

class BlockDecorations;
class DrawnFonts;
class QPaintDevice;

// One table of a document copied into a document of its own and laid out there by Qt's own
// layout, so that the table's cells, borders and hit tests come out exactly as Qt makes them
// while the paragraphs around it are laid out lazily. Positions map one to one: the copy holds
// the table's characters in the same order.
class TableCopy
{
public:
    // below: how far below the top of the source's frame the table starts; Qt lays a table
    // out differently near its frame's top, so the copy starts as far down. fonts: what the
    // view draws each run in, given to the copy.
    TableCopy(QTextDocument& source, QTextTable* table, QPaintDevice* device, double below,
              DrawnFonts& fonts);
    ~TableCopy();

    // The copy failed to hold the table whole, or the table is gone; the caller lays nothing
    // out from it.
    bool isValid() const { return m_valid && m_table; }
    // The table's height, its margins included.
    double height() const { return m_height; }
    // Where Qt puts an empty paragraph right after the table: at its bottom right, taking
    // no room.
    double afterX() const { return m_afterX; }

    // Lays the source's paragraphs of the table out along the copy's lines, each at its
    // place relative to the table's top: the caret and the view's cursor rectangles then
    // agree with what the copy draws. Gives how many it laid out.
    int placeSourceBlocks(const QTextDocument& source) const;
    void draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
              double tableTop, int cursorWidth) const;
    int hitTest(QPointF point, double tableTop, Qt::HitTestAccuracy accuracy) const;

    // What following an edit changed: the source paragraphs laid out again, and the area
    // that shows differently, relative to the table's top.
    struct Followed
    {
        int laidOut = 0;
        QRectF changed;
    };
    // The source's characters from..from + added took the place of removed ones, all inside
    // one paragraph of a cell: the copy makes the same edit and Qt lays out what changed;
    // the source's paragraphs whose lines changed are laid out again, those that only moved
    // are moved. None where the copy cannot follow; it may then differ from the table.
    std::optional<Followed> follow(const QTextDocument& source, int from, int removed, int added);

private:
    // Where a paragraph of the copy lies relative to the table's top, and its lines.
    struct Placement
    {
        QPointF at;
        std::vector<LineBox> lines;
    };
    std::vector<Placement> placements() const;
    void place(const QTextBlock& copied, QTextLayout& to, QPointF at) const;
    void measure();

    int sourceFirst() const { return m_table->firstPosition(); }
    int sourceLast() const { return m_table->lastPosition(); }
    int toCopy(int position) const { return position - sourceFirst() + m_copyFirst; }
    int fromCopy(int position) const { return position - m_copyFirst + sourceFirst(); }

    // The source's table, followed as text before it comes and goes.
    QPointer<QTextTable> m_table;
    std::unique_ptr<QTextDocument> m_copy;
    QTextTable* m_copied = nullptr;
    std::unique_ptr<BlockDecorations> m_decorations;
    int m_copyFirst = 0;
    double m_top = 0; // the table's top in the copy
    double m_height = 0;
    double m_afterX = 0;
    bool m_valid = false;
};
