// The builder's paragraph words.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "tokenvalues.h"

#include <algorithm>

namespace rtf {

bool RtfBuilder::paragraphWord(Word word, const Token& token)
{
    GroupState& group = state();
    ParaState& para = group.para;
    const bool inBody = group.destination == Destination::Body;
    const auto given = [&](std::uint16_t bit) {
        para.given |= bit;
        return true;
    };
    if (word >= Word::posx && word <= Word::saauto) {
        para.kept = withKeptWord(para.kept, token);
        return true;
    }
    switch (word) {
    case Word::pard: {
        para = ParaState{};
        return true;
    }
    case Word::par:
        if (inBody)
            endParagraph(paragraphDepth());
        return true;
    case Word::sect:
        if (inBody) {
            // The break goes with the next paragraph; an empty one before it is no paragraph.
            endParagraphIfAny(paragraphDepth());
            m_sectionSeen = true;
            m_sectionPending = true;
            m_section = {};
        }
        return true;
    case Word::page:
        // Like \\sect, it ends a paragraph only when one has begun.
        if (inBody) {
            endParagraphIfAny(paragraphDepth());
            m_pageBreakBefore = true;
        }
        return true;
    case Word::line:
        if (inBody)
            appendToBody(u"\u2028");
        return true;
    case Word::ql:
        para.alignment = 0;
        return given(ParaAlignment);
    case Word::qr:
        para.alignment = 1;
        return given(ParaAlignment);
    case Word::qc:
        para.alignment = 2;
        return given(ParaAlignment);
    case Word::qj:
    case Word::qd:
        para.alignment = 3;
        return given(ParaAlignment);
    case Word::li:
        para.left = twips(token);
        return given(ParaLeft);
    case Word::ri:
        para.right = twips(token);
        return given(ParaRight);
    // The indents at the paragraph's start and end, which are the left and right ones in a
    // paragraph from left to right; some writers give only these. \li and \ri come first.
    case Word::lin:
        if (!(para.given & ParaLeft))
            para.left = twips(token);
        return given(ParaLeft);
    case Word::rin:
        if (!(para.given & ParaRight))
            para.right = twips(token);
        return given(ParaRight);
    case Word::fi:
        para.first = twips(token);
        return given(ParaFirst);
    case Word::sb:
        para.before = twips(token);
        return given(ParaBefore);
    case Word::sa:
        para.after = twips(token);
        return given(ParaAfter);
    case Word::sl:
        para.lineSpacing = twips(token);
        return given(ParaLineSpacing);
    case Word::slmult:
        para.lineMultiple = token.parameter == 1;
        return given(ParaLineSpacing);
    case Word::intbl:
        para.inTable = toggleValue(token);
        return true;
    case Word::itap:
        para.tableDepth = std::clamp(token.parameter, 0, limits::MaxTableDepth);
        para.inTable = para.tableDepth > 0;
        return true;
    case Word::ls:
        para.listOverride = token.parameter;
        return given(ParaList);
    case Word::cbpat:
        para.shading = token.parameter;
        return given(ParaShading);
    case Word::tqr:
        para.tabKind = TabStop::Right;
        return true;
    case Word::tqc:
        para.tabKind = TabStop::Centre;
        return true;
    case Word::tqdec:
        para.tabKind = TabStop::Decimal;
        return true;
    case Word::tldot:
    case Word::tlhyph:
    case Word::tlul:
    case Word::tlth:
    case Word::tleq:
    case Word::tlmdot:
        para.tabLeader = std::uint8_t(TabStop::Dots + (int(word) - int(Word::tldot)));
        return true;
    case Word::tx:
    case Word::tb: // a bar tab: shown as a stop
        addTabStop(para, twips(token));
        return given(ParaTabs);
    case Word::ilvl:
        para.listLevel = std::clamp(token.parameter, 0, limits::MaxListLevel);
        return given(ParaList);
    case Word::pnlvlblt:
        para.pnNumbering = ListNumbering::Bullet;
        para.pnLevel = 0;
        para.pnContinues = false;
        return true;
    case Word::pnlvlbody:
        para.pnNumbering = ListNumbering::Decimal;
        para.pnLevel = 0;
        para.pnContinues = false;
        return true;
    case Word::pnlvlcont:
        para.pnNumbering = ListNumbering::None;
        para.pnContinues = true;
        return true;
    case Word::pnlvl:
        para.pnContinues = false;
        para.pnLevel = std::clamp(token.parameter - 1, 0, limits::MaxListLevel);
        if (para.pnNumbering == ListNumbering::None)
            para.pnNumbering = ListNumbering::Decimal;
        return true;
    case Word::pndec:
    case Word::pnucltr:
    case Word::pnlcltr:
    case Word::pnucrm:
    case Word::pnlcrm:
        // The kind of number a continued paragraph would have: it shows none.
        if (para.pnNumbering != ListNumbering::Bullet && !para.pnContinues) {
            para.pnNumbering = word == Word::pndec     ? ListNumbering::Decimal
                               : word == Word::pnucltr ? ListNumbering::UpperAlpha
                               : word == Word::pnlcltr ? ListNumbering::LowerAlpha
                               : word == Word::pnucrm  ? ListNumbering::UpperRoman
                                                       : ListNumbering::LowerRoman;
        }
        return true;
    case Word::pnf:
        // The bullet and the texts around a number are written in this font's code page: a
        // symbol font's bullet read in the paragraph's showed as a character not there.
        group.encodingFont = token.parameter;
        return true;
    case Word::pnstart:
        para.pnStart = token.parameter;
        return true;
    default:
        return false;
    }
}

} // namespace rtf
