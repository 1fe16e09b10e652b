// The builder's formats: group state to Qt's character, block and list formats.

#include "baselineoffset.h"
#include "platform/twips.h"
#include "rtfbuilder.h"
#include "rtflimits.h"
#include "wordruns.h"

#include <algorithm>
#include <tuple>

namespace rtf {

namespace {

// The \pn lists share one group number, apart from those of \ls.
constexpr int LegacyListGroup = -1;

// What other readers do with a style's values of these: the text or paragraph shows the
// default unless it gives the value again itself. A run's values that the style takes from its
// base apply; a paragraph's indents and spacing never come from a style, its own or its base's
// (a heading based on a Normal with 8 pt after has none after). The other values apply.
constexpr std::uint16_t ResetChars = CharFont | CharAsianFont | CharComplexFont | CharSize |
                                     CharColour | CharBold | CharItalic | CharUnderline;
constexpr std::uint16_t ResetPara =
    ParaLeft | ParaRight | ParaFirst | ParaBefore | ParaAfter | ParaLineSpacing;

// The longest chain of styles followed, the style itself included.
constexpr int MaxStyleDepth = 16;
// The largest style number that is packed above two flag bits in one int: 1048576 << 2 is 4194304,
// well within range.
constexpr int MaxSlotStyle = 1 << 20;

// Copies the properties named in bits and leaves the others of the target alone. The link, the
// underline colour and the kept words have no bit here, so no style passes them on.
void copyChars(CharState& to, const CharState& from, std::uint16_t bits)
{
    if (bits & CharFont)
        to.font = from.font;
    if (bits & CharAsianFont)
        to.asianFont = from.asianFont;
    if (bits & CharComplexFont)
        to.complexFont = from.complexFont;
    if (bits & CharSize)
        to.halfPoints = from.halfPoints;
    if (bits & CharColour)
        to.colour = from.colour;
    if (bits & CharBackground)
        to.background = from.background;
    if (bits & CharOffset)
        to.offsetHalfPoints = from.offsetHalfPoints;
    // One bit stands for both: a line style copied without its kind would show the target's old
    // kind on the new line.
    if (bits & CharUnderline) {
        to.underline = from.underline;
        to.underlineKind = from.underlineKind;
    }
    if (bits & CharVertical)
        to.vertical = from.vertical;
    if (bits & CharCaps)
        to.caps = from.caps;
    if (bits & CharBold)
        to.bold = from.bold;
    if (bits & CharItalic)
        to.italic = from.italic;
    if (bits & CharStrike)
        to.strike = from.strike;
    if (bits & CharHidden)
        to.hidden = from.hidden;
}

// The properties whose value is other than the one that a run without them has.
std::uint16_t onBits(const CharState& chars)
{
    // Fonts and size are left out, as they have no off value to compare with. A colour index of 0
    // counts as on here; effectiveChars takes the bit away again when the table has no real colour
    // there.
    std::uint16_t bits = 0;
    for (const auto& [on, bit] :
         {std::pair(chars.colour >= 0, CharColour),
          std::pair(chars.background >= 0, CharBackground),
          std::pair(chars.offsetHalfPoints != 0, CharOffset),
          std::pair(chars.underline != 0, CharUnderline),
          std::pair(chars.vertical != 0, CharVertical), std::pair(chars.caps != 0, CharCaps),
          std::pair(chars.bold, CharBold), std::pair(chars.italic, CharItalic),
          std::pair(chars.strike, CharStrike), std::pair(chars.hidden, CharHidden)}) {
        if (on)
            bits |= bit;
    }
    return bits;
}

// The paragraph's counterpart of copyChars. Values that only mean something together share a bit:
// the line spacing with its multiple flag, and the list with its level.
void copyPara(ParaState& to, const ParaState& from, std::uint16_t bits)
{
    if (bits & ParaLeft)
        to.left = from.left;
    if (bits & ParaRight)
        to.right = from.right;
    if (bits & ParaFirst)
        to.first = from.first;
    if (bits & ParaBefore)
        to.before = from.before;
    if (bits & ParaAfter)
        to.after = from.after;
    if (bits & ParaLineSpacing) {
        to.lineSpacing = from.lineSpacing;
        to.lineMultiple = from.lineMultiple;
    }
    if (bits & ParaAlignment)
        to.alignment = from.alignment;
    if (bits & ParaTabs)
        to.tabs = from.tabs;
    if (bits & ParaShading)
        to.shading = from.shading;
    if (bits & ParaBorders)
        to.borders = from.borders;
    if (bits & ParaList) {
        to.listOverride = from.listOverride;
        to.listLevel = from.listLevel;
    }
}

} // namespace

// Gives each style its values with those of its bases mixed in, so that later lookups need no
// walk. Only the resolved members are written while the styles' own ones are read, so the order in
// which the map yields the styles does not matter.
void RtfBuilder::resolveStyles()
{
    for (auto& [number, style] : m_styles) {
        // Base first: walk up the chain, then lay each style over the one it is based on.
        std::vector<const Style*> chain{&style};
        // The walk ends at a base the sheet lacks, at the depth limit, or at a style already in
        // the chain. With style 1 based on 2 and 2 based on 1, the chain of 1 is 1, 2 and stops
        // there instead of running in a circle.
        for (int base = style.basedOn; base >= 0 && chain.size() < size_t(MaxStyleDepth);) {
            const auto found = m_styles.find(base);
            if (found == m_styles.end() ||
                std::find(chain.begin(), chain.end(), &found->second) != chain.end())
                break;
            chain.push_back(&found->second);
            base = found->second.basedOn;
        }
        CharState chars;
        std::uint16_t charGiven = 0;
        ParaState para;
        // Cleared so that the bits end up as just those some style in the chain gave.
        para.given = 0;
        // From the farthest base to the style itself, so the nearer value wins: over a base with
        // size 24, a style with size 32 and bold resolves to 32 and bold, and a colour only the
        // base gives stays.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            copyChars(chars, (*it)->chars, (*it)->charGiven);
            charGiven |= (*it)->charGiven;
            copyPara(para, (*it)->para, (*it)->para.given);
            para.given |= (*it)->para.given;
        }
        style.resolvedChars = chars;
        style.resolvedCharGiven = charGiven;
        style.resolvedPara = para;
    }
    // The remembered resolution was made from the values before this.
    m_effective.reset();
}

