// The builder's control words, by topic.

#include "fieldinstruction.h"
#include "rtfbuilder.h"
#include "rtflimits.h"
#include "textformats.h"

#include <QTextCharFormat>
#include <algorithm>
#include <utility>

namespace rtf {

namespace {

bool toggleValue(const Token& token)
{
    return !token.hasParameter || token.parameter != 0;
}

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

int twips(const Token& token)
{
    return std::clamp(token.parameter, -limits::MaxTwips, limits::MaxTwips);
}

} // namespace

void RtfBuilder::handleWord(const Token& token)
{
    const WordInfo info = lookupWord(token.word);
    GroupState& group = state();
    const bool ignorable = group.ignorable;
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
        if (group.destination == Destination::Body) {
            const QChar c(symbolCharacter(info.id));
            appendToBody(QStringView(&c, 1));
        }
        return;
    }
    if (documentWord(info.id, token) || tableOfHeaderWord(info.id, token) ||
        pictureWord(info.id, token) || characterWord(info.id, token) || pageWord(info.id, token))
        return;
    if (paragraphWord(info.id, token)) {
        if (state().destination == Destination::Body)
            m_lastPara = state().para;
        return;
    }
    if (borderWord(info.id, token)) {
        if (state().destination == Destination::Body && m_borderTarget.owner <= BorderTarget::Box)
            m_lastPara = state().para;
        return;
    }
    tableWord(info.id, token);
}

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
        m_documentCodePage = token.parameter > 0 ? token.parameter : 1252;
        return true;
    case Word::deff:
        m_defaultFont = token.parameter;
        group.chars.font = token.parameter;
        group.charGiven |= CharFont;
        return true;
    case Word::deftab:
        if (token.parameter > 0)
            m_defaultTab = std::min(token.parameter, limits::MaxTwips);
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
            const QString mark = QString::number(++m_footnotes);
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
        finishFontName();
        m_fontEntry = token.parameter;
        m_fonts[m_fontEntry];
        return true;
    case Word::fcharset:
        if (destination == Destination::FontTable && m_fontEntry >= 0) {
            Font& font = m_fonts[m_fontEntry];
            // A set no reader knows is the default one.
            const int charset = token.parameter;
            font.traits.charset =
                charset >= 0 && charset <= 255 && (charset == 1 || codePageForCharset(charset) != 0)
                    ? charset
                    : 0;
            font.codePage = codePageForCharset(token.parameter);
        }
        return true;
    case Word::cpg:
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
            const int value = std::clamp(token.parameter, 0, 255);
            (word == Word::red ? m_red : word == Word::green ? m_green : m_blue) = value;
            m_colourGiven = true;
        }
        return true;
    case Word::listid:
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
        if (destination != Destination::ListOverride)
            return false;
        m_lists.setOverrideNumber(token.parameter);
        return true;
    case Word::s:
    case Word::cs:
    case Word::ds:
    case Word::ts:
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
    switch (word) {
    case Word::plain: {
        const int link = chars.link;
        chars = CharState{};
        chars.font = m_defaultFont;
        chars.link = link;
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
        chars.underlineKind = std::uint8_t(on ? kind : UnderlineKind::Plain);
        return true;
    }
    case Word::ulnone:
        chars.underline = U::NoUnderline;
        chars.underlineKind = 0;
        return given(CharUnderline);
    case Word::fs:
        chars.halfPoints = token.hasParameter && token.parameter > 0
                               ? std::min(token.parameter, limits::MaxHalfPoints)
                               : 24;
        return given(CharSize);
    case Word::cf:
        chars.colour = token.parameter;
        return given(CharColour);
    case Word::cb:
    case Word::highlight:
    case Word::chcbpat:
        chars.background = token.parameter > 0 ? token.parameter : -1;
        return given(CharBackground);
    case Word::up:
    case Word::dn: {
        const int halfPoints =
            token.hasParameter
                ? std::clamp(token.parameter, -limits::MaxHalfPoints, limits::MaxHalfPoints)
                : 6;
        chars.offsetHalfPoints = word == Word::up ? halfPoints : -halfPoints;
        return given(CharOffset);
    }
    case Word::super:
        chars.vertical = on ? 1 : 0;
        return given(CharVertical);
    case Word::sub:
        chars.vertical = on ? 2 : 0;
        return given(CharVertical);
    case Word::nosupersub:
        chars.vertical = 0;
        return given(CharVertical);
    case Word::caps:
        chars.caps = on ? 1 : 0;
        return given(CharCaps);
    case Word::scaps:
        chars.caps = on ? 2 : 0;
        return given(CharCaps);
    case Word::v:
        chars.hidden = on;
        return given(CharHidden);
    default:
        return false;
    }
}

bool RtfBuilder::paragraphWord(Word word, const Token& token)
{
    GroupState& group = state();
    ParaState& para = group.para;
    const bool inBody = group.destination == Destination::Body;
    const auto given = [&](std::uint16_t bit) {
        para.given |= bit;
        return true;
    };
    if (word >= Word::posx && word <= Word::frmtxtbrlv) {
        addFrameWord(para, token);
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
    case Word::pnstart:
        para.pnStart = token.parameter;
        return true;
    default:
        return false;
    }
}

