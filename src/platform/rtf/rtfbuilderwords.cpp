// The builder's dispatch of control words, and the document's and header tables' words.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "wordruns.h"

#include <algorithm>

namespace rtf {

// Looks up each control word, settles those that open, skip or keep a group by their kind, and
// offers the others to one handler after another until one returns true. The order of the handlers
// counts: \f and \ls mean one thing inside the font and override tables and another in text, so
// the table handler comes first and declines them elsewhere. Fonts, colours, lists and defaults
// set here are what later text is decoded and formatted with.
void RtfBuilder::handleWord(const Token& token)
{
    const WordInfo info = lookupWord(token.word);
    GroupState& group = state();
    const bool ignorable = group.ignorable;
    // The \* mark holds for the next word only, so it is read and cleared before any of the
    // returns below.
    group.ignorable = false;
    if (info.id == Word::Unknown) {
        // Unknown words are skipped; unknown \* destinations with all they hold.
        if (ignorable)
            skipGroup();
        return;
    }
    if (group.destination == Destination::Upr && info.id != Word::ud) {
        // Only the Unicode half of \upr is read.
        if (info.kind == WordKind::Destination || info.kind == WordKind::SkipGroup)
            skipGroup();
        return;
    }
    if (info.kind == WordKind::SkipGroup) {
        skipGroup();
        return;
    }
    if (info.kind == WordKind::Keep) {
        keepGroup(info.id);
        return;
    }
    if (info.kind == WordKind::Destination) {
        if (m_overflowDepth > 0) {
            // Past the depth limit groups share one state, which a destination would change
            // for good: results flow on into the text around, other destinations are dropped.
            if (info.id != Word::fldrslt && info.id != Word::result && info.id != Word::ud)
                skipGroup();
            return;
        }
        destinationWord(info.id);
        return;
    }
    if (info.kind == WordKind::Symbol) {
        // Symbol words make text only in the body; in a font name or a field's instruction they
        // are dropped.
        if (group.destination == Destination::Body) {
            const QChar c(symbolCharacter(info.id));
            appendToBody(QStringView(&c, 1));
        }
        return;
    }
    // Evaluation stops at the first handler that takes the word, so one that wrongly returned true
    // would hide it from all those after it.
    if (documentWord(info.id, token) || tableOfHeaderWord(info.id, token) ||
        pictureWord(info.id, token) || characterWord(info.id, token) || pageWord(info.id, token))
        return;
    // m_lastPara is also set when text is added; setting it here records a change that no text
    // follows. Words in the style sheet leave it alone.
    if (paragraphWord(info.id, token)) {
        if (state().destination == Destination::Body)
            m_lastPara = state().para;
        return;
    }
    if (borderWord(info.id, token)) {
        // Only borders of paragraphs matter to m_lastPara, and the comparison picks them by the
        // order of the owners in BorderTarget.
        if (state().destination == Destination::Body && m_borderTarget.owner <= BorderTarget::Box)
            m_lastPara = state().para;
        return;
    }
    // The last handler's answer isn't needed: a known word that none of them takes has no effect.
    tableWord(info.id, token);
}

// True means that the word belongs here, even when its value or place made it do nothing.
bool RtfBuilder::documentWord(Word word, const Token& token)
{
    GroupState& group = state();
    switch (word) {
    case Word::ansi:
        m_documentCodePage = 1252;
        return true;
    case Word::mac:
        m_documentCodePage = 10000;
        return true;
    case Word::pc:
        m_documentCodePage = 437;
        return true;
    case Word::pca:
        m_documentCodePage = 850;
        return true;
    case Word::ansicpg:
        // A missing or senseless page number falls back to 1252, the same as \ansi.
        m_documentCodePage = token.parameter > 0 ? token.parameter : 1252;
        return true;
    case Word::deff:
        m_defaultFont = token.parameter;
        // The current group takes the font as well, so text before any \f already uses it. The
        // font table usually comes later, so the number need not be known yet.
        group.chars.font = token.parameter;
        group.charGiven |= CharFont;
        return true;
    case Word::deftab:
        if (token.parameter > 0)
            m_defaultTab = std::min(token.parameter, limits::MaxTwips);
        return true;
    case Word::deflang:
    case Word::deflangfe:
    case Word::adeflang:
        // The language of text that names none, kept for the file written back. English is
        // what the writer gives a file that names none.
        if (group.destination == Destination::Body && token.hasParameter &&
            !(word == Word::deflang && token.parameter == 1033))
            m_parts.words.rtf = withWord(m_parts.words.rtf, writtenWord(token));
        return true;
    case Word::uc:
        group.unicodeSkip = std::clamp(token.parameter, 0, limits::MaxUnicodeSkip);
        return true;
    case Word::u:
        appendUnicode(token.parameter);
        return true;
    case Word::chftn:
        // The footnote's mark; its text stays out of the body.
        if (group.destination == Destination::Body) {
            // The number is used up even if the mark turns out to be hidden, so the marks after it
            // keep their count.
            const QString mark = QString::number(++m_footnotes);
            // Hidden text never reaches the paragraph, so the growth in length tells whether there
            // is a mark to label: two characters for note 12, none if hidden.
            const qsizetype before = m_paragraph.text.size();
            appendToBody(mark);
            if (m_paragraph.text.size() > before)
                markLastCharacters(m_paragraph.text.size() - before, FootnoteMark, mark);
        }
        return true;
    case Word::chatn:
        // The mark of an annotation, shown by its own group.
        if (group.destination == Destination::Body)
            keepInPlace(KeptRtf{"\\chatn", {}, {}});
        return true;
    case Word::rtf:
        return true;
    default:
        return false;
    }
}

// The font, colour, style and list tables.
bool RtfBuilder::tableOfHeaderWord(Word word, const Token& token)
{
    GroupState& group = state();
    const Destination destination = group.destination;
    switch (word) {
    case Word::f:
        if (destination != Destination::FontTable)
            return false;
        // Must come before the entry changes, or a name with no semicolon would go to the next
        // font.
        finishFontName();
        m_fontEntry = token.parameter;
        // The bare lookup creates the entry, so the font exists even if no other word describes
        // it.
        m_fonts[m_fontEntry];
        return true;
    case Word::fcharset:
        if (destination == Destination::FontTable && m_fontEntry >= 0) {
            Font& font = m_fonts[m_fontEntry];
            // A set no reader knows is the default one.
            const int charset = token.parameter;
            // Set 1, the default one, is accepted without asking for a code page; other numbers
            // need one, and those outside 0 to 255 become 0.
            font.traits.charset =
                charset >= 0 && charset <= 255 && (charset == 1 || codePageForCharset(charset) != 0)
                    ? charset
                    : 0;
            font.codePage = codePageForCharset(token.parameter);
        }
        return true;
    case Word::cpg:
        // Writes the same field as \fcharset, so whichever of the two comes last decides.
        if (destination == Destination::FontTable && m_fontEntry >= 0 && token.parameter > 0)
            m_fonts[m_fontEntry].codePage = token.parameter;
        return true;
    case Word::fnil:
    case Word::froman:
    case Word::fswiss:
    case Word::fmodern:
    case Word::fscript:
    case Word::fdecor:
    case Word::ftech:
    case Word::fbidi:
        if (destination == Destination::FontTable && m_fontEntry >= 0)
            m_fonts[m_fontEntry].traits.kind = int(word) - int(Word::fnil);
        return true;
    case Word::fprq:
        if (destination == Destination::FontTable && m_fontEntry >= 0)
            m_fonts[m_fontEntry].traits.pitch = std::clamp(token.parameter, 0, 2);
        return true;
    case Word::sbasedon:
        if (group.styleEntry)
            group.basedOn = token.parameter;
        return true;
    case Word::red:
    case Word::green:
    case Word::blue:
        if (destination == Destination::ColourTable) {
            // A value of 300 is read as 255, and a component that isn't named stays 0 from the
            // entry before.
            const int value = std::clamp(token.parameter, 0, 255);
            (word == Word::red ? m_red : word == Word::green ? m_green : m_blue) = value;
            // Tells black given as \red0\green0\blue0 from an entry with no components, which is
            // stored without a colour.
            m_colourGiven = true;
        }
        return true;
    case Word::listid:
        // The same word gives a list its identifier in one table and names the list that an
        // override refers to in the other.
        if (destination == Destination::List)
            m_lists.setListId(token.identifier);
        else if (destination == Destination::ListOverride)
            m_lists.setOverrideListId(token.identifier);
        return true;
    case Word::levelnfc:
    case Word::levelnfcn:
        if (destination == Destination::ListLevel)
            m_lists.setLevelFormat(token.parameter);
        return true;
    case Word::levelstartat:
        if (destination == Destination::ListLevel)
            m_lists.setLevelStart(std::clamp(token.parameter, 0, int(limits::MaxParameter)));
        return true;
    case Word::ls:
        // Outside the override table \ls puts a paragraph in a list, so it is left to the handlers
        // further on.
        if (destination != Destination::ListOverride)
            return false;
        m_lists.setOverrideNumber(token.parameter);
        return true;
    case Word::s:
    case Word::cs:
    case Word::ds:
    case Word::ts:
        // Inside a style's entry the number is that of the style being defined; elsewhere it
        // refers to one. There \ds and \ts are accepted but change nothing.
        if (group.styleEntry) {
            group.styleNumber = token.parameter;
            return true;
        }
        // Styles are resolved where the text and paragraphs are made (effectiveChars,
        // effectivePara), as other readers resolve them.
        if (word == Word::s)
            group.para.style = token.parameter;
        else if (word == Word::cs)
            group.charStyle = token.parameter;
        return true;
    default:
        return false;
    }
}

void RtfBuilder::handleSymbol(char symbol)
{
    GroupState& group = state();
    switch (symbol) {
    case '*':
        // Only noted here: handleWord acts on it when the next word turns out to be unknown.
        group.ignorable = true;
        return;
    case '\\':
    case '{':
    case '}':
        // Escaped characters join the waiting bytes, so they keep their place among them and are
        // decoded with them.
        handleText(std::string_view(&symbol, 1));
        return;
    case '\n':
    case '\r':
        // A backslash before a line break means the same as \par.
        if (group.destination == Destination::Body)
            endParagraph(paragraphDepth());
        return;
    case '~':
        // This and the two hyphens below are already Unicode, so they pass by the byte buffer and
        // the font's code page.
        appendText(u"\u00a0");
        return;
    case '-':
        appendText(u"\u00ad");
        return;
    case '_':
        appendText(u"\u2011");
        return;
    default:
        return;
    }
}

} // namespace rtf
