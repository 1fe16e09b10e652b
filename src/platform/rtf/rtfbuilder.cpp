#include "rtfbuilder.h"

#include "fieldinstruction.h"
#include "rtflimits.h"
#include "symbolfont.h"

#include <algorithm>

namespace rtf {

RtfBuilder::RtfBuilder(QTextCursor& cursor, QByteArrayView data, bool keepFirstBlockFormat)
    : m_data(data), m_tokens(data), m_writer(cursor, keepFirstBlockFormat), m_tables(m_writer),
      m_rows(limits::MaxTableDepth + 1)
{
    m_stack.reserve(64);
    m_stack.emplace_back();
}

void RtfBuilder::read()
{
    for (;;) {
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
            flushBytes();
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
            if (m_unicodeSkip > 0)
                --m_unicodeSkip;
            else if (state().destination == Destination::Picture)
                m_picture.appendBinary(token.word);
            break;
        }
    }
}

// Groups

void RtfBuilder::pushGroup()
{
    if (m_stack.size() >= size_t(limits::MaxGroupDepth)) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
    GroupState& group = m_stack.back();
    group.groupStart = m_tokens.position() - 1;
    group.ignorable = false;
    group.styleEntry = false;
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
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.size() <= 1)
        return;
    if (m_stack.size() == 2)
        endLastParagraph();
    GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    endDestination(closed, m_stack.back());
    // What follows the document's own group is not part of it.
    m_finished = m_stack.size() == 1;
}

