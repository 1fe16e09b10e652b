#include "printpieces.h"

#include "longparagraph.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <vector>

namespace {

// Where the pieces of a paragraph start, the first excepted.
std::vector<int> cutsOf(const QTextDocument& doc, const QTextBlock& block)
{
    std::vector<int> cuts;
    const int end = block.position() + block.length() - 1;
    int start = block.position();
    while (end - start > LongParagraph::kPieceLength + LongParagraph::kPieceLength / 2) {
        const int longest = start + LongParagraph::kPieceLength;
        int cut = longest;
        while (cut > start + LongParagraph::kPieceLength / 2 && !doc.characterAt(cut - 1).isSpace())
            --cut;
        if (cut == start + LongParagraph::kPieceLength / 2) {
            cut = longest;
            while (cut > start + 1 &&
                   (doc.characterAt(cut).isLowSurrogate() || doc.characterAt(cut).isMark()))
                --cut;
        }
        cuts.push_back(cut);
        start = cut;
    }
    return cuts;
}

} // namespace

void breakLongParagraphs(QTextDocument& copy)
{
    std::vector<std::pair<QTextBlock, std::vector<int>>> found;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        if (LongParagraph::isLong(b))
            found.emplace_back(b, cutsOf(copy, b));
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
            piece.setIndent(whole.indent() + list->format().indent());
        }
        const std::vector<int>& cuts = it->second;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            c.setPosition(*cut);
            QTextBlockFormat f = piece;
            if (cut != cuts.rbegin())
                f.setBottomMargin(0);
            c.insertBlock(f, c.charFormat());
        }
        whole.setBottomMargin(0);
        c.setPosition(block.position());
        c.setBlockFormat(whole);
    }
    c.endEditBlock();
}
