// The builder's share of what the window does not show: kept RTF, the page and the sections.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "rtfoutput.h"
#include "wordruns.h"

#include <algorithm>

namespace rtf {

// Every slice of source that becomes KeptRtf passes through here: keepGroup, keptGroup and
// endObject all call it. The slice goes to keepRtf with lookups into the builder's font and colour
// tables. The code page helpers are handed over only with looseSpaces, otherwise a null pointer
// goes in their place. It reads the top of m_stack, so call it while the group whose settings
// apply is still there.
KeptRtf RtfBuilder::keep(QByteArrayView raw, bool looseSpaces) const
{
    // A list table's text is level numbers and bullets, bytes that are no text of a code page.
    // 0 for a font of the default set (\\fcharset1): its text in the document's code page, but as
    // \\u, since some readers take that set as none.
    const auto fontCodePage = [this](int number) {
        const auto font = m_fonts.find(number < 0 ? m_defaultFont : number);
        if (font == m_fonts.end())
            return m_documentCodePage;
        // Tested before codePage, so a font of this set gives 0 even when it has a code page of
        // its own.
        if (font->second.traits.charset == 1)
            return 0;
        return font->second.codePage != 0 ? font->second.codePage : m_documentCodePage;
    };
    const GroupState& group = m_stack.back();
    // A font set by \pnf wins over the character font; a negative encodingFont means none was
    // given.
    KeptDecoding decoding{
        fontCodePage, fontCodePage(group.encodingFont >= 0 ? group.encodingFont : group.chars.font),
        group.unicodeSkip, [this](int page) -> CodePageDecoder& {
            // The 0 that fontCodePage gives for the default set still has to be decoded somehow,
            // so here it becomes the document's code page.
            return m_codePages.decoder(page != 0 ? page : m_documentCodePage);
        }};
    return keepRtf(
        raw,
        [this](int number) {
            const auto font = m_fonts.find(number);
            return font != m_fonts.end() && !font->second.name.isEmpty()
                       ? keptFont(font->second.name, font->second.traits)
                       : QString();
        },
        [this](int index) {
            // The sign is tested before the cast, which would turn -1 into a huge index. An entry
            // without a colour gives an invalid QColor, like an index out of range.
            if (index >= 0 && size_t(index) < m_colours.size() && m_colours[size_t(index)])
                return *m_colours[size_t(index)];
            return QColor();
        },
        looseSpaces, looseSpaces ? &decoding : nullptr);
}

// The group that just closed, braces included.
KeptRtf RtfBuilder::keptGroup(const GroupState& closed, bool looseSpaces) const
{
    const qsizetype start = std::clamp<qsizetype>(closed.groupStart, 0, m_data.size());
    // The lower bound is start, so the length cannot be negative. With 100 bytes, a start of 40
    // and a position of 103, the slice is the 60 bytes from 40.
    const qsizetype end = std::clamp<qsizetype>(m_tokens.position(), start, m_data.size());
    return keep(m_data.sliced(start, end - start), looseSpaces);
}

// Order matters: the start is read from the group's state, the tokens then move past the group,
// and keep runs before popGroup because it needs that state. Only \info may come from outside the
// body.
void RtfBuilder::keepGroup(Word word)
{
    const Destination destination = state().destination;
    if (m_stack.size() <= 2 || m_overflowDepth > 0 ||
        (destination != Destination::Body && word != Word::info)) {
        skipGroup();
        return;
    }
    const qsizetype start = state().groupStart;
    m_tokens.skipGroup();
    const qsizetype end = std::min(m_tokens.position(), m_data.size());
    KeptRtf kept = keep(m_data.sliced(start, end - start));
    popGroup();
    switch (word) {
    case Word::info:
        // The first \info with content wins; a later one is consumed and dropped.
        if (m_parts.info.isEmpty())
            m_parts.info = std::move(kept);
        break;
    // Before the first \sect these belong to the first section. After it they gather in m_section,
    // which \sect empties and completeParagraph attaches to the section's first paragraph.
    case Word::header:
    case Word::headerl:
    case Word::headerr:
    case Word::headerf:
    case Word::footer:
    case Word::footerl:
    case Word::footerr:
    case Word::footerf:
        (m_sectionSeen ? m_section : m_parts.firstSection).append(kept);
        break;
    default:
        keepInPlace(kept);
        break;
    }
}

void RtfBuilder::keepInPlace(const KeptRtf& kept)
{
    // markLastCharacters refuses a picture's run, so what follows a picture goes to m_keptBefore,
    // as it does when the paragraph has no text yet.
    if (!m_paragraph.text.isEmpty() && !m_paragraph.runs.empty() &&
        m_paragraph.runs.back().picture < 0)
        m_keptAfter.append(kept);
    else
        m_keptBefore.append(kept);
}

void RtfBuilder::flushKeptAfter()
{
    if (m_keptAfter.isEmpty())
        return;
    // Starts from what the last run already carries, since setting the property replaces its
    // value. The paragraph must have a run whenever m_keptAfter holds something.
    KeptRtf kept = KeptRtf::fromFormat(m_paragraph.runs.back().format, KeptAfter);
    kept.append(m_keptAfter);
    m_keptAfter = {};
    markLastCharacters(1, KeptAfter, kept.toVariant());
}

void RtfBuilder::markLastCharacters(qsizetype count, int property, const QVariant& value)
{
    if (m_paragraph.runs.empty() || m_paragraph.runs.back().picture >= 0)
        return;
    Run& last = m_paragraph.runs.back();
    // A footnote's mark stays one run, so that it is still seen as the mark.
    if (last.format.hasProperty(FootnoteMark))
        count = m_paragraph.text.size() - last.start;
    // Never reaches back past the last run. For a run starting at 10 in a text of 15, a count of 1
    // splits it at 14, while a count of 8 gives 10 and reformats the whole run.
    const qsizetype at = std::max(last.start, m_paragraph.text.size() - count);
    // A copy, so that after a split the characters before the new run keep their old format.
    QTextCharFormat format = last.format;
    format.setProperty(property, value);
    if (at > last.start)
        m_paragraph.runs.push_back(Run{at, format, -1});
    else
        last.format = format;
    m_formatValid = false;
}

// Hidden text, in the format it has, goes with the characters around it.
void RtfBuilder::keepHidden(const CharState& chars, QStringView text)
{
    KeptRtf kept;
    RtfOutput out;
    out += '{';
    const auto font = m_fonts.find(chars.font);
    if (font != m_fonts.end() && !font->second.name.isEmpty()) {
        // The fragment has its own small tables, so its only font is \f0 whatever number the
        // document gave it.
        kept.fonts.append(keptFont(font->second.name, font->second.traits));
        out += "\\f0";
    }
    out += "\\fs" + QByteArray::number(chars.halfPoints);
    if (chars.bold)
        out += "\\b";
    if (chars.italic)
        out += "\\i";
    if (chars.underline != 0)
        out += "\\ul";
    if (chars.strike)
        out += "\\strike";
    if (chars.colour >= 0 && size_t(chars.colour) < m_colours.size() &&
        m_colours[size_t(chars.colour)]) {
        // The mask drops the alpha byte: 0xffff0000 becomes 0xff0000. The sole colour is \cf1,
        // since \cf0 is the automatic one in RTF.
        kept.colours.append(m_colours[size_t(chars.colour)]->rgb() & 0xffffff);
        out += "\\cf1";
    }
    if (chars.vertical == 1)
        out += "\\super";
    else if (chars.vertical == 2)
        out += "\\sub";
    if (chars.caps == 1)
        out += "\\caps";
    else if (chars.caps == 2)
        out += "\\scaps";
    if (chars.kept > 0 && size_t(chars.kept) < m_keptWordSets.size())
        out += m_keptWordSets[size_t(chars.kept)];
    // The space ends the control word and is not part of the hidden text.
    out += "\\v ";
    out.text(text);
    out += '}';
    kept.rtf = out.bytes();
    keepInPlace(kept);
}

bool RtfBuilder::pageWord(Word word, const Token& token)
{
    if (state().destination != Destination::Body)
        return false;
    const int value = std::clamp(token.parameter, 0, limits::MaxPageTwips);
    // Section words of later sections go with their section; those of the first give the page.
    const bool firstSection = !m_sectionSeen;
    const auto page = [this]() -> PageSetup& {
        // Created by the first word that sets a value, so a document without such words leaves the
        // page unset.
        if (!m_parts.page)
            m_parts.page = PageSetup{};
        return *m_parts.page;
    };
    const auto sectionWord = [&] {
        const QByteArray text = writtenWord(token);
        QByteArray& words = (firstSection ? m_parts.firstSection : m_section).rtf;
        // Some writers repeat \sectd after every field; once says it all.
        if (word != Word::sectd || !words.contains(text))
            words += text;
        return true;
    };
    switch (word) {
    case Word::paperw:
        page().paperWidth = value;
        return true;
    case Word::paperh:
        page().paperHeight = value;
        return true;
    case Word::margl:
        page().marginLeft = value;
        return true;
    case Word::margr:
        page().marginRight = value;
        return true;
    case Word::margt:
        page().marginTop = value;
        return true;
    case Word::margb:
        page().marginBottom = value;
        return true;
    case Word::gutter:
        page().gutter = value;
        return true;
    case Word::landscape:
        page().landscape = true;
        return true;
    case Word::pgwsxn:
    case Word::pghsxn:
    case Word::marglsxn:
    case Word::margrsxn:
    case Word::margtsxn:
    case Word::margbsxn:
    case Word::guttersxn:
    case Word::lndscpsxn:
        if (!firstSection)
            return sectionWord();
        // Must cover the same words as the outer labels: the default stands for \lndscpsxn alone,
        // and a word added only above would turn the page to landscape.
        switch (word) {
        case Word::pgwsxn:
            page().paperWidth = value;
            break;
        case Word::pghsxn:
            page().paperHeight = value;
            break;
        case Word::marglsxn:
            page().marginLeft = value;
            break;
        case Word::margrsxn:
            page().marginRight = value;
            break;
        case Word::margtsxn:
            page().marginTop = value;
            break;
        case Word::margbsxn:
            page().marginBottom = value;
            break;
        case Word::guttersxn:
            page().gutter = value;
            break;
        default:
            page().landscape = true;
            break;
        }
        return true;
    case Word::facingp:
        // Odd and even pages differ throughout the document, not in one section.
        m_parts.words.rtf = withWord(m_parts.words.rtf, "\\facingp");
        return true;
    case Word::sectd:
    case Word::titlepg:
    case Word::headery:
    case Word::footery:
    case Word::pgncont:
    case Word::sbknone:
    case Word::sbkcol:
    case Word::sbkpage:
    case Word::sbkeven:
    case Word::sbkodd:
    case Word::cols:
    case Word::colsx:
    case Word::pgnstarts:
    case Word::pgnrestart:
        // These have no field in the page setup, so even the first section's are kept as words.
        return sectionWord();
    default:
        return false;
    }
}

} // namespace rtf
