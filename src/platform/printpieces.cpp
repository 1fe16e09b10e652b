/*
 * Finds the long paragraphs and their cuts first, then splits from the end of the document
 * backwards, so that no insertion shifts a position still to be used.
 */
#include "printpieces.h"

#include "longparagraph.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <vector>

void breakLongParagraphs(QTextDocument& copy)
{
    std::vector<std::pair<QTextBlock, std::vector<int>>> found;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        if (LongParagraph::isLong(b))
            found.emplace_back(
                b, LongParagraph::cutsOf(copy, b.position(), b.position() + b.length() - 1));
    if (found.empty())
        return;
    QTextCursor c(&copy);
    // One edit block: a cursor placed outside one has Qt go over the whole paragraph.
    c.beginEditBlock();
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        const QTextBlock& block = it->first;
        QTextBlockFormat whole = block.blockFormat();
        QTextBlockFormat piece = whole;
        piece.setTopMargin(0);
        piece.setTextIndent(0);
        if (QTextList* list = block.textList()) {
            // Only the first piece is an item of the list.
            piece.setObjectIndex(-1);
            // Out of the list, a piece loses the list's indent, so it is added to its own to stay
            // in line with the item.
            piece.setIndent(whole.indent() + list->format().indent());
        }
        const std::vector<int>& cuts = it->second;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            c.setPosition(*cut);
            QTextBlockFormat f = piece;
            // The last cut, handled first, starts the final piece, which alone keeps the bottom
            // margin. With cuts at 3000 and 6000, the piece from 3000 gets none.
            if (cut != cuts.rbegin())
                f.setBottomMargin(0);
            c.insertBlock(f, c.charFormat());
        }
        whole.setBottomMargin(0);
        // The block still stands for the first piece, as the cuts fell behind its start.
        c.setPosition(block.position());
        c.setBlockFormat(whole);
    }
    c.endEditBlock();
}