bool RtfBuilder::pictureWord(Word word, const Token& token)
{
    if (state().destination != Destination::Picture)
        return false;
    using F = PictureCollector::Format;
    const int value = std::clamp(token.parameter, 0, int(limits::MaxParameter));
    switch (word) {
    case Word::pngblip:
        m_picture.format = F::Png;
        return true;
    case Word::jpegblip:
        m_picture.format = F::Jpeg;
        return true;
    case Word::emfblip:
        m_picture.format = F::Emf;
        return true;
    case Word::wmetafile:
        m_picture.format = F::Wmf;
        return true;
    case Word::dibitmap:
        m_picture.format = F::DeviceIndependent;
        return true;
    case Word::wbitmap:
        m_picture.format = F::DeviceDependent;
        return true;
    case Word::macpict:
        m_picture.format = F::Unsupported;
        return true;
    case Word::picw:
        m_picture.pixelWidth = value;
        return true;
    case Word::pich:
        m_picture.pixelHeight = value;
        return true;
    case Word::picwgoal:
        m_picture.goalWidth = value;
        return true;
    case Word::pichgoal:
        m_picture.goalHeight = value;
        return true;
    case Word::picscalex:
        m_picture.scaleX = value;
        return true;
    case Word::picscaley:
        m_picture.scaleY = value;
        return true;
    case Word::picbpp:
        m_picture.bitsPerPixel = value;
        return true;
    case Word::picwbmp:
        m_picture.bytesPerLine = value;
        return true;
    default:
        return false;
    }
}

void RtfBuilder::destinationWord(Word word)
{
    GroupState& group = state();
    const Destination current = group.destination;
    switch (word) {
    case Word::fonttbl:
        group.destination = Destination::FontTable;
        m_fontEntry = -1;
        break;
    case Word::colortbl:
        group.destination = Destination::ColourTable;
        m_colours.clear();
        m_colourGiven = false;
        m_red = m_green = m_blue = 0;
        break;
    case Word::stylesheet:
        group.destination = Destination::StyleSheet;
        break;
    case Word::listtable:
        group.destination = Destination::ListTable;
        break;
    case Word::list:
        if (current == Destination::ListTable) {
            group.destination = Destination::List;
            m_lists.beginList();
        }
        break;
    case Word::listlevel:
        if (current == Destination::List) {
            group.destination = Destination::ListLevel;
            m_lists.beginLevel();
        }
        break;
    case Word::pntxtb:
    case Word::pntxta:
        if (current == Destination::Numbering) {
            group.destination =
                word == Word::pntxtb ? Destination::NumberTextBefore : Destination::NumberTextAfter;
            m_levelText.clear();
        } else {
            skipGroup();
        }
        break;
    case Word::leveltext:
        if (current == Destination::ListLevel) {
            group.destination = Destination::LevelText;
            m_levelText.clear();
        } else {
            skipGroup();
        }
        break;
    case Word::listoverridetable:
        group.destination = Destination::ListOverrideTable;
        break;
    case Word::listoverride:
        if (current == Destination::ListOverrideTable) {
            group.destination = Destination::ListOverride;
            m_lists.beginOverride();
        }
        break;
    case Word::pict:
        group.destination = Destination::Picture;
        m_picture.reset();
        break;
    case Word::shppict:
    case Word::shp:
    case Word::shpinst:
    case Word::sp:
    case Word::sn:
    case Word::sv:
    case Word::object:
        group.destination = Destination::Ignore;
        break;
    case Word::result:
        group.destination = Destination::Body;
        break;
    case Word::field:
        m_fields.push_back(Field{QString(),
                                 current == Destination::Field ? Destination::Body : current,
                                 m_paragraph.text.size(), KeptRtf(), m_paragraphs});
        group.openFields = int(m_fields.size());
        group.destination = Destination::Field;
        break;
    case Word::fldinst:
        group.destination = Destination::FieldInstruction;
        break;
    case Word::fldrslt:
        if (current == Destination::Field && !m_fields.empty()) {
            const Field& field = m_fields.back();
            group.destination = field.outer;
            const QString target = hyperlinkTarget(field.instruction);
            if (!target.isEmpty()) {
                m_links.push_back(target);
                m_linkFields.emplace_back();
                group.chars.link = int(m_links.size() - 1);
            } else if (m_fields.size() == 1 && isTextField(field.instruction) &&
                       !field.instructionRtf.isEmpty()) {
                // The result is what shows; the instruction goes with it.
                m_links.emplace_back();
                m_linkFields.push_back(field.instructionRtf);
                group.chars.link = int(m_links.size() - 1);
            }
        }
        break;
    case Word::pn:
        group.destination = Destination::Numbering;
        break;
    case Word::upr:
        group.uprOuter = current;
        group.destination = Destination::Upr;
        break;
    case Word::ud:
        if (current == Destination::Upr)
            group.destination = group.uprOuter;
        break;
    default:
        break;
    }
}

void RtfBuilder::handleSymbol(char symbol)
{
    GroupState& group = state();
    switch (symbol) {
    case '*':
        group.ignorable = true;
        return;
    case '\\':
    case '{':
    case '}':
        handleText(std::string_view(&symbol, 1));
        return;
    case '\n':
    case '\r':
        if (group.destination == Destination::Body)
            endParagraph(paragraphDepth());
        return;
    case '~':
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
