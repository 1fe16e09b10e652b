#pragma once

#include <QFont>
#include <vector>

class QTextDocument;

// The pages are laid out at a resolution of their own, whatever the screen's. Qt sizes a font
// in whole pixels of the resolution it lays out at; at 288 dots an inch every size a file can
// give, in half points, is whole, and Qt's rounding of a line's height up to a whole pixel is
// a quarter point. At the screen's 96, 11 pt text was laid out at 11.25 pt and 10 pt at
// 9.75 pt: lines broke where the file's own program does not break them, and 11 pt lines stood
// 7 % further apart. But Qt's lengths are 26.6 fixed point, which at 288 reach some 10,000
// pages: a longer document is laid out at 144, where half points are still whole, or at 96.
constexpr double kPageResolutions[] = {288, 144, 96};

inline double twipsToPage(double twips, double dotsPerInch)
{
    return twips * dotsPerInch / 1440.0;
}

// Has the document laid out at dotsPerInch. Qt scales the document's lengths to it, all but
// paragraphs' side margins and first-line indents, which it takes as they are on any device:
// those are scaled here, in the document, from whatever resolution they were scaled for before.
// Small capitals are spelled out as capitals, at the size Qt gives them (see the .cpp).
void layOutAtPageResolution(QTextDocument& document, double dotsPerInch);
// The resolution the document is laid out at for the pages; 0 where it is not.
double pageDotsPerInch(const QTextDocument& document);
// What Qt's layout multiplies the document's lengths by, and how much its paragraph margins
// were scaled by here: 1 where it is not laid out for the pages.
double marginScale(const QTextDocument& document);
// Whether every position of the document, laid out, is within reach of Qt's lengths: past it
// they wrap round, and the pages after were laid over the first.
bool laidOutWithinReach(const QTextDocument& document);

// The fonts of the document's runs at the pages' resolution, each loaded.
// Qt's layout makes such a font for each run and lets it go, and its font cache drops what no
// font holds, so a long document's fonts were found again and again: holding these while the
// pages are laid out and painted keeps them.
std::vector<QFont> pageFonts(const QTextDocument& document);