void RtfBuilder::endDestination(const GroupState& closed, GroupState& outer)
{
    switch (closed.destination) {
    case Destination::Field:
        if (outer.destination != Destination::Field && !m_fields.empty()) {
            // A symbol field whose result was left empty shows its character.
            const Field& field = m_fields.back();
            const int symbol = fieldSymbol(field.instruction);
            const bool noResult = outer.destination == Destination::Body &&
                                  field.paragraph == m_paragraphs &&
                                  m_paragraph.text.size() == field.textBefore;
            if (symbol > 0 && noResult) {
                const QChar c(static_cast<char16_t>(symbol));
                appendToBody(QStringView(&c, 1));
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
        if (outer.destination != Destination::StyleSheet)
            resolveStyles();
        if (outer.destination != Destination::StyleSheet)
            m_parts.styleSheet = keptGroup(closed);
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
        if (outer.destination == Destination::Numbering)
            setNumberText(outer.para, closed.destination == Destination::NumberTextBefore);
        break;
    case Destination::Numbering:
        if (outer.destination != Destination::Numbering) {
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
    default:
        break;
    }
    if (m_fields.size() > size_t(outer.openFields))
        m_fields.resize(size_t(outer.openFields));
}

void RtfBuilder::skipGroup()
{
    m_tokens.skipGroup();
    popGroup();
}

// Text

int RtfBuilder::codePage() const
{
    const GroupState& group = m_stack.back();
    int codePage = 0;
    const int font = group.destination == Destination::FontTable ? m_fontEntry
                     : group.encodingFont >= 0                   ? group.encodingFont
                                                                 : group.chars.font;
    const auto found = m_fonts.find(font);
    if (found != m_fonts.end())
        codePage = found->second.codePage;
    // A symbol font's name is text like any other; only its glyphs are private.
    if (group.destination == Destination::FontTable &&
        (codePage == SymbolCodePage || codePage == SymbolFontCodePage))
        codePage = 0;
    return codePage != 0 ? codePage : m_documentCodePage;
}

CodePageDecoder& RtfBuilder::decoder()
{
    return m_codePages.decoder(codePage());
}

void RtfBuilder::handleText(std::string_view bytes)
{
    switch (state().destination) {
    case Destination::Body:
    case Destination::FontTable:
    case Destination::FieldInstruction:
    case Destination::LevelText:
    case Destination::NumberTextBefore:
    case Destination::NumberTextAfter:
        m_pendingBytes.append(bytes);
        break;
    case Destination::ColourTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            m_colours.push_back(m_colourGiven ? std::optional(QColor(m_red, m_green, m_blue))
                                              : std::nullopt);
            m_red = m_green = m_blue = 0;
            m_colourGiven = false;
        }
        break;
    case Destination::Picture:
        m_picture.appendHex(bytes);
        break;
    default:
        break;
    }
}

void RtfBuilder::flushBytes()
{
    if (m_pendingBytes.empty())
        return;
    m_decoded.resize(0);
    decoder().append(m_decoded, m_pendingBytes.data(), qsizetype(m_pendingBytes.size()));
    m_pendingBytes.clear();
    appendText(m_decoded);
}

void RtfBuilder::appendText(QStringView text)
{
    switch (state().destination) {
    case Destination::Body:
        appendToBody(text);
        break;
    case Destination::FontTable:
        for (QChar c : text) {
            if (c == u';')
                finishFontName();
            else
                m_fontName.append(c);
        }
        break;
    case Destination::FieldInstruction:
        if (!m_fields.empty())
            m_fields.back().instruction.append(text);
        break;
    case Destination::LevelText:
    case Destination::NumberTextBefore:
    case Destination::NumberTextAfter:
        if (m_levelText.size() < 64)
            m_levelText.append(text);
        break;
    default:
        break;
    }
}

void RtfBuilder::appendUnicode(int value)
{
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xffff)
        value = 0xfffd;
    // Some writers give the Symbol font's glyphs by their private-use numbers.
    if (value >= 0xf020 && value <= 0xf0ff && codePage() == SymbolFontCodePage)
        value = symbolFontCharacter(static_cast<unsigned char>(value - 0xf000));
    const QChar c(static_cast<char16_t>(value));
    m_surrogates |= c.isSurrogate();
    appendText(QStringView(&c, 1));
    m_unicodeSkip = state().unicodeSkip;
}

bool RtfBuilder::namesDefaultFont() const
{
    const auto font = m_fonts.find(m_defaultFont);
    return font != m_fonts.end() && !font->second.name.isEmpty();
}

void RtfBuilder::appendToBody(QStringView text)
{
    const GroupState& group = state();
    const CharState chars = effectiveChars(group);
    // A paragraph longer than a whole document is refused anyway; memory stays bounded.
    if (m_paragraph.text.size() > limits::MaxDocumentCharacters)
        return;
    if (chars.hidden) {
        keepHidden(chars, text);
        return;
    }
    m_lastPara = group.para;
    flushKeptAfter();
    if (m_paragraph.runs.empty() || m_paragraph.runs.back().picture >= 0 || !m_formatValid ||
        !(m_formatState == chars))
        m_paragraph.runs.push_back(Run{m_paragraph.text.size(), charFormat(chars), -1});
    const qsizetype start = m_paragraph.text.size();
    m_paragraph.text.append(text);
    // Control characters other than the tab have no place in a paragraph.
    QChar* c = m_paragraph.text.data() + start;
    QChar* end = m_paragraph.text.data() + m_paragraph.text.size();
    QChar* out = c;
    bool dropped = false;
    for (; c < end; ++c) {
        if (c->unicode() < 0x20 && c->unicode() != u'\t') {
            dropped = true;
            continue;
        }
        *out++ = *c;
    }
    if (dropped)
        m_paragraph.text.truncate(out - m_paragraph.text.data());
    if (!m_keptBefore.isEmpty() && m_paragraph.text.size() > start) {
        const QTextCharFormat format = m_paragraph.runs.back().format;
        QTextCharFormat before = format;
        before.setProperty(KeptBefore, m_keptBefore.toVariant());
        if (m_paragraph.runs.back().start < start)
            m_paragraph.runs.push_back(Run{start, before, -1});
        else
            m_paragraph.runs.back().format = before;
        if (m_paragraph.text.size() > start + 1)
            m_paragraph.runs.push_back(Run{start + 1, format, -1});
        m_keptBefore = {};
        m_formatValid = false;
    }
}

void RtfBuilder::finishFontName()
{
    if (m_fontEntry < 0 && m_fontName.isEmpty())
        return;
    QString name = m_fontName.trimmed();
    m_fontName.clear();
    if (m_fontEntry < 0 || name.isEmpty() || !m_fonts[m_fontEntry].name.isEmpty())
        return;
    Font& font = m_fonts[m_fontEntry];
    font.name = name;
    if (font.codePage == SymbolCodePage && name.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        font.codePage = SymbolFontCodePage;
}

void RtfBuilder::finishPicture()
{
    std::optional<PendingPicture> picture = m_picture.finish();
    m_picture.reset();
    if (!picture || state().chars.hidden)
        return;
    // Pictures go where their group stands, whatever shape or object holds them.
    m_lastPara = state().para;
    flushKeptAfter();
    m_paragraph.pictures.push_back(std::move(*picture));
    m_paragraph.runs.push_back(
        Run{m_paragraph.text.size(), QTextCharFormat(), int(m_paragraph.pictures.size() - 1)});
}

// Paragraphs and tables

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
    if (para.style != 0)
        m_paragraph.format.setProperty(ParagraphStyle, para.style);
    if (!m_keptBefore.isEmpty()) {
        m_paragraph.format.setProperty(KeptInParagraph, m_keptBefore.toVariant());
        m_keptBefore = {};
    }
    if (m_sectionPending) {
        m_paragraph.format.setProperty(SectionBreakBefore, m_section.toVariant());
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
