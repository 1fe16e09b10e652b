#include "sections.h"

#include "keptrtf.h"

#include <QTextBlock>

namespace rtf {

bool startsSection(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(SectionBreakBefore))
        return false;
    const QTextBlockFormat before = block.previous().blockFormat();
    return before.property(SectionBreakBefore) != format.property(SectionBreakBefore) ||
           before.property(SectionNumber) != format.property(SectionNumber);
}

} // namespace rtf
