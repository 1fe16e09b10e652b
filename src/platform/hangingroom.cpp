#include "hangingroom.h"

#include "rtf/listitems.h"
#include "twips.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

void giveHangingLinesRoom(QTextDocument& document)
{
    double overhang = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        overhang = std::max(overhang, -(f.leftMargin() + f.textIndent()));
        // A list item's marker stands at the first line's indent the file gave it.
        if (b.textList()) {
            if (const auto kept = rtf::keptListItemIndents(b))
                overhang = std::max(overhang, -twipsToDocument(kept->left + kept->first));
        }
    }
    // A table that stands out left of the margin by its cells' padding (a negative \trleft).
    for (const QTextFrame* child : document.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(child))
            overhang = std::max(overhang, -table->format().leftMargin());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    const double left = document.documentMargin() + overhang;
    if (overhang <= 0) {
        if (!frame.hasProperty(QTextFormat::FrameLeftMargin))
            return;
        frame.clearProperty(QTextFormat::FrameLeftMargin);
    } else if (frame.hasProperty(QTextFormat::FrameLeftMargin) && frame.leftMargin() == left) {
        return;
    } else {
        frame.setLeftMargin(left);
    }
    document.rootFrame()->setFrameFormat(frame);
}
