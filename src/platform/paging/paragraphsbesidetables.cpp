#include "paragraphsbesidetables.h"

#include "platform/rtf/textformats.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <vector>

bool isQtsOwnBlock(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(rtf::TableJoint);
}

namespace {

bool isHidden(const QTextBlock& block)
{
    return block.length() == 1 && isQtsOwnBlock(block);
}

// The space after the paragraph above each table and before the one below it, as the table's
// own margins, which Qt keeps.
void keepSpacingBesideTables(QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        const QTextBlock above = document.findBlock(table->firstPosition() - 1);
        const QTextBlock below = document.findBlock(table->lastPosition() + 1);
        if (above.isValid() && !isHidden(above) && above.blockFormat().bottomMargin() > 0)
            format.setTopMargin(format.topMargin() + above.blockFormat().bottomMargin());
        // An empty paragraph below gets its room, and its spacing, after a block of its own.
        if (below.isValid() && below.length() > 1 && !isQtsOwnBlock(below) &&
            below.blockFormat().topMargin() > 0)
            format.setBottomMargin(format.bottomMargin() + below.blockFormat().topMargin());
        if (format != table->format())
            table->setFormat(format);
    }
}

} // namespace

void keepRoomBesideTables(QTextDocument& document)
{
    keepSpacingBesideTables(document);
    struct Found
    {
        int position;
        bool afterTable;
        bool beforeTable;
    };
    std::vector<Found> found;
    bool afterTable = false;
    QTextFrame* root = document.rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            afterTable = qobject_cast<QTextTable*>(frame) != nullptr;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QTextFrame::iterator next = it;
        ++next;
        const bool beforeTable = !next.atEnd() && qobject_cast<QTextTable*>(next.currentFrame());
        if ((afterTable || beforeTable) && block.length() == 1 && !isQtsOwnBlock(block))
            found.push_back({block.position(), afterTable, beforeTable});
        afterTable = false;
    }
    // From the end, so that the positions before stay as found.
    for (auto f = found.rbegin(); f != found.rend(); ++f) {
        QTextCursor c(&document);
        c.setPosition(f->position);
        QTextBlockFormat format = c.blockFormat();
        // Qt spares a paragraph before a table that sets a background; none draws nothing.
        if (f->beforeTable)
            format.setBackground(QBrush(Qt::NoBrush));
        if (f->afterTable) {
            // Qt hides any empty block right after a table: one of no margins takes that place
            // at the table's foot, and the paragraph follows it.
            const QTextCharFormat chars = c.charFormat();
            c.setBlockFormat(QTextBlockFormat());
            c.insertBlock(format, chars);
        } else {
            c.setBlockFormat(format);
        }
    }
}
