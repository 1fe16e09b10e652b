#include "keptrtf.h"

#include "codepages.h"
#include "hexdigits.h"
#include "rtfoutput.h"
#include "rtftokenizer.h"

#include <QHash>
#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace rtf {

namespace {

bool isFontWord(std::string_view word)
{
    return word == "f" || word == "af" || word == "pnf";
}

bool isColourWord(std::string_view word)
{
    for (std::string_view w : {"cf", "cb", "chcbpat", "chcfpat", "highlight", "cbpat", "cfpat",
                               "clcbpat", "clcfpat", "brdrcf", "ulc", "trcbpat", "trcfpat"}) {
        if (word == w)
            return true;
    }
    return false;
}

// A control word ends rtf, which text after it would lengthen.
bool endsWithWord(const QByteArray& rtf)
{
    qsizetype at = rtf.size();
    while (at > 0 && (std::isalnum(static_cast<unsigned char>(rtf[at - 1])) || rtf[at - 1] == '-'))
        --at;
    qsizetype slashes = 0;
    while (at - slashes > 0 && rtf[at - slashes - 1] == '\\')
        ++slashes;
    return at < rtf.size() && slashes % 2 == 1;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Writes the tokens of raw again, a word's parameter as number gives it; -1 leaves it as it is.
// A control word takes its delimiting space only before text. With looseSpaces false, blanks
// between a group's words and the next group are left out: where no text belongs (a list
// table), other readers show them as text of the document.
// Turns the 8-bit text of code pages other than Windows-1252 into \u as the tokens pass: the
// writer declares Windows-1252, in which the bytes would read as other characters.
class KeptText
{
public:
    explicit KeptText(const KeptDecoding& decoding)
        : m_decoding(decoding), m_levels{{decoding.codePage, decoding.unicodeSkip}}
    {
    }

    // Whether the token is taken here; it is written once the text it belongs to is whole.
    bool take(const Token& t, RtfOutput& out)
    {
        switch (t.type) {
        case Token::Type::HexByte:
            if (m_fallback > 0) {
                --m_fallback;
                flush(out);
                return false;
            }
            return takeByte(char(t.byte), true, out);
        case Token::Type::Text: {
            flush(out);
            if (!converts()) {
                m_fallback = std::max(0, m_fallback - int(t.word.size()));
                return false;
            }
            const size_t fallback = std::min(t.word.size(), size_t(m_fallback));
            m_fallback -= int(fallback);
            for (size_t i = 0; i < fallback; ++i)
                writeByte(t.word[i], out);
            for (char c : t.word.substr(fallback))
                takeByte(c, false, out);
            return true;
        }
        default:
            flush(out);
            m_fallback = 0;
            break;
        }
        if (t.type == Token::Type::GroupStart) {
            m_levels.push_back(m_levels.back());
        } else if (t.type == Token::Type::GroupEnd) {
            if (m_levels.size() > 1)
                m_levels.pop_back();
        } else if (t.type == Token::Type::ControlWord) {
            if (t.word == "f" && t.hasParameter)
                m_levels.back().codePage = m_decoding.fontCodePage(t.parameter);
            else if (t.word == "plain")
                m_levels.back().codePage = m_decoding.fontCodePage(-1);
            else if (t.word == "uc" && t.hasParameter)
                m_levels.back().skip = std::clamp(t.parameter, 0, 8);
            else if (t.word == "u")
                m_fallback = m_levels.back().skip;
        }
        return false;
    }

    void flush(RtfOutput& out)
    {
        if (m_bytes.isEmpty())
            return;
        QString text;
        m_decoding.decoder(m_levels.back().codePage)
            .append(text, m_bytes.constData(), m_bytes.size());
        m_bytes.clear();
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= 0x20 && u < 0x80 && u != '\\' && u != '{' && u != '}') {
                out += char(u);
            } else if (u < 0x80) {
                const char escape[] = {'\\', '\'', hexDigit(u >> 4), hexDigit(u), 0};
                out += escape;
            } else {
                const int skip = m_levels.back().skip;
                out += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u)) +
                       (skip > 0 ? QByteArray(skip, '?') : QByteArray(" "));
            }
        }
    }

