#pragma once

#include "headersfooters.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <vector>

class BlockDecorations;
class QPainter;
class QPaintDevice;
class QTextDocument;

struct PageColours
{
    QColor background; // fills the whole sheet, as behind the text on screen
    QColor text;       // for text that has no colour of its own
};

struct LaidOutPages
{
    int count = 0;
    HeadersFooters headersFooters;
    std::vector<QFont> fonts; // held for Qt's font cache (pageFonts)
};

// Lays document out on device, whose size is the whole sheet, inside page's margins, or below
// and above its headers and footers where they reach further. The document is changed for the
// device: pass a copy of one that is on screen.
LaidOutPages layOutPages(QTextDocument& document, QPaintDevice& device, const QPageLayout& page);

// Paints one page (from 0) of a document laid out by layOutPages, filling the sheet first,
// with the decorations, headers and footers found in it once laid out.
void paintPage(QTextDocument& document, QPainter& painter, int page, const PageColours& colours,
               const BlockDecorations& decorations, const HeadersFooters& headersFooters);
