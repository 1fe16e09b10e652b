// Enter. Qt's own, in an empty paragraph, sets the paragraph back to a plain one instead of
// adding one: a centred or indented paragraph took two presses for one line, the second one
// left-aligned at the margin.

#include "richtextcontrol.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

void RichTextControl::breakParagraph(const QTextCharFormat& typing)
{
    QTextCursor cursor = textCursor();
    // An empty list item ends the list, as the Bullets button does, and adds no paragraph.
    if (!cursor.hasSelection() && cursor.currentList() && cursor.block().length() == 1) {
        setSelBulleted(false);
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The new paragraph takes the format of the one it comes out of; a page break stays
    // before the first of the two.
    QTextBlockFormat format = cursor.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(format, typing);
    cursor.endEditBlock();
    setTextCursor(cursor);
    // Typed text goes on in the format it had, not the one of the break's character.
    if (cursor.block().length() == 1)
        setCurrentCharFormat(typing);
}
