#include "hangingroom.h"

#include "rtf/listitems.h"
#include "twips.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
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
