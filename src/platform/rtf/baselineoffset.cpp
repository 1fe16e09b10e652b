/*
 * Keeps the raising or lowering of characters in two properties of their format: the exact twips,
 * and the percentage of the font size that Qt draws by. The percentage is derived from the twips
 * and the point size, so it goes stale when the size changes. refreshBaselineOffsets then reads
 * the twips of the runs in a range again and merges just the new percentage into them.
 */
#include "baselineoffset.h"

#include "textformats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace rtf {

void setBaselineOffsetTwips(QTextCharFormat& format, int twips)
{
    // Zero takes both properties out instead of storing 0, so the format compares equal to one
    // that had no offset.
    if (twips == 0) {
        format.clearProperty(BaselineOffsetTwips);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    format.setProperty(BaselineOffsetTwips, twips);
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : 12.0;
    // A point is 20 twips: 60 twips are 3 points, which is 25 percent at 12 points and 12.5
    // percent at 24.
    format.setBaselineOffset(twips / 20.0 / points * 100.0);
}

int baselineOffsetTwips(const QTextCharFormat& format)
{
    return format.intProperty(BaselineOffsetTwips);
}

void refreshBaselineOffsets(QTextDocument& document, int start, int end, double defaultPoints)
{
    struct Run
    {
        int from;
        int to;
        double offset;
    };
    // Merging a format joins fragments that have come to match and frees the others, so the
    // runs are all read before the first merge: walking on after one read freed fragments and
    // never ended.
    std::vector<Run> runs;
    for (QTextBlock b = document.findBlock(start); b.isValid() && b.position() <= end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            QTextCharFormat f = frag.charFormat();
            const int twips = baselineOffsetTwips(f);
            // A run with a percentage but no twips goes on: the call below clears its percentage,
            // and 0 is merged.
            if (twips == 0 && f.baselineOffset() == 0)
                continue;
            // The default size goes into this local copy for the calculation; the merge below
            // leaves the run's size alone.
            if (!(f.fontPointSize() > 0))
                f.setFontPointSize(defaultPoints);
            setBaselineOffsetTwips(f, twips);
            runs.push_back({std::max(start, frag.position()),
                            std::min(end, frag.position() + frag.length()), f.baselineOffset()});
        }
    }
    if (runs.empty())
        return;
    QTextCursor c(&document);
    // One edit block makes the merges a single undo step.
    c.beginEditBlock();
    for (const Run& run : runs) {
        QTextCharFormat merge;
        merge.setBaselineOffset(run.offset);
        c.setPosition(run.from);
        c.setPosition(run.to, QTextCursor::KeepAnchor);
        c.mergeCharFormat(merge);
    }
    c.endEditBlock();
}

} // namespace rtf
