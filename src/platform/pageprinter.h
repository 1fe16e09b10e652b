#pragma once

#include <QColor>

class QPrinter;
class QTextDocument;

struct PageColours
{
    QColor background; // fills the whole sheet, as behind the text on screen
    QColor text;       // for text that has no colour of its own
};

// The shortest distance from the paper's edge to the text, unless the printer asks for more.
constexpr double kPageMarginMillimetres = 20.0;

// Lays doc out on the printer's paper and prints every page. doc is laid out afresh for the
// printer, so pass a copy of a document that is on screen. Throws PlatformError when the
// printer cannot be opened or the job fails.
void printPages(QTextDocument& doc, QPrinter& printer, const PageColours& colours);
