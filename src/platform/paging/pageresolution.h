#pragma once

#include <QFont>
#include <vector>

class QTextDocument;

// The pages are laid out at this resolution, whatever the screen's. Qt sizes a font in whole
// pixels of the resolution it lays out at, and here every size a file can give, in half
// points, is whole; it rounds a line's height up to a whole pixel, here a quarter point. At 96,
// 11 pt text was laid out at 11.25 pt and 10 pt at 9.75 pt: lines broke where the file's own
// program does not break them, and 11 pt lines stood 7 % further apart. Finer still, Qt's
// lengths (26.6 fixed point) would not reach past some 5,000 pages.
constexpr double kPageDotsPerInch = 288;

inline double twipsToPage(double twips)
{
    return twips * kPageDotsPerInch / 1440.0;
}

// What Qt's layout multiplies the document's lengths by at the pages' resolution.
double pageScale();

// Has the document laid out at the pages' resolution. Qt scales the document's lengths to it,
// all but paragraphs' side margins and first-line indents, which it takes as they are on any
// device: those are scaled here, in the document.
void layOutAtPageResolution(QTextDocument& document);
// How much the document's paragraph margins were scaled for the layout: by pageScale() for
// the pages' resolution, else not.
double marginScale(const QTextDocument& document);

// The fonts of the document's formats at the pages' resolution, each with its glyphs loaded.
// Qt's layout makes such a font for each run and lets it go, and its font cache drops what no
// font holds, so a long document's fonts were found again and again: holding these while the
// pages are laid out and painted keeps them.
std::vector<QFont> pageFonts(const QTextDocument& document);
