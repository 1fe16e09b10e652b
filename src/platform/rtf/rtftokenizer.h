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
    int parameter = 0; // clamped to limits::MaxParameter
    // Unclamped, for numbers that only name something: Word's \listid runs to ten digits,
    // and clamped, every such list was the same list.
    std::int64_t identifier = 0;
    char symbol = 0;        // ControlSymbol
    unsigned char byte = 0; // HexByte
};

class RtfTokenizer
{
public:
    explicit RtfTokenizer(QByteArrayView data);

    Token next();
    // Consumes tokens up to and including the '}' that closes the current group.
    void skipGroup();

    qsizetype position() const { return m_pos; }

private:
    Token readControl();

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace rtf
