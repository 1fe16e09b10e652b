#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <memory>

class BlockDecorations;
class QPaintDevice;
class QTextTable;

// One table of a document copied into a document of its own and laid out there by Qt's own
// layout, so that the table's cells, borders and hit tests come out exactly as Qt makes them
// while the paragraphs around it are laid out lazily. Positions map one to one: the copy holds
// the table's characters in the same order.
class TableCopy
{
public:
    // top: where the table starts in the source document's flow; Qt lays a table out
    // differently within its root frame's margin, so the copy starts as near the top.
    TableCopy(QTextDocument& source, QTextTable* table, QPaintDevice* device, double top);
    ~TableCopy();

    // The copy failed to hold the table whole; the caller lays nothing out from it.
    bool isValid() const { return m_valid; }
    // The table's height, its margins included.
    double height() const { return m_height; }
    // Where Qt puts an empty paragraph right after the table: at its bottom right, taking
    // no room.
    double afterX() const { return m_afterX; }

    // Lays the source's paragraphs of the table out along the copy's lines, each at its
    // place relative to the table's top: the caret and the view's cursor rectangles then
    // agree with what the copy draws.
    void placeSourceBlocks(const QTextDocument& source) const;
    void draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
              double tableTop, int cursorWidth) const;
    int hitTest(QPointF point, double tableTop, Qt::HitTestAccuracy accuracy) const;

private:
    int toCopy(int position) const { return position - m_sourceFirst + m_copyFirst; }
    int fromCopy(int position) const { return position - m_copyFirst + m_sourceFirst; }

    std::unique_ptr<QTextDocument> m_copy;
    std::unique_ptr<BlockDecorations> m_decorations;
    int m_sourceFirst = 0;
    int m_sourceLast = 0;
    int m_copyFirst = 0;
    double m_top = 0; // the table's top in the copy
    double m_height = 0;
    double m_afterX = 0;
    bool m_valid = false;
};