// Works out which of the document's styles each of the file's stands for. Without host styles no
// map is made, and the file's style numbers are used as they are. The style sheet has to be in
// m_parts by now.
void RtfBuilder::mapInsertedStyles()
{
    if (!m_hostStyles)
        return;
    m_styleMap = mapStyles(styleNames(m_parts.styleSheet.rtf), *m_hostStyles);
    // Formats made so far carry the file's own style numbers, so both the character formats and
    // the block format must be made anew.
    forgetFormats();
    m_blockFormatValid = false;
}

// Returns the characters as they show: the group's own values, with those of its styles filled in
// where the group gives none. The result also records what came from a style, which makeCharFormat
// stores as properties.
CharState RtfBuilder::effectiveChars(const GroupState& group)
{
    if (m_styles.empty())
        return group.chars;
    // Text tends to come in many pieces with the same state, so the last answer is kept. Its key
    // is all that the group contributes: its characters, its given bits and its two style numbers.
    if (m_effective && m_effective->paraStyle == group.para.style &&
        m_effective->charStyle == group.charStyle && m_effective->given == group.charGiven &&
        m_effective->chars == group.chars)
        return m_effective->effective;
    CharState chars = group.chars;
    // What a run that gives no slot fonts of its own has from the styles.
    CharState fromStyles;
    // The paragraph's style first and the character style second, so where both give a value the
    // character style's stays. A number of -1, or one the sheet lacks, is passed over.
    for (const int number : {group.para.style, group.charStyle}) {
        const auto found = m_styles.find(number);
        if (found == m_styles.end())
            continue;
        const Style& style = found->second;
        // Takes out what the style itself gives among the reset properties and leaves what its
        // bases give. A style with its own bold on a base with italic passes on italic but not
        // bold; its own strike passes, as strike is not a reset property.
        const auto applies =
            std::uint16_t(style.resolvedCharGiven & ~(style.charGiven & ResetChars));
        copyChars(chars, style.resolvedChars, std::uint16_t(applies & ~group.charGiven));
        // Filled whatever the run gives itself, so that a run that repeats the style's font number
        // still counts below as having its font from the style.
        copyChars(fromStyles, style.resolvedChars,
                  std::uint16_t(applies & (CharAsianFont | CharComplexFont)));
        std::uint16_t on = onBits(style.resolvedChars);
        // A style's \cf0 is mostly the automatic colour, which a run without one shows anyway.
        if (!colour(style.resolvedChars.colour).isValid())
            on &= std::uint16_t(~CharColour);
        if (!colour(style.resolvedChars.background).isValid())
            on &= std::uint16_t(~CharBackground);
        // Not masked by the run's given bits: a run with \strike0 under a style that strikes keeps
        // the bit, which records that the style turns on something the run does not show.
        chars.styleOn |= std::uint16_t(applies & on);
        // Set only once the style is found, so a number missing from the sheet does not come this
        // way into the format.
        if (number == group.charStyle)
            chars.charStyle = number;
    }
    if (chars.asianFont >= 0 && chars.asianFont == fromStyles.asianFont)
        chars.slotsFromStyle |= CharAsianFont;
    if (chars.complexFont >= 0 && chars.complexFont == fromStyles.complexFont)
        chars.slotsFromStyle |= CharComplexFont;
    // The style's number goes into an int property beside two bits: Qt's format collection
    // hashes ints by value, other numbers all alike.
    if (m_inserting || group.para.style < 0 || group.para.style > MaxSlotStyle)
        chars.slotsFromStyle = 0;
    if (chars.slotsFromStyle != 0)
        chars.slotStyle = group.para.style;
    if (m_styleMap) {
        // A character style with no counterpart in the document becomes -1, which is none.
        if (chars.charStyle >= 0)
            chars.charStyle = m_styleMap->character.value(chars.charStyle, -1);
        // The document's styles may turn on what the file's did not: the run says each off.
        chars.styleOn = CharBold | CharItalic | CharUnderline | CharStrike | CharCaps | CharColour |
                        CharBackground | CharVertical | CharOffset | CharHidden;
    }
    // The key is the group's state as it came in, not the result, since that is what the next call
    // compares.
    m_effective =
        EffectiveChars{group.chars, group.charGiven, group.para.style, group.charStyle, chars};
    return chars;
}

