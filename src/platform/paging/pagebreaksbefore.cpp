#include "pagebreaksbefore.h"

#include "platform/rtf/textformats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Whether kept words ("\keepn\pagebb\outlinelevel1") say the paragraph starts a page: the
// last \pagebb decides, \pagebb0 says no.
bool startsAPage(const QString& words)
{
    bool starts = false;
    for (const QStringView word : QStringView(words).split(u'\\', Qt::SkipEmptyParts)) {
        qsizetype letters = 0;
        while (letters < word.size() && word[letters].isLetter())
            ++letters;
        if (word.first(letters) == u"pagebb")
            starts = letters == word.size() || word.sliced(letters).toInt() != 0;
    }
    return starts;
}

} // namespace

void breakPagesBefore(QTextDocument& document)
{
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat format = b.blockFormat();
        if (!format.hasProperty(rtf::KeptParagraphWords) ||
            !startsAPage(format.stringProperty(rtf::KeptParagraphWords)))
            continue;
        QTextBlockFormat breaks;
        breaks.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).mergeBlockFormat(breaks);
    }
    edit.endEditBlock();
}
