#pragma once

// What a paragraph shows beside its text that Qt's layouts do not draw as the file means it:
// a list item's number or bullet, its borders and its tabs' leaders. Drawn by the view's
// layout and by the pages' alike, so the screen and the paper agree.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTextBlock>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

// Draws the block's decorations; origin is where its layout's position lies on the painter,
// device the one its text was laid out for (none: the document's own units).
void drawBlockDecorations(QPainter& painter, const QTextBlock& block, QPointF origin,
                          const QPaintDevice* device, const QColor& text);

// Keeps Qt's layout from drawing list markers of its own, before the document is laid out.
void hideQtListMarkers(QTextDocument& document);

// The decorated blocks of a document laid out by Qt's layout, found once, to paint them a
// page or a part at a time.
class BlockDecorations
{
public:
    explicit BlockDecorations(const QTextDocument& document);

    bool isEmpty() const { return m_blocks.empty(); }
    // Those whose block meets area, in the document's coordinates.
    void paint(QPainter& painter, const QRectF& area, const QColor& text) const;

private:
    struct Decorated
    {
        QTextBlock block;
        QRectF box;
    };
    std::vector<Decorated> m_blocks;
    const QPaintDevice* m_device;
};
