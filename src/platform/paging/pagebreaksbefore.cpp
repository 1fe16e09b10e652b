/*
 * Walks the blocks from first to last and turns a paragraph's call for a new page into a page
 * break that Qt's layout obeys. The call comes from a section start or from the words kept in the
 * block's format. A paragraph directly in the root frame takes the break itself; one inside a
 * table passes it to the outermost table.
 */
#include "pagebreaksbefore.h"

#include "platform/rtf/sections.h"
#include "platform/rtf/textformats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace {

// Whether kept words ("\keepn\pagebb\outlinelevel1") say the paragraph starts a page: the
// last \pagebb decides, \pagebb0 says no.
bool startsAPage(const QString& words)
{
    bool starts = false;
    for (const QStringView word : QStringView(words).split(u'\\', Qt::SkipEmptyParts)) {
        qsizetype letters = 0;
        // Parts a word's name from its number: "pagebb0" gives six letters and "0", so no break,
        // while a bare "pagebb" leaves nothing over and means yes.
        while (letters < word.size() && word[letters].isLetter())
            ++letters;
        if (word.first(letters) == u"pagebb")
            starts = letters == word.size() || word.sliced(letters).toInt() != 0;
    }
    return starts;
}

bool startsAPage(const QTextBlock& block)
{
    if (rtf::startsSectionOnANewPage(block))
        return true;
    const QTextBlockFormat format = block.blockFormat();
    return format.hasProperty(rtf::KeptParagraphWords) &&
           startsAPage(format.stringProperty(rtf::KeptParagraphWords));
}

} // namespace

void breakPagesBefore(QTextDocument& document)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (!startsAPage(b))
            continue;
        // Qt breaks no page inside a table: a table that starts a page breaks before itself.
        QTextFrame* frame = QTextCursor(b).currentFrame();
        if (frame != document.rootFrame()) {
            while (frame->parentFrame() != document.rootFrame())
                frame = frame->parentFrame();
            // Only the table's first paragraph counts; a break asked for further inside is
            // dropped.
            if (frame->firstPosition() == b.position()) {
                QTextFrameFormat table = frame->frameFormat();
                table.setPageBreakPolicy(table.pageBreakPolicy() |
                                         QTextFormat::PageBreak_AlwaysBefore);
                frame->setFrameFormat(table);
            }
            continue;
        }
        const QTextBlockFormat format = b.blockFormat();
        // Holds the break alone, so the merge leaves the paragraph's other properties as they are.
        QTextBlockFormat breaks;
        breaks.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).mergeBlockFormat(breaks);
    }
    edit.endEditBlock();
}
