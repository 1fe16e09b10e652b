#pragma once

class QTextBlock;
class QTextDocument;

// Qt's layout gives an empty paragraph right after a table no room, and one right before a
// table only its margins. That suits the blocks Qt keeps beside a table where a file has
// none, which the reader marks; an empty paragraph the file has there is the author's space
// between two tables, above or below one, and other word processors show it as a line.
bool isQtsOwnBlock(const QTextBlock& block);

// Gives the file's own empty paragraphs beside the document's tables their room in Qt's
// layout, as the view does. For a copy laid out for printing or drawing: the blocks it adds
// are not the file's.
void showParagraphsBesideTables(QTextDocument& document);
