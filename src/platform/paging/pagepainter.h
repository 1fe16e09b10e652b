#pragma once

#include <QColor>
#include <QPageLayout>

class BlockDecorations;
class QPainter;
class QPaintDevice;
class QTextDocument;

struct PageColours
{
    QColor background; // fills the whole sheet, as behind the text on screen
    QColor text;       // for text that has no colour of its own
};

// Lays document out on device, whose size is the whole sheet, inside page's margins, and
// returns the number of pages. The document is changed for the device: pass a copy of one
// that is on screen.
int layOutPages(QTextDocument& document, QPaintDevice& device, const QPageLayout& page);

// Paints one page (from 0) of a document laid out by layOutPages, filling the sheet first,
// with the decorations found in it once laid out.
void paintPage(QTextDocument& document, QPainter& painter, int page, const PageColours& colours,
               const BlockDecorations& decorations);
