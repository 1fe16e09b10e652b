#include "sections.h"

#include "keptrtf.h"
#include "rtftokenizer.h"

#include <QTextBlock>

namespace rtf {

namespace {

// Whether a section's words start it on a new page: unless they say it runs on (\sbknone) or
// starts a column, it does. Its headers' groups have no say.
bool startsOnANewPage(const QVariant& section)
{
    const QByteArray words = KeptRtf::fromVariant(section).rtf;
    RtfTokenizer tokens(words);
    bool starts = true;
    int depth = 0;
    for (Token t = tokens.next(); t.type != Token::Type::End; t = tokens.next()) {
        if (t.type == Token::Type::GroupStart)
            ++depth;
        else if (t.type == Token::Type::GroupEnd)
            --depth;
        else if (t.type == Token::Type::ControlWord && depth == 0)
            starts = t.word == "sbknone" || t.word == "sbkcol"        ? false
                     : t.word.starts_with("sbk") || t.word == "sectd" ? true
                                                                      : starts;
    }
    return starts;
}

} // namespace

bool startsSection(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    if (!format.hasProperty(SectionBreakBefore))
        return false;
    const QTextBlockFormat before = block.previous().blockFormat();
    return before.property(SectionBreakBefore) != format.property(SectionBreakBefore) ||
           before.property(SectionNumber) != format.property(SectionNumber);
}

bool startsSectionOnANewPage(const QTextBlock& block)
{
    return startsSection(block) &&
           startsOnANewPage(block.blockFormat().property(SectionBreakBefore));
}

} // namespace rtf