private:
    struct Level
    {
        int codePage;
        int skip; // \uc
    };

    bool converts() const
    {
        const int codePage = m_levels.back().codePage;
        return codePage != 1252 && codePage != SymbolCodePage && codePage != SymbolFontCodePage;
    }

    // A byte as the file has it, in 7-bit text.
    static void writeByte(char byte, RtfOutput& out)
    {
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x80 || b < 0x20 || byte == '\\' || byte == '{' || byte == '}') {
            const char escape[] = {'\\', '\'', hexDigit(b >> 4), hexDigit(b), 0};
            out += escape;
        } else {
            out += byte;
        }
    }

    bool takeByte(char byte, bool hex, RtfOutput& out)
    {
        if (!converts()) {
            flush(out);
            return false;
        }
        // A single-byte page leaves ASCII as it is; a multi-byte one takes the byte after a
        // lead byte with it, whatever it is.
        const bool lead = static_cast<unsigned char>(byte) >= 0x80;
        const bool singleByte = m_decoding.decoder(m_levels.back().codePage).isSingleByte();
        if (!lead && (m_bytes.isEmpty() || singleByte)) {
            flush(out);
            if (hex)
                writeByte(byte, out);
            else
                out += byte;
            return true;
        }
        m_bytes += byte;
        if (!singleByte && !lead)
            flush(out);
        return true;
    }

    const KeptDecoding& m_decoding;
    std::vector<Level> m_levels;
    QByteArray m_bytes; // 8-bit text not yet decoded
    int m_fallback = 0; // the characters after \u that stand in for it
};

QByteArray rewrite(QByteArrayView raw, const std::function<int(std::string_view, int)>& number,
                   bool looseSpaces = true, const KeptDecoding* decoding = nullptr)
{
    RtfOutput out;
    RtfTokenizer tokens(raw);
    std::optional<KeptText> text;
    if (decoding)
        text.emplace(*decoding);
    bool delimit = false;   // the last token was a control word
    bool parameter = false; // and it had a parameter
    bool afterWord = false; // the last token was a control word or a brace
    for (Token t = tokens.next(); t.type != Token::Type::End; t = tokens.next()) {
        if (t.type == Token::Type::Text && !looseSpaces && afterWord && isBlank(t.word)) {
            qsizetype at = tokens.position();
            while (at < raw.size() && (raw[at] == '\r' || raw[at] == '\n'))
                ++at;
            const char next = at < raw.size() ? raw[at] : '}';
            if (next == '{' || next == '}')
                continue;
        }
        // Text that would lengthen the word, or whose first blank would end it.
        if (t.type == Token::Type::Text && delimit && !t.word.empty() &&
            (std::isalnum(static_cast<unsigned char>(t.word.front())) || t.word.front() == ' ' ||
             (t.word.front() == '-' && !parameter)))
            out += ' ';
        const bool taken = text && text->take(t, out);
        delimit = t.type == Token::Type::ControlWord;
        parameter = delimit && t.hasParameter;
        if (taken) {
            delimit = false;
            afterWord = false;
            continue;
        }
        afterWord = delimit || t.type == Token::Type::GroupStart || t.type == Token::Type::GroupEnd;
        out.softBreak();
        switch (t.type) {
        case Token::Type::GroupStart:
            out += '{';
            break;
        case Token::Type::GroupEnd:
            out += '}';
            break;
        case Token::Type::ControlWord: {
            out += '\\';
            out += QByteArrayView(t.word.data(), qsizetype(t.word.size()));
            if (t.hasParameter) {
                // A number left as it is keeps all its digits: list and revision identifiers
                // run past the bound that the reader's own arithmetic keeps to.
                const int value = number(t.word, t.parameter);
                if (value >= 0)
                    out.number(value);
                else
                    out += QByteArray::number(t.identifier);
            }
            break;
        }
        case Token::Type::ControlSymbol:
            out += '\\';
            out += t.symbol;
            break;
        case Token::Type::HexByte: {
            const char escape[] = {'\\', '\'', hexDigit(t.byte >> 4), hexDigit(t.byte), 0};
            out += escape;
            break;
        }
        case Token::Type::Text:
            for (size_t i = 0; i < t.word.size();) {
                size_t end = i;
                while (end < t.word.size() && static_cast<unsigned char>(t.word[end]) < 0x80)
                    ++end;
                out += QByteArrayView(t.word.data() + i, qsizetype(end - i));
                if (end < t.word.size()) {
                    const auto b = static_cast<unsigned char>(t.word[end]);
                    const char escape[] = {'\\', '\'', hexDigit(b >> 4), hexDigit(b), 0};
                    out += escape;
                    ++end;
                }
                i = end;
            }
            break;
        case Token::Type::Binary:
            // Binary data as the file has it.
            out += "\\bin" + QByteArray::number(qsizetype(t.word.size())) + ' ';
            out += QByteArrayView(t.word.data(), qsizetype(t.word.size()));
            break;
        case Token::Type::End:
            break;
        }
    }
    if (text)
        text->flush(out);
    return out.bytes();
}

} // namespace

