#pragma once

// Splits RTF bytes into groups, control words, control symbols, hex bytes, binary data and
// runs of text. It knows nothing of formats; the document builder gives tokens meaning.

#include <QByteArrayView>
#include <cstdint>
#include <string_view>

namespace rtf {

struct Token
{
    enum class Type {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        HexByte,
        Text,
        Binary
    };
    Type type = Type::End;
    std::string_view word; // ControlWord: its name; Text and Binary: the bytes
    bool hasParameter = false;
    int parameter = 0;      // clamped to limits::MaxParameter
    char symbol = 0;        // ControlSymbol
    unsigned char byte = 0; // HexByte
};

enum class TokenError { None, BadHex, UnexpectedEnd };

class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView data);

    Token next();
    // Consumes tokens up to and including the '}' that closes the current group.
    void skipGroup();

    qsizetype position() const { return m_pos; }
    qsizetype bytesLeft() const { return m_size - m_pos; }
    int errorCount() const { return m_errors; }
    TokenError lastError() const { return m_lastError; }

private:
    Token readControl();
    void fail(TokenError error);

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    int m_errors = 0;
    TokenError m_lastError = TokenError::None;
};

} // namespace rtf