// Fills in what the paragraph does not give itself and its style does, the indents and spacing
// excepted. If the style is centred with a left indent of 720 and the paragraph gives neither, it
// becomes centred but keeps its own indent. An unknown style changes nothing.
ParaState RtfBuilder::effectivePara(const ParaState& para) const
{
    const auto found = m_styles.find(para.style);
    if (found == m_styles.end())
        return para;
    const Style& style = found->second;
    ParaState effective = para;
    copyPara(effective, style.resolvedPara,
             std::uint16_t(style.resolvedPara.given & ~ResetPara & ~para.given));
    return effective;
}

std::size_t CharStateHash::operator()(const CharState& chars) const noexcept
{
    // Small values are packed into one number before mixing: bold with strike is 1 | 4, so 5, and
    // the underline's kind sits above its style's eight bits. The arithmetic is unsigned, so a -1
    // or an overflow simply wraps.
    std::size_t hash = std::size_t(chars.font) * 1000003u;
    for (int value :
         {chars.asianFont, chars.complexFont, chars.halfPoints, chars.colour, chars.background,
          chars.underlineColour, chars.offsetHalfPoints, chars.link,
          int(chars.underline) | chars.underlineKind << 8, int(chars.vertical), int(chars.caps),
          chars.bold | chars.italic << 1 | chars.strike << 2 | chars.hidden << 3, chars.charStyle,
          int(chars.styleOn), int(chars.slotsFromStyle), chars.slotStyle, chars.kept})
        hash = (hash ^ std::size_t(value)) * 0x100000001b3u;
    return hash;
}

