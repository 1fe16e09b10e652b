#include "baselineoffset.h"

#include "textformats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace rtf {

void setBaselineOffsetTwips(QTextCharFormat& format, int twips)
{
    if (twips == 0) {
        format.clearProperty(BaselineOffsetTwips);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    format.setProperty(BaselineOffsetTwips, twips);
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : 12.0;
    format.setBaselineOffset(twips / 20.0 / points * 100.0);
}

int baselineOffsetTwips(const QTextCharFormat& format)
{
    return format.intProperty(BaselineOffsetTwips);
}

void refreshBaselineOffsets(QTextDocument& document, int start, int end, double defaultPoints)
{
    QTextCursor c(&document);
    bool editing = false;
    for (QTextBlock b = document.findBlock(start); b.isValid() && b.position() <= end;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() + frag.length() <= start || frag.position() >= end)
                continue;
            QTextCharFormat f = frag.charFormat();
            const int twips = baselineOffsetTwips(f);
            if (twips == 0 && f.baselineOffset() == 0)
                continue;
            if (!(f.fontPointSize() > 0))
                f.setFontPointSize(defaultPoints);
            setBaselineOffsetTwips(f, twips);
            QTextCharFormat merge;
            merge.setBaselineOffset(f.baselineOffset());
            if (!editing) {
                c.beginEditBlock();
                editing = true;
            }
            c.setPosition(std::max(start, frag.position()));
            c.setPosition(std::min(end, frag.position() + frag.length()), QTextCursor::KeepAnchor);
            c.mergeCharFormat(merge);
        }
    }
    if (editing)
        c.endEditBlock();
}

} // namespace rtf
