// The builder's text: decoded in the font's code page, then to the destination it goes to.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "symbolfont.h"

#include <algorithm>

namespace rtf {

// Gathers raw bytes, decodes them in the font's code page and sends the text where the group's
// destination wants it. handleText only collects; flushBytes decodes with whatever font and
// destination hold at that moment, so it has to run before either changes and before text is
// appended directly. Body text ends in appendToBody, which splits it into runs by format, and
// pictures join the same paragraph as runs without text.
int RtfBuilder::codePage() const
{
    const GroupState& group = m_stack.back();
    int codePage = 0;
    // In the font table the entry being read decides, so a name is decoded in its own font's code
    // page. Elsewhere encodingFont goes before the character font when it is set, that is, not
    // negative.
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
    // A font not in the table, or one with no code page of its own, falls back to the document's.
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
            // Each semicolon ends an entry, and one without components is stored as empty so that
            // later indexes stay right: ";\red255;" makes entry 0 empty and entry 1 red. The
            // components live in members, as their words arrive between calls.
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

// The bytes are decoded together, so a multibyte character whose bytes came in separate calls is
// still seen whole.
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
        // Instruction text belongs to the innermost open field; with none open it is dropped.
        if (!m_fields.empty())
            m_fields.back().instruction.append(text);
        break;
    case Destination::LevelText:
    case Destination::NumberTextBefore:
    case Destination::NumberTextAfter:
        // The length is tested before adding, so the piece that crosses 64 still goes in whole.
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

// A font number alone is not enough: an entry exists from its \f word on, before its name has been
// read.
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
    // A run stores only where it starts and reaches to the next one, so text of the same format
    // just lengthens the last run. A picture's run holds no text and can't be lengthened.
    if (m_paragraph.runs.empty() || m_paragraph.runs.back().picture >= 0 || !m_formatValid ||
        !(m_formatState == chars))
        m_paragraph.runs.push_back(Run{m_paragraph.text.size(), charFormat(chars), -1});
    const qsizetype start = m_paragraph.text.size();
    m_paragraph.text.append(text);
    // Control characters other than the tab have no place in a paragraph. Mostly there are
    // none: the text is only looked through.
    const auto control = [](QChar c) { return c.unicode() < 0x20 && c.unicode() != u'\t'; };
    if (const auto first = std::find_if(text.begin(), text.end(), control); first != text.end()) {
        // The rest is moved down in place over the control characters, and the text is cut to what
        // remains.
        QChar* c = m_paragraph.text.data() + start + (first - text.begin());
        QChar* const end = m_paragraph.text.data() + m_paragraph.text.size();
        QChar* out = c;
        for (; c < end; ++c) {
            if (!control(*c))
                *out++ = *c;
        }
        m_paragraph.text.truncate(out - m_paragraph.text.data());
    }
    // Kept RTF goes on the first new character alone. If "abc" is added at 5, a run at 5 carries
    // it and one at 6 has the plain format. If control characters were all there was, it waits for
    // later text.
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
        // Makes the next text open its own run; otherwise, after a single character, it would join
        // the run that carries the kept RTF.
        m_formatValid = false;
    }
}

// A symbol field's character is one of the font that its instruction names: Wingdings' 74 is a
// face, not the letter J of the text around.
void RtfBuilder::appendSymbol(int symbol, const QString& fontName)
{
    // Bytes still waiting belong to the font before the symbol and must be decoded before it is
    // switched.
    flushBytes();
    GroupState& group = state();
    const CharState chars = group.chars;
    const int encodingFont = group.encodingFont;
    const std::uint16_t charGiven = group.charGiven;
    if (!fontName.isEmpty()) {
        int number = -1;
        int unused = 0;
        for (const auto& [n, font] : m_fonts) {
            // Of several fonts with the same name the lowest number wins, whatever order the table
            // is walked in.
            if (font.name.compare(fontName, Qt::CaseInsensitive) == 0 && (number < 0 || n < number))
                number = n;
            unused = std::max(unused, n + 1);
        }
        if (number < 0) {
            // A font missing from the table gets the number after the highest: with 0 and 3 in use
            // it becomes 4, in an empty table 0.
            number = unused;
            Font& font = m_fonts[number];
            font.name = fontName;
            if (fontName.compare(u"Symbol", Qt::CaseInsensitive) == 0)
                font.codePage = SymbolFontCodePage;
        }
        group.chars.font = number;
        group.encodingFont = number;
        group.charGiven |= CharFont;
    }
    if (symbol <= 0xff) {
        // A byte of the font, read as its text would be.
        m_pendingBytes.push_back(static_cast<char>(symbol));
        flushBytes();
    } else {
        const QChar c(static_cast<char16_t>(symbol));
        appendToBody(QStringView(&c, 1));
    }
    // The switch was for this one character; the text after it goes on in the font it had.
    group.chars = chars;
    group.encodingFont = encodingFont;
    group.charGiven = charGiven;
}

// Runs at the semicolon and again at the next \f, which catches names without one. The second run
// finds the gathered name empty and changes nothing, and an entry that already has a name keeps
// it.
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
    // Reset before any return, so a picture that is hidden or could not be finished leaves nothing
    // for the next.
    m_picture.reset();
    if (!picture || state().chars.hidden)
        return;
    // Pictures go where their group stands, whatever shape or object holds them.
    m_lastPara = state().para;
    flushKeptAfter();
    m_paragraph.pictures.push_back(std::move(*picture));
    ++m_picturesRead;
    // An open object takes the first picture in it as its result. The stored index counts within
    // the current paragraph, so the object must have begun in this same one.
    if (m_object.start >= 0 && m_object.picture < 0 && m_object.paragraph == m_paragraphs)
        m_object.picture = int(m_paragraph.pictures.size() - 1);
    m_paragraph.runs.push_back(
        Run{m_paragraph.text.size(), QTextCharFormat(), int(m_paragraph.pictures.size() - 1)});
}

} // namespace rtf
