// The builder's paragraphs: their formats once their text is in, handed to the tables.

#include "rtfbuilder.h"
#include "rtflimits.h"

#include <algorithm>

namespace rtf {

int RtfBuilder::tableDepth() const
{
    return std::clamp(m_stack.back().para.tableDepth, 1, limits::MaxTableDepth);
}

int RtfBuilder::paragraphDepth() const
{
    return m_stack.back().para.inTable ? tableDepth() : 0;
}

void RtfBuilder::completeParagraph(const ParaState& para)
{
    // \u gives UTF-16 units one by one; a surrogate without its partner is no character.
    if (m_surrogates) {
        QChar* text = m_paragraph.text.data();
        const qsizetype size = m_paragraph.text.size();
        for (qsizetype i = 0; i < size; ++i) {
            if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
        m_surrogates = false;
    }
    const GroupState& group = state();
    const ParaState effective = effectivePara(para);
    ++m_paragraphs;
    flushKeptAfter();
    m_paragraph.format = blockFormat(effective);
    if (m_pageBreakBefore) {
        m_paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakBefore = false;
    }
    if (!m_keptBefore.isEmpty()) {
        m_paragraph.format.setProperty(KeptInParagraph, m_keptBefore.toVariant());
        m_keptBefore = {};
    }
    if (m_sectionPending) {
        m_paragraph.format.setProperty(SectionBreakBefore, m_section.toVariant());
        m_paragraph.format.setProperty(SectionNumber, ++m_sections);
        m_sectionPending = false;
        m_section = {};
    }
    CharState end = effectiveChars(group);
    end.link = -1;
    m_paragraph.endFormat = charFormat(end);
    m_paragraph.list = listRef(effective);
    if (m_paragraph.list.group != 0) {
        // Qt draws a list item's indent its own way; the file's are kept to be written back.
        m_paragraph.format.setProperty(ListItemLeftTwips, effective.left);
        m_paragraph.format.setProperty(ListItemFirstTwips, effective.first);
    }
}

void RtfBuilder::endParagraph(int depth)
{
    flushBytes();
    completeParagraph(state().para);
    m_tables.addParagraph(m_paragraph, depth);
    m_paragraph.clear();
}

void RtfBuilder::endLastParagraph()
{
    flushBytes();
    if (m_paragraph.isEmpty())
        return;
    // No \par ends it: the paragraph has the properties it was last given, even when the group
    // that gave them has closed since.
    const ParaState para = m_lastPara;
    completeParagraph(para);
    m_tables.addParagraph(m_paragraph,
                          para.inTable ? std::clamp(para.tableDepth, 1, limits::MaxTableDepth) : 0);
    m_paragraph.clear();
}

void RtfBuilder::endParagraphIfAny(int depth)
{
    flushBytes();
    if (!m_paragraph.isEmpty())
        endParagraph(depth);
}

void RtfBuilder::endCell(int depth)
{
    // \cell ends a paragraph even when it is empty: an empty cell still has its format.
    endParagraph(depth);
    m_tables.endCell(depth);
}

} // namespace rtf
