#pragma once

// Decoding of the 8-bit text of RTF (\'hh and plain bytes) by Windows code page, through
// glibc's iconv. Single-byte pages are turned into a lookup table on first use.

#include <QString>
#include <array>
#include <memory>
#include <unordered_map>

namespace rtf {

// The code page that \fcharsetN stands for; 0 when it means the document's own (as 1,
// the default charset, does; 0 is always Windows-1252).
int codePageForCharset(int charset);

// A symbol font's private encoding (\fcharset2), not a Windows code page: bytes stay in the
// private-use page, where such fonts have their glyphs.
constexpr int SymbolCodePage = 42;
// The font named Symbol, whose glyphs are known characters: Greek, bullets, arrows.
constexpr int SymbolFontCodePage = -42;

class CodePageDecoder
{
public:
    explicit CodePageDecoder(int codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Appends the decoded bytes; bytes that do not decode become U+FFFD.
    void append(QString& out, const char* bytes, qsizetype size);
    bool isSingleByte() const { return m_handle == nullptr; }

private:
    void appendMultiByte(QString& out, const char* bytes, qsizetype size);

    std::array<char16_t, 256> m_table{};
    void* m_handle = nullptr; // iconv_t for multi-byte pages
};

// One decoder per code page, made when first asked for.
class CodePages
{
public:
    CodePageDecoder& decoder(int codePage);

private:
    std::unordered_map<int, std::unique_ptr<CodePageDecoder>> m_decoders;
};

} // namespace rtf
