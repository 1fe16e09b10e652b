#include "rtfoutput.h"

#include "hexdigits.h"
#include "plaintext.h"
#include "symbolfont.h"

#include <QHash>
#include <charconv>
#include <cstring>

namespace rtf {

namespace {

// Line lengths: a line is broken at the next space past the soft length, and anywhere between
// two tokens past the hard one. Readers ignore the line ends.
constexpr qsizetype kSoftLine = 160;
constexpr qsizetype kHardLine = 240;
constexpr int kPictureBytesPerLine = 64; // 128 hex digits

// The characters of Windows-1252's upper half outside Latin-1, by their byte.
const QHash<char16_t, char>& windows1252Specials()
{
    static const QHash<char16_t, char> specials = [] {
        QHash<char16_t, char> map;
        const auto& upper = windows1252UpperHalf();
        for (int i = 0; i < 128; ++i) {
            // The undefined bytes decode to C1 controls, which are written as \u instead.
            if (upper[i] >= 0x100)
                map.insert(upper[i], char(0x80 + i));
        }
        return map;
    }();
    return specials;
}

} // namespace

void RtfOutput::text(QStringView text, TextBytes bytes)
{
    if (bytes != TextBytes::Windows1252) {
        textInFont(text, bytes);
        return;
    }
    const QHash<char16_t, char>& specials = windows1252Specials();
    // The bytes go through a buffer on the stack, appended a few hundred at a time.
    char buffer[512];
    constexpr qsizetype kRoom = sizeof buffer - 16; // past it, one character's words may not fit
    qsizetype used = 0;
    qsizetype line = m_bytes.size() - m_lineStart;
    const auto put = [&](const char* bytes, qsizetype size) {
        std::memcpy(buffer + used, bytes, size_t(size));
        used += size;
        line += size;
    };
    const auto hex = [&](unsigned char b) {
        const char escape[4] = {'\\', '\'', hexDigit(b >> 4), hexDigit(b)};
        put(escape, 4);
    };
    for (const QChar ch : text) {
        if (used > kRoom) {
            append(buffer, used);
            used = 0;
        }
        const char16_t c = ch.unicode();
        if (c >= 0x20 && c < 0x7f) {
            if (c == '\\' || c == '{' || c == '}')
                buffer[used++] = '\\', ++line;
            buffer[used++] = char(c);
            ++line;
            if (c == ' ' && line > kSoftLine) {
                buffer[used++] = '\n';
                line = 0;
            }
            continue;
        }
        switch (c) {
        case u'\t':
            put("\\tab ", 5);
            break;
        case QChar::LineSeparator:
            put("\\line ", 6);
            break;
        case QChar::Nbsp:
            put("\\~", 2);
            break;
        case QChar::SoftHyphen:
            put("\\-", 2);
            break;
        case 0x2011: // non-breaking hyphen
            put("\\_", 2);
            break;
        default:
            if (c < 0x20 || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1 ||
                c == QChar::ObjectReplacementCharacter)
                break;
            if (c >= 0xA0 && c <= 0xFF) {
                hex(static_cast<unsigned char>(c));
            } else if (auto special = specials.constFind(c); special != specials.constEnd()) {
                hex(static_cast<unsigned char>(*special));
            } else {
                // \u takes a signed 16-bit number; characters beyond the BMP go as their
                // two surrogates, each with its own fallback.
                char word[10] = {'\\', 'u'};
                char* end = std::to_chars(word + 2, word + sizeof word, int(qint16(c))).ptr;
                *end++ = '?';
                put(word, end - word);
            }
        }
        if (line > kHardLine) {
            buffer[used++] = '\n';
            line = 0;
        }
    }
    append(buffer, used);
    m_lineStart = m_bytes.size() - line;
}

// Other readers decode 8-bit text in the font's character set: a font of another set gets
// every character beyond ASCII as \u, a symbol font its own bytes.
void RtfOutput::textInFont(QStringView text, TextBytes bytes)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        int byte = -1;
        if (bytes == TextBytes::SymbolFont)
            byte = symbolFontByte(u);
        else if (bytes == TextBytes::SymbolCharset)
            byte = u >= 0xF020 && u <= 0xF0FF ? u - 0xF000 : -1;
        // Escaped as hex, the bytes that RTF itself uses too: other readers take \\ \{ \} as the
        // characters, not as the font's glyphs.
        if (byte >= 0x80 || byte == '\\' || byte == '{' || byte == '}') {
            hexEscape(char(byte));
        } else if (byte >= 0x20 && byte < 0x7f) {
            m_bytes += char(byte);
        } else if (u >= 0x80 && u != QChar::Nbsp && u != QChar::SoftHyphen && u != 0x2011 &&
                   u != QChar::LineSeparator) {
            if (u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1 ||
                u == QChar::ObjectReplacementCharacter)
                continue;
            *this += "\\u";
            number(int(qint16(u)));
            m_bytes += '?';
        } else {
            this->text(QStringView(&c, 1));
            continue;
        }
        if (m_bytes.size() - m_lineStart > kHardLine)
            lineBreak();
    }
}

QByteArray RtfOutput::escapedName(QStringView name)
{
    RtfOutput out;
    out.text(name);
    QByteArray escaped = out.m_bytes;
    escaped.replace(';', "\\'3b");
    escaped.replace('\n', "");
    return escaped;
}

void RtfOutput::hexEscape(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    const char escape[4] = {'\\', '\'', hexDigit(b >> 4), hexDigit(b)};
    append(escape, 4);
}

void RtfOutput::hexLines(const QByteArray& data)
{
    const qsizetype n = data.size();
    const qsizetype lines = (n + kPictureBytesPerLine - 1) / kPictureBytesPerLine;
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + 2 * n + lines);
    char* out = m_bytes.data() + start;
    const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = 0; i < n; ++i) {
        *out++ = hexDigit(in[i] >> 4);
        *out++ = hexDigit(in[i]);
        if ((i + 1) % kPictureBytesPerLine == 0 || i + 1 == n)
            *out++ = '\n';
    }
    m_lineStart = m_bytes.size();
}

void RtfOutput::lineBreak()
{
    m_bytes += '\n';
    m_lineStart = m_bytes.size();
}

void RtfOutput::softBreak()
{
    if (m_bytes.size() - m_lineStart > kSoftLine)
        lineBreak();
}

QByteArray RtfOutput::take(QByteArrayView prefix, QByteArrayView suffix)
{
    QByteArray bytes = std::move(m_bytes);
    m_bytes = {};
    const qsizetype body = bytes.size();
    // Growing at the end moves no bytes through memory that are not there already.
    bytes.resize(prefix.size() + body + suffix.size());
    char* data = bytes.data();
    std::memmove(data + prefix.size(), data, size_t(body));
    std::memcpy(data, prefix.data(), size_t(prefix.size()));
    std::memcpy(data + prefix.size() + body, suffix.data(), size_t(suffix.size()));
    return bytes;
}

} // namespace rtf