QTextCharFormat typingFormat(QTextCharFormat format)
{
    format.clearProperty(FootnoteMark);
    format.clearProperty(KeptAfter);
    return format;
}

QString keptFont(const QString& family, const FontTraits& traits)
{
    return QString::number(traits.packed()) + u'\t' + family;
}

std::pair<QString, FontTraits> keptFontFamily(const QString& font)
{
    const qsizetype tab = font.indexOf(u'\t');
    if (tab < 0)
        return {font, {}};
    return {font.mid(tab + 1), FontTraits::unpacked(font.left(tab).toInt())};
}

void KeptRtf::append(const KeptRtf& other)
{
    if (other.isEmpty())
        return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    const auto fontBase = int(fonts.size()), colourBase = int(colours.size());
    const QByteArray added = rewrite(other.rtf, [&](std::string_view word, int value) {
        if (isFontWord(word))
            return value + fontBase;
        if (isColourWord(word) && value > 0)
            return value + colourBase;
        return -1;
    });
    if (endsWithWord(rtf) && !added.isEmpty() && !QByteArrayView("{}\\\r\n").contains(added[0]))
        rtf += ' ';
    rtf += added;
    fonts += other.fonts;
    colours += other.colours;
}

QVariant KeptRtf::toVariant() const
{
    QVariantList colourList;
    for (QRgb rgb : colours)
        colourList.append(uint(rgb));
    return QVariantList{rtf, fonts, colourList};
}

KeptRtf KeptRtf::fromVariant(const QVariant& value)
{
    const QVariantList list = value.toList();
    if (list.size() != 3)
        return {};
    KeptRtf kept{list[0].toByteArray(), list[1].toStringList(), {}};
    for (const QVariant& rgb : list[2].toList())
        kept.colours.append(QRgb(rgb.toUInt()));
    return kept;
}

KeptRtf keepRtf(QByteArrayView raw, const std::function<QString(int)>& fontName,
                const std::function<QColor(int)>& colour, bool looseSpaces,
                const KeptDecoding* decoding)
{
    KeptRtf kept;
    // A list table names its few fonts thousands of times.
    QHash<int, int> fontIndexes;
    kept.rtf = rewrite(
        raw,
        [&](std::string_view word, int value) {
            if (isFontWord(word)) {
                if (const auto known = fontIndexes.constFind(value); known != fontIndexes.cend())
                    return *known;
                const QString name = fontName(value);
                qsizetype at = kept.fonts.indexOf(name);
                if (at < 0) {
                    at = kept.fonts.size();
                    kept.fonts.append(name);
                }
                fontIndexes.insert(value, int(at));
                return int(at);
            }
            if (isColourWord(word)) {
                const QColor c = colour(value);
                if (value <= 0 || !c.isValid())
                    return 0; // the automatic colour
                const QRgb rgb = c.rgb() & 0xffffff;
                qsizetype at = kept.colours.indexOf(rgb);
                if (at < 0) {
                    at = kept.colours.size();
                    kept.colours.append(rgb);
                }
                return int(at) + 1;
            }
            return -1;
        },
        looseSpaces, decoding);
    return kept;
}

QByteArray keptRtfText(const KeptRtf& kept, const std::function<int(const QString&)>& fontIndex,
                       const std::function<int(const QColor&)>& colourIndex)
{
    QHash<int, int> fontIndexes;
    QByteArray text = rewrite(kept.rtf, [&](std::string_view word, int value) {
        if (isFontWord(word)) {
            if (const auto known = fontIndexes.constFind(value); known != fontIndexes.cend())
                return *known;
            const int index = value < kept.fonts.size() ? fontIndex(kept.fonts[value]) : 0;
            fontIndexes.insert(value, index);
            return index;
        }
        if (isColourWord(word)) {
            if (value <= 0 || value > kept.colours.size())
                return 0;
            return colourIndex(QColor::fromRgb(kept.colours[value - 1]));
        }
        return -1;
    });
    // A word at the end stays apart from what the writer puts after it.
    if (endsWithWord(text))
        text += ' ';
    return text;
}

} // namespace rtf