// Files switch between a handful of formats thousands of times; each is made once.
const QTextCharFormat& RtfBuilder::charFormat(const CharState& chars)
{
    // The latest format is tried before the map, which saves hashing the state while a run goes
    // on.
    if (m_formatValid && m_formatState == chars)
        return m_format;
    auto found = m_charFormats.find(chars);
    if (found == m_charFormats.end()) {
        // A full cache is emptied as a whole; formats still needed are made again when next asked
        // for.
        if (m_charFormats.size() >= size_t(limits::MaxCachedFormats))
            m_charFormats.clear();
        found = m_charFormats.emplace(chars, makeCharFormat(chars)).first;
        hashOnce(found->second);
    }
    // A copy, not a reference into the map, so emptying the map cannot pull the returned format
    // away. The next call with another state overwrites it, so a caller that needs it longer has
    // to copy it.
    m_format = found->second;
    m_formatState = chars;
    m_formatValid = true;
    return m_format;
}

// The cache is keyed by numbers, of fonts, colours and styles. When what these numbers stand for
// changes, the same key would find the old format, so everything made from them has to go. The
// block format has a flag of its own and is not touched.
void RtfBuilder::forgetFormats()
{
    m_charFormats.clear();
    m_formatValid = false;
    m_effective.reset();
}

// Turns the numbers of the state into Qt's properties. A number that leads nowhere, such as a font
// without a name or a colour the table lacks, leaves its property unset rather than setting a
// substitute.
QTextCharFormat RtfBuilder::makeCharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    if (chars.kept != 0)
        format.setProperty(KeptCharacterWords,
                           QString::fromLatin1(m_keptWordSets[size_t(chars.kept)]));
    const auto font = m_fonts.find(chars.font);
    if (font != m_fonts.end() && !font->second.name.isEmpty()) {
        setFontFamily(format, font->second.name);
        if (const int traits = font->second.traits.packed())
            format.setProperty(FontTraitsProperty, traits);
    }
    for (const auto& [number, family, traits] :
         {std::tuple(chars.asianFont, AsianFontFamily, AsianFontTraits),
          std::tuple(chars.complexFont, ComplexFontFamily, ComplexFontTraits)}) {
        // The two other script fonts have no place of their own in Qt's format, so their names and
        // traits go along as properties.
        const auto other = m_fonts.find(number);
        if (number < 0 || other == m_fonts.end() || other->second.name.isEmpty())
            continue;
        format.setProperty(family, other->second.name);
        format.setProperty(traits, other->second.traits.packed());
    }
    // Divided as floating point, so that 21 half points stay 10.5 pt.
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline != QTextCharFormat::NoUnderline) {
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(chars.underline));
        if (chars.underlineKind != 0)
            format.setProperty(UnderlineKindProperty, int(chars.underlineKind));
    }
    if (chars.strike)
        format.setFontStrikeOut(true);
    // An entry can be in the table and still hold no colour, the automatic one; the text then
    // keeps the default.
    if (chars.colour >= 0 && size_t(chars.colour) < m_colours.size() &&
        m_colours[size_t(chars.colour)])
        format.setForeground(*m_colours[size_t(chars.colour)]);
    if (chars.underlineColour >= 0 && size_t(chars.underlineColour) < m_colours.size() &&
        m_colours[size_t(chars.underlineColour)])
        format.setUnderlineColor(*m_colours[size_t(chars.underlineColour)]);
    if (chars.background >= 0 && size_t(chars.background) < m_colours.size() &&
        m_colours[size_t(chars.background)])
        format.setBackground(*m_colours[size_t(chars.background)]);
    if (chars.vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // A half point is 10 twips: an offset of 6 becomes 60 twips, 3 pt.
    if (chars.offsetHalfPoints != 0)
        setBaselineOffsetTwips(format, chars.offsetHalfPoints * 10);
    if (chars.caps == 1)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (chars.caps == 2)
        format.setFontCapitalization(QFont::SmallCaps);
    if (chars.charStyle >= 0)
        format.setProperty(CharacterStyle, chars.charStyle);
    if (chars.styleOn != 0)
        format.setProperty(StyleOnProperties, int(chars.styleOn));
    // Two flags sit below the style's number, 1 for the Asian font and 2 for the complex one:
    // style 3 with both gives 12 | 1 | 2, so 15.
    if (chars.slotsFromStyle != 0)
        format.setProperty(SlotFontsFromStyle,
                           chars.slotStyle << 2 | (chars.slotsFromStyle & CharAsianFont ? 1 : 0) |
                               (chars.slotsFromStyle & CharComplexFont ? 2 : 0));
    // The two parts are independent: a link has a target, a kept field only its instruction, and a
    // link inside a kept field both.
    if (chars.link >= 0 && size_t(chars.link) < m_links.size()) {
        if (!m_links[size_t(chars.link)].isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(m_links[size_t(chars.link)]);
        }
        if (!m_linkFields[size_t(chars.link)].isEmpty())
            format.setProperty(FieldInstruction, m_linkFields[size_t(chars.link)].toVariant());
    }
    return format;
}

