// The builder's character words.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "textformats.h"
#include "tokenvalues.h"

#include <QTextCharFormat>
#include <algorithm>
#include <utility>

namespace rtf {

namespace {

// Qt's style for each underline word, and the finer kind kept to be written back.
std::pair<QTextCharFormat::UnderlineStyle, UnderlineKind> underlineOf(Word word)
{
    using U = QTextCharFormat::UnderlineStyle;
    using K = UnderlineKind;
    switch (word) {
    case Word::uldb:
        return {U::SingleUnderline, K::Double};
    case Word::ulth:
        return {U::SingleUnderline, K::Thick};
    case Word::ulw:
        return {U::SingleUnderline, K::Words};
    case Word::uld:
        return {U::DotLine, K::Plain};
    case Word::ulthd:
        return {U::DotLine, K::ThickDotted};
    case Word::uldash:
        return {U::DashUnderline, K::Plain};
    case Word::ulthdash:
        return {U::DashUnderline, K::ThickDash};
    case Word::ulldash:
        return {U::DashUnderline, K::LongDash};
    case Word::ulthldash:
        return {U::DashUnderline, K::ThickLongDash};
    case Word::uldashd:
        return {U::DashDotLine, K::Plain};
    case Word::ulthdashd:
        return {U::DashDotLine, K::ThickDashDot};
    case Word::uldashdd:
        return {U::DashDotDotLine, K::Plain};
    case Word::ulthdashdd:
        return {U::DashDotDotLine, K::ThickDashDotDot};
    case Word::ulwave:
        return {U::WaveUnderline, K::Plain};
    case Word::ulhwave:
        return {U::WaveUnderline, K::HeavyWave};
    case Word::ululdbwave:
        return {U::WaveUnderline, K::DoubleWave};
    default:
        return {U::SingleUnderline, K::Plain};
    }
}

} // namespace

// Changes the character state of the innermost group and returns false for a word that is not a
// character word. A value mostly goes in together with its bit in charGiven: effectiveChars lays
// the styles' values only over properties whose bit is clear, so a value stored without its bit
// can lose to a style.
bool RtfBuilder::characterWord(Word word, const Token& token)
{
    GroupState& group = state();
    CharState& chars = group.chars;
    const bool on = toggleValue(token);
    using U = QTextCharFormat::UnderlineStyle;
    const auto underline = [&](U style) {
        chars.underline = std::uint8_t(on ? style : U::NoUnderline);
        group.charGiven |= CharUnderline;
    };
    const auto given = [&](std::uint16_t bit) {
        group.charGiven |= bit;
        return true;
    };
    // This depends on the order of the Word enumerators: what stands from lang to charscalex is
    // kept as a written word and never reaches the switch, so an enumerator put between them is
    // kept too.
    if (word >= Word::lang && word <= Word::charscalex) {
        chars.kept = withKeptWord(chars.kept, token);
        return true;
    }
    switch (word) {
    case Word::plain: {
        // The link belongs to the field around the text, not to the run's look, so it outlives
        // \plain; without this the rest of a link's text would lose its target.
        const int link = chars.link;
        chars = CharState{};
        chars.font = m_defaultFont;
        chars.link = link;
        // The default font counts as given, so a style's font does not replace it. The other bits
        // are dropped, which lets the styles' values show again.
        group.charGiven = m_defaultFont >= 0 ? CharFont : 0;
        group.charStyle = -1;
        group.encodingFont = -1;
        group.doubleByte = false;
        group.rightToLeft = false;
        return true;
    }
    case Word::ltrpar:
    case Word::rtlpar:
        // Other readers end the run kind here too.
        group.doubleByte = false;
        group.rightToLeft = false;
        return true;
    case Word::loch:
    case Word::hich:
    case Word::dbch:
    case Word::rtlch:
    case Word::ltrch:
        // One run kind at a time: each of these ends the one before.
        group.doubleByte = word == Word::dbch;
        group.rightToLeft = word == Word::rtlch;
        return true;
    case Word::f:
    case Word::af:
        // The slots as other readers fill them: \f after \dbch and \af after \dbch or \rtlch
        // name the East Asian or complex script font, the rest the Latin one.
        if (group.doubleByte) {
            chars.asianFont = token.parameter;
            group.charGiven |= CharAsianFont;
        } else if (word == Word::af && group.rightToLeft) {
            chars.complexFont = token.parameter;
            group.charGiven |= CharComplexFont;
        } else {
            chars.font = token.parameter;
            group.charGiven |= CharFont;
        }
        // The encoding font follows \f whichever slot that filled, and \af never moves it:
        // \dbch\f5 sets both asianFont and encodingFont to 5, \dbch\af5 only asianFont.
        if (word == Word::f)
            group.encodingFont = token.parameter;
        return true;
    case Word::b:
        chars.bold = on;
        return given(CharBold);
    case Word::i:
        chars.italic = on;
        return given(CharItalic);
    case Word::strike:
    case Word::striked:
        chars.strike = on;
        return given(CharStrike);
    case Word::ul:
    case Word::uldb:
    case Word::ulth:
    case Word::ulw:
    case Word::uld:
    case Word::ulthd:
    case Word::uldash:
    case Word::ulthdash:
    case Word::ulldash:
    case Word::ulthldash:
    case Word::uldashd:
    case Word::ulthdashd:
    case Word::uldashdd:
    case Word::ulthdashdd:
    case Word::ulwave:
    case Word::ulhwave:
    case Word::ululdbwave: {
        const auto [style, kind] = underlineOf(word);
        underline(style);
        // With the line off the kind goes back to Plain, so no finer kind is left behind for a
        // line that is not there.
        chars.underlineKind = std::uint8_t(on ? kind : UnderlineKind::Plain);
        return true;
    }
    case Word::ulnone:
        chars.underline = U::NoUnderline;
        chars.underlineKind = 0;
        return given(CharUnderline);
    case Word::fs:
        // Sizes are in half points: \fs30 is 15 pt. A missing, zero or negative size becomes 24,
        // which is 12 pt, and a huge one is capped.
        chars.halfPoints = token.hasParameter && token.parameter > 0
                               ? std::min(token.parameter, limits::MaxHalfPoints)
                               : 24;
        return given(CharSize);
    case Word::cf:
        // The index is stored unchecked; makeCharFormat sets no colour for one the table lacks.
        // \cf0 sets the bit too and so overrides a style's colour.
        chars.colour = token.parameter;
        return given(CharColour);
    case Word::ulc:
        // No bit covers the underline colour, and copyChars does not copy it: it comes from the
        // run alone.
        chars.underlineColour = token.parameter;
        return true;
    case Word::cb:
    case Word::highlight:
    case Word::chcbpat:
        // These three words share one value, the latest winning. Index 0 means no background, and
        // its bit keeps a style's background away.
        chars.background = token.parameter > 0 ? token.parameter : -1;
        return given(CharBackground);
    case Word::up:
    case Word::dn: {
        // Without a number the shift is 6 half points, 3 pt. The clamp is the same on both sides,
        // so the negation for \dn stays in range: \dn4 stores -4.
        const int halfPoints =
            token.hasParameter
                ? std::clamp(token.parameter, -limits::MaxHalfPoints, limits::MaxHalfPoints)
                : 6;
        chars.offsetHalfPoints = word == Word::up ? halfPoints : -halfPoints;
        return given(CharOffset);
    }
    // Each of these turns off only itself: \super\sub0 is superscript, \scaps\caps0 small
    // capitals.
    case Word::super:
        // 1 is superscript and 2 subscript; turning on one replaces the other.
        chars.vertical = on ? 1 : chars.vertical == 1 ? 0 : chars.vertical;
        return given(CharVertical);
    case Word::sub:
        chars.vertical = on ? 2 : chars.vertical == 2 ? 0 : chars.vertical;
        return given(CharVertical);
    case Word::nosupersub:
        chars.vertical = 0;
        return given(CharVertical);
    case Word::caps:
        // 1 is all capitals and 2 small capitals, so \caps\scaps ends as 2.
        chars.caps = on ? 1 : chars.caps == 1 ? 0 : chars.caps;
        return given(CharCaps);
    case Word::scaps:
        chars.caps = on ? 2 : chars.caps == 2 ? 0 : chars.caps;
        return given(CharCaps);
    case Word::v:
        chars.hidden = on;
        return given(CharHidden);
    default:
        return false;
    }
}

} // namespace rtf
