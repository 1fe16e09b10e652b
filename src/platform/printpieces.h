#pragma once

class QTextDocument;

// Breaks each paragraph too long to lay out whole into paragraphs of a few thousand characters,
// after a space where it can, with the spacing and first-line indent of the whole kept at its
// ends. For a copy that is printed: Qt's print layout draws a paragraph by going over all its
// lines on every page, so one line of 8 MB took 88 s to print.
void breakLongParagraphs(QTextDocument& copy);