// Keeps just the latest format. The reference stays as it is until a call with other properties,
// and whoever changes a table behind the state has to clear m_blockFormatValid.
const QTextBlockFormat& RtfBuilder::blockFormat(const ParaState& para)
{
    // Paragraphs in a row mostly share their properties.
    if (m_blockFormatValid && m_blockFormatState == para)
        return m_blockFormat;
    m_blockFormat = makeBlockFormat(para);
    m_blockFormatState = para;
    m_blockFormatValid = true;
    return m_blockFormat;
}

void RtfBuilder::setNumberText(ParaState& para, bool before)
{
    // A copy, since other paragraphs may point to the same pair: the changed pair gets an index of
    // its own. Reading "(" before and ")" after adds first a pair with only "(", then the full
    // one.
    auto texts = m_numberTexts[size_t(para.pnText)];
    // Read text is never null: an empty one still says the number has nothing there.
    (before ? texts.first : texts.second) = m_levelText.isNull() ? QLatin1String("") : m_levelText;
    const auto found = m_numberTextIndexes.find(texts);
    if (found != m_numberTextIndexes.end()) {
        para.pnText = found->second;
    } else if (m_numberTexts.size() < size_t(limits::MaxTabSets)) {
        para.pnText = int(m_numberTexts.size());
        m_numberTextIndexes.emplace(texts, para.pnText);
        m_numberTexts.push_back(std::move(texts));
    }
}

// Returns the index of the set that is this one plus the word. Sets are shared by index and never
// changed once stored, so states that still hold the old index keep their words. Past either limit
// the old index comes back and the word is left out.
int RtfBuilder::withKeptWord(int set, const Token& token)
{
    // The word's earlier value gives way: text that changes language at every word would else
    // carry each language it had, until the set was full and the next change was lost.
    QByteArray words = withWord(m_keptWordSets[size_t(set)], writtenWord(token));
    if (words.size() > limits::MaxKeptWordBytes ||
        m_keptWordSets.size() >= size_t(limits::MaxTabSets))
        return set;
    // The new index is the size before the append below, so the map and the list agree only while
    // each added key is followed by its push.
    const auto [found, added] = m_keptWordSetIndexes.try_emplace(words, int(m_keptWordSets.size()));
    if (added)
        m_keptWordSets.push_back(std::move(words));
    return found->second;
}

