/*
 * Carries typing in a table over to the table's laid out copy, then moves what lies below by the
 * change in height and repaints the lines that differ. It returns false where the edit was not
 * followed and is left to the caller: the width changed, the table is not laid out, or its copy
 * could not follow.
 */
#include "lazydocumentlayout.h"

#include <QTextDocument>
#include <QTextTable>
#include <optional>

bool LazyDocumentLayout::followTableTyping(const QTextBlock& block, int from, int removed,
                                           int added)
{
    if (document()->pageSize().isNull() || contentWidth() != m_width)
        return false;
    QTextTable* table = topLevelTableOf(document(), block.position());
    if (!table)
        return false;
    const int item = itemOf(block);
    const auto found = m_tables.find(table);
    if (!laidOut(std::size_t(item)) || found == m_tables.end() || !found->second->isValid())
        return false;
    TableCopy& copy = *found->second;
    const double afterXBefore = copy.afterX();
    const std::optional<TableCopy::Followed> followed =
        copy.follow(*document(), from, removed, added);
    if (!followed) {
        // A copy that could not follow the edit is dropped rather than drawn again.
        m_tables.erase(found);
        return false;
    }
    m_laidOutCount += followed->laidOut;
    keepShaping(block);
    const double top = topOffset() + m_index.offsetOf(std::size_t(item));
    const double heightBefore = m_index.height(std::size_t(item));
    const double moved = copy.height() - heightBefore;
    if (moved != 0) {
        m_index.setHeight(std::size_t(item), copy.height());
        // Growing from 200 to 220 moves what began at the old foot, top + 200, down by 20.
        moveTextBelow(top + heightBefore, moved);
        emitSizeLater();
    }
    repaintLines(top, followed->changed);
    // An empty paragraph right after the table stands at its bottom right.
    const QTextBlock next = document()->findBlock(table->lastPosition() + 1);
    if (copy.afterX() != afterXBefore && next.isValid() && hiddenAfterTable(next)) {
        invalidate(next);
        emit update(QRectF(0, top + copy.height() - 2 * m_averageLine, 1e7, 4 * m_averageLine));
    }
    return true;
}
