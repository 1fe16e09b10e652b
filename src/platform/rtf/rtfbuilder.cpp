// The builder's reading loop and its groups: what each destination does when its group ends.

#include "rtfbuilder.h"

#include "fieldinstruction.h"
#include "rtflimits.h"

#include <algorithm>

namespace rtf {

// The stack starts with one base state that stands for no group of the file; popGroup never
// removes it, so there is always a current state. The rows have one entry more than the deepest
// table level.
RtfBuilder::RtfBuilder(QTextCursor& cursor, QByteArrayView data, bool keepFirstBlockFormat)
    : m_data(data), m_tokens(data), m_writer(cursor, keepFirstBlockFormat), m_tables(m_writer),
      m_rows(limits::MaxTableDepth + 1)
{
    m_inserting = keepFirstBlockFormat;
    m_stack.reserve(64);
    m_stack.emplace_back();
}

// Runs the whole reading: each token first settles the bytes and skip count left by those before
// it, then acts on the current group's state. The skip count covers the fallback characters after
// a Unicode character, which readers that understand the Unicode form must drop.
void RtfBuilder::read()
{
    for (;;) {
        // Progress is reported once in 4096 tokens, to keep its cost low. A false answer sets
        // m_finished, after which no further input is read.
        if (m_progress && ++m_tokensSinceProgress == 4096) {
            m_tokensSinceProgress = 0;
            if (!m_progress(m_tokens.position(), m_data.size()))
                m_finished = true;
        }
        const Token token = m_finished ? Token{} : m_tokens.next();
        switch (token.type) {
        case Token::Type::End:
            endLastParagraph();
            m_tables.finish();
            // Kept RTF with no character after it to go with.
            m_parts.trailing.append(m_keptBefore);
            if (namesDefaultFont()) {
                const Font& font = m_fonts[m_defaultFont];
                m_parts.defaultFont = keptFont(font.name, font.traits);
            }
            return;
        case Token::Type::GroupStart:
            // Gathered bytes are flushed before the group changes, as they belong to the state
            // they were read in. Text and hex bytes do not flush here, so a run of them can gather
            // across tokens.
            flushBytes();
            // A fallback does not reach past a brace, so a skip count left over ends here instead
            // of eating text of the next group.
            m_unicodeSkip = 0;
            pushGroup();
            break;
        case Token::Type::GroupEnd:
            flushBytes();
            m_unicodeSkip = 0;
            popGroup();
            break;
        case Token::Type::ControlWord:
            flushBytes();
            // A control word counts as one fallback character, whatever its length, and is then
            // not acted on.
            if (m_unicodeSkip > 0)
                --m_unicodeSkip;
            else
                handleWord(token);
            break;
        case Token::Type::ControlSymbol:
            if (m_unicodeSkip > 0) {
                --m_unicodeSkip;
            } else {
                flushBytes();
                handleSymbol(token.symbol);
            }
            break;
        case Token::Type::HexByte:
            if (m_unicodeSkip > 0)
                --m_unicodeSkip;
            else
                handleText(std::string_view(reinterpret_cast<const char*>(&token.byte), 1));
            break;
        case Token::Type::Text: {
            std::string_view text = token.word;
            if (m_unicodeSkip > 0) {
                // The skip may end inside a run of text: with 2 left, "?ab" loses two bytes and
                // "b" is handled. A shorter run leaves the rest of the count for the next token.
                const size_t skipped = std::min(text.size(), size_t(m_unicodeSkip));
                m_unicodeSkip -= int(skipped);
                text.remove_prefix(skipped);
            }
            if (!text.empty())
                handleText(text);
            break;
        }
        case Token::Type::Binary:
            flushBytes();
            // The whole binary block counts as one character.
            if (m_unicodeSkip > 0)
                --m_unicodeSkip;
            else if (state().destination == Destination::Picture)
                m_picture.appendBinary(token.word);
            break;
        }
    }
}

// A new group starts as a copy of the one around it, which is how formatting and destination are
// inherited; dropping the copy in popGroup restores the outer ones.
void RtfBuilder::pushGroup()
{
    // Groups beyond the limit are only counted, so that their closing braces do not pop states
    // that belong to outer groups. Their contents act on the deepest state kept.
    if (m_stack.size() >= size_t(limits::MaxGroupDepth)) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
    GroupState& group = m_stack.back();
    // The offset of the opening brace itself, so that the group can later be kept whole.
    group.groupStart = m_tokens.position() - 1;
    group.ignorable = false;
    group.styleEntry = false;
    // The destination here is inherited, so this holds for groups inside the style sheet, not for
    // the sheet's own group, which becomes one only at its control word.
    if (group.destination == Destination::StyleSheet) {
        // Each style starts from the defaults and records what it sets.
        group.chars = CharState{};
        group.para = ParaState{};
        group.charGiven = 0;
        group.charStyle = -1;
        group.basedOn = -1;
        group.styleNumber = 0;
        group.styleEntry = true;
    }
}

void RtfBuilder::popGroup()
{
    // The innermost groups are the uncounted ones on the stack, so their ends are used up first.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    // A closing brace too many is ignored.
    if (m_stack.size() <= 1)
        return;
    // The document's own group is closing. Its last paragraph must end while that group's state is
    // still current, not after the pop has brought back the base state.
    if (m_stack.size() == 2)
        endLastParagraph();
    // Popped before endDestination runs, which therefore sees the outer group on top and a stack
    // one shorter than when the group was open.
    GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    endDestination(closed, m_stack.back());
    // What follows the document's own group is not part of it.
    m_finished = m_stack.size() == 1;
}

// Nested groups inherit their destination, so most cases compare it with the outer one: only when
// they differ has the destination itself ended, and not just a group inside it.
void RtfBuilder::endDestination(const GroupState& closed, GroupState& outer)
{
    switch (closed.destination) {
    case Destination::Field:
        if (outer.destination != Destination::Field && !m_fields.empty()) {
            // A symbol field whose result was left empty shows its character.
            const Field& field = m_fields.back();
            const int symbol = fieldSymbol(field.instruction);
            // Empty means that since the field began no paragraph has ended, no text was added and
            // no picture was read.
            const bool noResult = outer.destination == Destination::Body &&
                                  field.paragraph == m_paragraphs &&
                                  m_paragraph.text.size() == field.textBefore &&
                                  m_picturesRead == field.picturesBefore;
            if (symbol > 0 && noResult) {
                appendSymbol(symbol, fieldSymbolFont(field.instruction));
            } else if (noResult && !field.instruction.trimmed().isEmpty()) {
                // Nothing shows of it: the whole field is kept.
                keepInPlace(keptGroup(closed));
            }
        }
        break;
    case Destination::FieldInstruction:
        if (outer.destination == Destination::Field && !m_fields.empty())
            m_fields.back().instructionRtf = keptGroup(closed);
        break;
    case Destination::FontTable:
        finishFontName();
        forgetFormats();
        break;
    case Destination::ColourTable:
        forgetFormats();
        break;
    case Destination::StyleSheet:
        if (closed.styleEntry && closed.styleNumber >= 0) {
            Style& style = m_styles[closed.styleNumber];
            style.chars = closed.chars;
            style.charGiven = closed.charGiven;
            style.para = closed.para;
            style.basedOn = closed.basedOn;
        }
        // Styles are resolved only once the whole sheet is read, as one may be based on a style
        // that comes later.
        if (outer.destination != Destination::StyleSheet)
            resolveStyles();
        if (outer.destination != Destination::StyleSheet) {
            m_parts.styleSheet = keptGroup(closed);
            mapInsertedStyles();
        }
        break;
    case Destination::ListTable:
    case Destination::ListOverrideTable:
        if (outer.destination != closed.destination)
            m_parts.listTables.append(keptGroup(closed, false));
        break;
    case Destination::List:
        if (outer.destination != Destination::List && outer.destination != Destination::ListLevel)
            m_lists.endList();
        break;
    case Destination::ListOverride:
        if (outer.destination != Destination::ListOverride)
            m_lists.endOverride();
        break;
    case Destination::LevelText:
        if (outer.destination != Destination::LevelText)
            m_lists.setLevelText(m_levelText);
        break;
    case Destination::NumberTextBefore:
    case Destination::NumberTextAfter:
        // The text goes to the numbering group's own state; the next case hands it on when that
        // group ends.
        if (outer.destination == Destination::Numbering)
            setNumberText(outer.para, closed.destination == Destination::NumberTextBefore);
        break;
    case Destination::Numbering:
        if (outer.destination != Destination::Numbering) {
            // These settings apply to the paragraph around the group, but would vanish with the
            // closed state if they were not copied out.
            outer.para.pnNumbering = closed.para.pnNumbering;
            outer.para.pnLevel = closed.para.pnLevel;
            outer.para.pnStart = closed.para.pnStart;
            outer.para.pnText = closed.para.pnText;
        }
        break;
    case Destination::Picture:
        if (outer.destination != Destination::Picture)
            finishPicture();
        break;
    case Destination::Shape:
        // A shape that is no picture, a text box or a drawing, is kept as the file has it.
        if (m_picturesBeforeShape >= 0 && outer.destination == Destination::Body) {
            // An unchanged picture count means that the shape gave no picture. The mark then goes
            // back to -1, which stands for no shape being read.
            if (m_picturesRead == m_picturesBeforeShape)
                keepInPlace(keptGroup(closed));
            m_picturesBeforeShape = -1;
        }
        break;
    case Destination::Object:
        // The object's group is already popped, hence the one added to compare with the depth it
        // had. For its result below, the group now on top must be the object itself.
        if (m_stack.size() + 1 == m_object.depth)
            endObject(closed);
        break;
    case Destination::Body:
        if (outer.destination == Destination::Object && m_stack.size() == m_object.depth)
            endObjectResult(closed);
        break;
    default:
        break;
    }
    // Fields opened inside the closed group end with it. This comes after the switch because the
    // field cases still need the last entry.
    if (m_fields.size() > size_t(outer.openFields))
        m_fields.resize(size_t(outer.openFields));
}

void RtfBuilder::skipGroup()
{
    m_tokens.skipGroup();
    popGroup();
}
} // namespace rtf