// Moves the paragraph to the tab set that has this stop added. The kind and leader words come
// before the position they belong to and hold for that one stop, so they are reset on each way
// out, also when a limit drops the stop.
void RtfBuilder::addTabStop(ParaState& para, int position)
{
    if (m_tabSets[size_t(para.tabs)].size() >= size_t(limits::MaxTabStops) ||
        m_tabSets.size() >= size_t(limits::MaxTabSets)) {
        para.tabKind = para.tabLeader = 0;
        return;
    }
    // Worked on as a copy, because other paragraphs may share the present set.
    std::vector<TabStop> stops = m_tabSets[size_t(para.tabs)];
    stops.push_back(
        TabStop{position, TabStop::Kind(para.tabKind), TabStop::Leader(para.tabLeader)});
    para.tabKind = para.tabLeader = 0;
    // Two numbers for each stop, the second with the leader above the kind: kind 1 with leader 2
    // gives 1 | 512, so 513. The same stops in another order make another set.
    std::vector<int> key;
    key.reserve(stops.size() * 2);
    for (const TabStop& stop : stops) {
        key.push_back(stop.position);
        key.push_back(stop.kind | stop.leader << 8);
    }
    const auto [found, added] = m_tabSetIndexes.try_emplace(std::move(key), int(m_tabSets.size()));
    if (added)
        m_tabSets.push_back(std::move(stops));
    para.tabs = found->second;
}

QColor RtfBuilder::colour(int index) const
{
    if (index < 0 || size_t(index) >= m_colours.size() || !m_colours[size_t(index)])
        return {};
    return *m_colours[size_t(index)];
}

