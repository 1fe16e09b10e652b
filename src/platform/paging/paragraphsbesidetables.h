#pragma once

class QTextBlock;
class QTextDocument;

// Qt's layout gives an empty paragraph right after a table no room, and one right before a
// table only its margins, and it drops the space after a paragraph above a table and the
// space before one below it. That suits the blocks Qt keeps beside a table where a file has
// none, which the reader marks; the file's own paragraphs there are the author's, and other
// word processors give them their lines and their spacing.
bool isQtsOwnBlock(const QTextBlock& block);

// Gives the file's paragraphs beside the document's tables their room in Qt's layout, as the
// view does. For a copy laid out for printing or drawing: the blocks and margins it adds are
// not the file's.
void keepRoomBesideTables(QTextDocument& document);
