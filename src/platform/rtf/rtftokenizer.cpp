/*
 * Cuts RTF bytes into tokens, one for each call of next(), with a single position that moves
 * forward through the data. Names, text and binary data are views into the caller's bytes, so
 * those bytes must outlive the tokens. A backslash goes to readControl(), which skipGroup() also
 * uses so that \bin data is passed by its length. When the data runs out, the token keeps its
 * default type, End.
 */
#include "rtftokenizer.h"

#include "hexdigits.h"
#include "rtflimits.h"

#include <algorithm>
#include <array>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Control words are at most 32 letters; longer names are cut and so stay unknown.
constexpr int MaxWordLength = 32;

// The bytes that end a run of text: one look in a table for each byte of the file's text.
constexpr auto kEndsText = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'{', '}', '\\', '\r', '\n'})
        ends[c] = true;
    return ends;
}();

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView data) : m_data(data.data()), m_size(data.size()) {}

Token RtfTokenizer::next()
{
    Token token;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            token.type = Token::Type::GroupStart;
            return token;
        case '}':
            ++m_pos;
            token.type = Token::Type::GroupEnd;
            return token;
        case '\\':
            return readControl();
        case '\r':
        case '\n':
            // Line ends are no text: "ab", a line end and "cd" come out as two Text tokens.
            ++m_pos;
            continue;
        default: {
            const qsizetype start = m_pos;
            // The cast keeps bytes from 0x80 up from becoming negative indexes where char is
            // signed.
            while (m_pos < m_size && !kEndsText[static_cast<unsigned char>(m_data[m_pos])])
                ++m_pos;
            token.type = Token::Type::Text;
            token.word = std::string_view(m_data + start, size_t(m_pos - start));
            return token;
        }
        }
    }
    return token;
}

Token RtfTokenizer::readControl()
{
    Token token;
    ++m_pos; // the backslash
    // A backslash as the last byte gives an End token.
    if (m_pos >= m_size)
        return token;
    const char c = m_data[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            const int high = m_pos < m_size ? hexValue(m_data[m_pos]) : -1;
            const int low = m_pos + 1 < m_size ? hexValue(m_data[m_pos + 1]) : -1;
            if (high < 0 || low < 0) {
                // A broken escape still stands for one character, as its two digits would;
                // a lone valid digit is taken as the value.
                m_pos = std::min(m_pos + 2, m_size);
                token.type = Token::Type::HexByte;
                token.byte = static_cast<unsigned char>(std::max(high, 0));
                return token;
            }
            m_pos += 2;
            token.type = Token::Type::HexByte;
            // For \'e9 this is 14 * 16 + 9 = 233.
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        token.type = Token::Type::ControlSymbol;
        token.symbol = c;
        return token;
    }

    const qsizetype start = m_pos;
    // The position passes the whole name even when the token's word is cut, so the remaining
    // letters do not turn up as text.
    while (m_pos < m_size && isLetter(m_data[m_pos]))
        ++m_pos;
    token.type = Token::Type::ControlWord;
    token.word =
        std::string_view(m_data + start, size_t(std::min<qsizetype>(m_pos - start, MaxWordLength)));

    bool negative = false;
    // A '-' belongs to the number only with a digit behind it; otherwise it is left to start the
    // text that follows.
    if (m_pos + 1 < m_size && m_data[m_pos] == '-' && isDigit(m_data[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_size && isDigit(m_data[m_pos])) {
        std::int64_t value = 0;
        int digits = 0;
        while (m_pos < m_size && isDigit(m_data[m_pos])) {
            // Digits past the limit are still consumed, so they neither grow the value nor leak
            // into the text.
            if (digits < limits::MaxParameterDigits)
                value = value * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        // Taken before the clamp below, so large numbers that differ stay different.
        token.identifier = negative ? -value : value;
        value = std::min(value, limits::MaxParameter);
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // One space ends the word and is part of it; a second one is text.
    if (m_pos < m_size && m_data[m_pos] == ' ')
        ++m_pos;

    if (token.word == "bin") {
        // Binary data: its length is bounded by what the file still holds.
        const qsizetype length =
            token.parameter > 0 ? std::min<qsizetype>(token.parameter, m_size - m_pos) : 0;
        // The bytes are taken by count, so braces and backslashes among them mean nothing. Without
        // a positive parameter the view is empty.
        token.type = Token::Type::Binary;
        token.word = std::string_view(m_data + m_pos, size_t(length));
        m_pos += length;
    }
    return token;
}

// Call it with the group's '{' already consumed: the depth starts at 1 for that group. Escaped
// braces are stepped over in pairs with their backslash and do not count. Only words that start
// with 'b' are read properly, because one of them may be \bin, whose data can hold unbalanced
// braces. If the group is never closed, the rest of the data is consumed.
void RtfTokenizer::skipGroup()
{
    int depth = 1;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c == '{') {
            ++depth;
            ++m_pos;
        } else if (c == '}') {
            ++m_pos;
            if (--depth == 0)
                return;
        } else if (c == '\\') {
            // Words other than \bin and escaped symbols need no decoding here.
            if (m_pos + 1 < m_size && m_data[m_pos + 1] == 'b')
                readControl();
            else
                m_pos += 2;
        } else {
            const char* p = m_data + m_pos;
            const char* end = m_data + m_size;
            while (p < end && *p != '{' && *p != '}' && *p != '\\')
                ++p;
            m_pos = p - m_data;
        }
    }
    // A lone backslash at the end moves the position one past the data: with 10 bytes, from 9 to
    // 11, and this brings it back to 10.
    m_pos = std::min(m_pos, m_size);
}

} // namespace rtf