// Builds the format from the paragraph's values and mostly sets only what differs from Qt's
// default, so a plain paragraph gets an almost empty format.
QTextBlockFormat RtfBuilder::makeBlockFormat(const ParaState& para) const
{
    QTextBlockFormat format;
    // Here, not once for each paragraph: paragraphs alike share one format, hashed once.
    // An inserted paragraph whose style the document lacks is in the document's normal style.
    const int style =
        m_styleMap ? std::max(0, m_styleMap->paragraph.value(para.style, -1)) : para.style;
    // Style 0 is not written: a block without the property stands for it.
    if (style != 0)
        format.setProperty(ParagraphStyle, style);
    if (const QColor shading = colour(para.shading); shading.isValid())
        format.setBackground(shading);
    // The borders' room is added to the spacing: 120 twips before and 40 of room make a top margin
    // of 160. The kept border set still has the border by itself.
    int roomAbove = 0, roomBelow = 0;
    if (para.borders != 0) {
        const Borders& borders = m_borderSets[size_t(para.borders)];
        format.setProperty(ParagraphBorders, packBorders(borders.data(), int(borders.size())));
        roomAbove = borderRoomTwips(borders[Top]);
        roomBelow = borderRoomTwips(borders[Bottom]);
    }
    if (para.kept != 0)
        format.setProperty(KeptParagraphWords,
                           QString::fromLatin1(m_keptWordSets[size_t(para.kept)]));
    if (para.tabs != 0) {
        QList<QTextOption::Tab> tabs;
        QString leaders;
        // The leaders become one digit for each stop, in the order of the stops: a plain stop
        // followed by one with leader 1 gives "01". This works while a leader is a single digit.
        for (const TabStop& stop : m_tabSets[size_t(para.tabs)]) {
            const auto type = stop.kind == TabStop::Right     ? QTextOption::RightTab
                              : stop.kind == TabStop::Centre  ? QTextOption::CenterTab
                              : stop.kind == TabStop::Decimal ? QTextOption::DelimiterTab
                                                              : QTextOption::LeftTab;
            // Only a decimal tab needs a delimiter, the point at which its text lines up.
            tabs.append(QTextOption::Tab(twipsToDocument(stop.position), type,
                                         stop.kind == TabStop::Decimal ? QChar(u'.') : QChar()));
            leaders += QChar(u'0' + stop.leader);
        }
        format.setTabPositions(tabs);
        // Qt draws no leaders: they are kept, drawn over its layouts and written back.
        if (leaders.count(u'0') != leaders.size())
            format.setProperty(TabLeadersProperty, leaders);
        // Qt's format collection hashes the list by its length alone.
        format.setProperty(TabsDigest, para.tabs);
    }
    // 0 stands for left and sets nothing, as does any value not listed.
    switch (para.alignment) {
    case 1:
        format.setAlignment(Qt::AlignRight);
        break;
    case 2:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
    if (para.left != 0)
        format.setLeftMargin(twipsToDocument(para.left));
    if (para.right != 0)
        format.setRightMargin(twipsToDocument(para.right));
    if (para.first != 0)
        format.setTextIndent(twipsToDocument(para.first));
    // The sum is tested, not the spacing alone, so a paragraph with no space before but a top
    // border still gets its margin.
    if (para.before + roomAbove != 0)
        format.setTopMargin(twipsToDocument(para.before + roomAbove));
    if (para.after + roomBelow != 0)
        format.setBottomMargin(twipsToDocument(para.after + roomBelow));
    // 360 with the multiple flag is 150 percent; without it, at least 18 pt. A value of -360 is
    // exactly 18 pt, with or without the flag, and 0 leaves the height to Qt.
    if (para.lineSpacing != 0) {
        // \slmult1: a multiple of single spacing, 240 being one; otherwise at least (positive)
        // or exactly (negative) that many twips.
        if (para.lineMultiple && para.lineSpacing > 0)
            format.setLineHeight(para.lineSpacing * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            format.setLineHeight(twipsToDocument(para.lineSpacing),
                                 QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(twipsToDocument(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    return format;
}

// Finds the paragraph's list from \ls or, failing that, from the older \pn words. An undefined
// \ls5 gives way to \pn numbering if there is any; an undefined \ls0 is ignored. With neither, the
// default ListRef comes back.
ListRef RtfBuilder::listRef(const ParaState& para) const
{
    ListRef list;
    // A list the file names but does not define still shows as an item, unless the older
    // numbering says how. Some writers number the lists from 0, which names none otherwise.
    const bool defined = para.listOverride >= 0 && m_lists.defines(para.listOverride);
    if (defined || (para.listOverride > 0 && para.pnNumbering == ListNumbering::None)) {
        list.numbering = m_lists.numbering(para.listOverride, para.listLevel);
        // A defined list whose level has no numbering ends the search: \pn is not tried after it.
        if (list.numbering == ListNumbering::None)
            return {};
        // Starts at 1 for override 0, so these groups never meet the -1 of the \pn lists.
        list.group = para.listOverride + 1;
        list.override = para.listOverride;
        list.level = para.listLevel;
        list.start = m_lists.start(para.listOverride, para.listLevel);
        list.prefix = m_lists.prefix(para.listOverride, para.listLevel);
        list.suffix = m_lists.suffix(para.listOverride, para.listLevel);
    } else if (para.pnNumbering != ListNumbering::None) {
        list.group = LegacyListGroup;
        list.level = para.pnLevel;
        list.numbering = para.pnNumbering;
        list.start = para.pnStart;
        // 0 means that no text was read for the number, and the prefix and suffix keep their
        // defaults.
        if (para.pnText != 0) {
            const auto& [before, after] = m_numberTexts[size_t(para.pnText)];
            // A bullet's character is the text before it.
            if (list.numbering == ListNumbering::Bullet) {
                list.suffix = before;
            } else {
                // Once either text was read the pair counts as given, so a missing half becomes an
                // empty text instead of a null one, which would mean that nothing was said.
                list.prefix = before.isNull() ? QLatin1String("") : before;
                list.suffix = after.isNull() ? QLatin1String("") : after;
            }
        }
    }
    return list;
}

} // namespace rtf
