/*
 * Maps RTF charset numbers to code pages and decodes 8-bit text to UTF-16. The constructor of
 * CodePageDecoder settles how a page is decoded: single-byte and symbol pages fill a table of 256
 * characters, while a multi-byte page keeps its iconv handle open for later calls. append chooses
 * between the two by whether m_handle is set. CodePages owns the decoders it makes, so a reference
 * it gives out holds as long as it does.
 */
#include "codepages.h"

#include "symbolfont.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace rtf {

namespace {

// iconv_open reports failure with this value, not with null.
const iconv_t NoHandle = reinterpret_cast<iconv_t>(-1);

// iconv's names for a Windows code page, most specific first.
std::vector<std::string> iconvNames(int codePage)
{
    switch (codePage) {
    case 10000:
        return {"MACINTOSH"};
    case 10001:
        return {"CP932", "SHIFT_JIS"};
    case 10002:
        return {"CP950", "BIG5"};
    case 10003:
        return {"CP949", "UHC"};
    case 10006:
        return {"MAC-GREEK", "MACINTOSH"};
    case 10007:
        return {"MAC-CYRILLIC", "CP10007"};
    case 10008:
        return {"CP936", "GBK"};
    case 10029:
        return {"MAC-CENTRALEUROPE"};
    case 10079:
        return {"MAC-IS"};
    case 20127:
        return {"ASCII"};
    case 20866:
        return {"KOI8-R"};
    case 21866:
        return {"KOI8-U"};
    case 65001:
        return {"UTF-8"};
    default:
        break;
    }
    // 28591 gives ISO-8859-1 and 28606 gives ISO-8859-16.
    if (codePage >= 28591 && codePage <= 28606)
        return {"ISO-8859-" + std::to_string(codePage - 28590)};
    return {"CP" + std::to_string(codePage)};
}

// In these pages a character can take more than one byte, so a table with one entry per byte
// cannot hold them.
bool isMultiByte(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
    case 10002:
    case 10003:
    case 10008:
    case 65001:
        return true;
    default:
        return false;
    }
}

iconv_t openIconv(int codePage)
{
    for (const std::string& name : iconvNames(codePage)) {
        // Naming the byte order keeps iconv from putting a byte order mark before the text.
        const iconv_t handle = iconv_open("UTF-16LE", name.c_str());
        if (handle != NoHandle)
            return handle;
    }
    return NoHandle;
}

} // namespace

// A charset that is not listed gives 0, the same as charset 1.
int codePageForCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 1:
        return 0;
    case 2:
        return SymbolCodePage;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 85:
        return 10006;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
    case 181:
        return 1255;
    case 178:
    case 179:
    case 180:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

CodePageDecoder::CodePageDecoder(int codePage)
{
    // Bytes no page defines keep their own value, as Windows does for 1252's gaps.
    for (int byte = 0; byte < 256; ++byte)
        m_table[byte] = char16_t(byte);
    if (codePage == SymbolCodePage) {
        // Byte 0xb7 becomes U+F0B7; the control characters below 0x20 keep their own value.
        for (int byte = 0x20; byte < 256; ++byte)
            m_table[byte] = char16_t(0xf000 + byte);
        return;
    }
    if (codePage == SymbolFontCodePage) {
        for (int byte = 0x20; byte < 256; ++byte)
            m_table[byte] = symbolFontCharacter(static_cast<unsigned char>(byte));
        return;
    }
    iconv_t handle = openIconv(codePage);
    if (handle == NoHandle)
        handle = openIconv(1252);
    // With no handle even for 1252, the table stays as filled above and each byte becomes the
    // character of the same number.
    if (handle == NoHandle)
        return;
    if (isMultiByte(codePage)) {
        // The handle now belongs to the object, and the destructor closes it; on the single-byte
        // path it is closed at the end of the constructor.
        m_handle = handle;
        return;
    }
    // The lower half keeps the ASCII values filled in above.
    for (int byte = 0x80; byte < 256; ++byte) {
        char in = char(byte);
        char16_t out[2] = {};
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        // Clears what an earlier byte may have left in the converter, so that each byte is tried
        // on its own.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        // The output has room for two units, 4 bytes. Having 2 bytes left means that the byte gave
        // exactly one unit; otherwise the entry keeps the byte's own value.
        if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) &&
            outLeft == sizeof out - 2)
            m_table[byte] = out[0];
    }
    iconv_close(handle);
}

CodePageDecoder::~CodePageDecoder()
{
    if (m_handle)
        iconv_close(static_cast<iconv_t>(m_handle));
}

void CodePageDecoder::append(QString& out, const char* bytes, qsizetype size)
{
    if (m_handle) {
        appendMultiByte(out, bytes, size);
        return;
    }
    const qsizetype start = out.size();
    out.resize(start + size);
    QChar* dest = out.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        dest[i] = QChar(m_table[static_cast<unsigned char>(bytes[i])]);
}

void CodePageDecoder::appendMultiByte(QString& out, const char* bytes, qsizetype size)
{
    const auto handle = static_cast<iconv_t>(m_handle);
    // Each call starts from a fresh state, so the bytes of one character have to come in the same
    // call. Half a character at the end becomes a replacement character.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    // Each byte gives at most two UTF-16 units.
    const qsizetype start = out.size();
    out.resize(start + 2 * size);
    char* inPtr = const_cast<char*>(bytes);
    size_t inLeft = size_t(size);
    char* outBegin = reinterpret_cast<char*>(out.data() + start);
    char* outPtr = outBegin;
    // Counted in bytes: 3 bytes of input reserve 6 units, which are 12 bytes.
    size_t outLeft = size_t(2 * size) * 2;
    while (inLeft > 0) {
        if (iconv(handle, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        // Without room for another unit the loop ends, since a replacement character would not fit
        // either.
        if (errno == E2BIG || outLeft < 2)
            break;
        // An invalid or incomplete sequence: one replacement character for its first byte.
        const char16_t replacement = u'\ufffd';
        memcpy(outPtr, &replacement, 2);
        outPtr += 2;
        outLeft -= 2;
        // Going on by a single byte lets a valid character that starts right after the bad byte
        // still be decoded.
        ++inPtr;
        --inLeft;
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    // Cuts off the reserved units that were not written.
    out.resize(start + (outPtr - outBegin) / 2);
}

CodePageDecoder& CodePages::decoder(int codePage)
{
    auto& slot = m_decoders[codePage];
    if (!slot)
        slot = std::make_unique<CodePageDecoder>(codePage);
    return *slot;
}

} // namespace rtf
