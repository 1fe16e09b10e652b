/*
 * Lists a layout's lines as boxes and compares the lists from before and after an edit, from both
 * ends inwards, to unite the boxes of the lines left between.
 */
#include "linechanges.h"

#include <QTextLayout>
#include <algorithm>

std::vector<LineBox> lineBoxes(const QTextLayout& layout, QPointF origin)
{
    std::vector<LineBox> boxes;
    boxes.reserve(std::size_t(layout.lineCount()));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        boxes.push_back({line.textStart(), line.textLength(), line.rect().translated(origin)});
    }
    return boxes;
}

QRectF changedLines(const std::vector<LineBox>& before, const std::vector<LineBox>& after, int at,
                    int removed, int added)
{
    // Lines before the edit and lines after it that kept their text and place show the same.
    const std::size_t common = std::min(before.size(), after.size());
    std::size_t head = 0;
    // A line ending right at the edit is not skipped, as the edit may reach into it.
    while (head < common && before[head].start + before[head].length < at &&
           before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < common - head) {
        const LineBox& b = before[before.size() - 1 - tail];
        const LineBox& a = after[after.size() - 1 - tail];
        // With one character typed, a line that began at 40 has to begin at 41 with the same
        // length and rectangle.
        if (b.start <= at + removed || a.start != b.start + added - removed ||
            a.length != b.length || a.rect != b.rect)
            break;
        ++tail;
    }
    QRectF changed;
    for (std::size_t i = head; i + tail < before.size(); ++i)
        changed |= before[i].rect;
    for (std::size_t i = head; i + tail < after.size(); ++i)
        changed |= after[i].rect;
    return changed;
}
