#include "documenttext.h"

#include "textformats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace rtf {

namespace {

bool isJoint(const QTextBlock& block)
{
    return block.isValid() && block.length() == 1 && block.blockFormat().hasProperty(TableJoint);
}

// The positions of the empty joints beside the tables in frame, and in their cells.
void collectJoints(const QTextDocument& document, const QTextFrame& frame, std::vector<int>& joints)
{
    for (const QTextFrame* child : frame.childFrames()) {
        collectJoints(document, *child, joints);
        if (!qobject_cast<const QTextTable*>(child))
            continue;
        for (const int beside : {child->firstPosition() - 1, child->lastPosition() + 1})
            if (const QTextBlock b = document.findBlock(beside); isJoint(b) && b.next().isValid())
                joints.push_back(b.position());
    }
}

} // namespace

QString documentText(const QTextDocument& document)
{
    QString text = document.toPlainText();
    std::vector<int> joints;
    collectJoints(document, *document.rootFrame(), joints);
    if (joints.empty())
        return text;
    std::sort(joints.begin(), joints.end());
    joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
    // Each joint is one position of the text, the line break that ends it.
    QString kept;
    kept.reserve(text.size() - qsizetype(joints.size()));
    qsizetype from = 0;
    for (const int at : joints) {
        if (at >= text.size())
            break;
        kept.append(QStringView(text).sliced(from, at - from));
        from = at + 1;
    }
    kept.append(QStringView(text).sliced(from));
    return kept;
}

} // namespace rtf
