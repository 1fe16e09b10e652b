#pragma once

class QTextDocument;

// Table rows at least as high as their file says (\trrh). Qt's table layout knows no row
// height, so a row laid out lower than its own gets the difference as its cells' padding,
// below the text, or around or above it for cells aligned to the middle or the bottom. A row
// of an exact height is taken as at least that high: Qt cannot cut a cell's text. Call it on
// a document laid out once, as a copy for printing or drawing is: the padding is not the
// file's and is not to be written back.
void applyRowHeights(QTextDocument& document);

// After an edit at position in a document applyRowHeights padded: the rows holding it, from
// the innermost table's out, padded again to their heights where those changed.
void refreshRowHeights(QTextDocument& document, int position);
