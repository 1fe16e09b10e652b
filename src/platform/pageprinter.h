#pragma once

#include "paging/pagepainter.h"

class QPrinter;
class QTextDocument;

// Lays doc out on its own page when it has one (the printer takes that paper for the job),
// otherwise on the printer's paper, and prints every page. doc is laid out afresh for the
// printer, so pass a copy of a document that is on screen. Throws PlatformError when the
// printer cannot be opened or the job fails.
void printPages(QTextDocument& doc, QPrinter& printer, const PageColours& colours);

// Prints the characters of doc in [start, end), or all of it when the range is empty, from a
// copy: the document on screen keeps its layout.
void printSelection(const QTextDocument& doc, int start, int end, QPrinter& printer,
                    const PageColours& colours);
