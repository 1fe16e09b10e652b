#include "plaintext.h"

#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <optional>

namespace rtf {
namespace {

std::array<char16_t, 128> makeWindows1252UpperHalf()
{
    std::array<char16_t, 128> table{};
    iconv_t cd = iconv_open("UTF-16LE", "WINDOWS-1252");
    for (int i = 0; i < 128; ++i) {
        table[i] = char16_t(0x80 + i);
        if (cd == iconv_t(-1))
            continue;
        char in = char(0x80 + i);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1, outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && outLeft == 2)
            table[i] = char16_t(out[0] | out[1] << 8);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    if (cd != iconv_t(-1))
        iconv_close(cd);
    return table;
}

// One pass that also folds "\r\n" and "\r" into "\n" and NUL into U+FFFD.
QString normalised(QString text)
{
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && src[i] != u'\r' && src[i] != 0)
        ++i;
    if (i == n)
        return text;
    QString result(n, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(result.data());
    qsizetype out = 0;
    for (qsizetype j = 0; j < n; ++j) {
        char16_t c = src[j];
        if (c == u'\r') {
            dst[out++] = u'\n';
            if (j + 1 < n && src[j + 1] == u'\n')
                ++j;
        } else {
            dst[out++] = c == 0 ? char16_t(QChar::ReplacementCharacter) : c;
        }
    }
    result.truncate(out);
    return result;
}

bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

// An unpaired surrogate is no character: it becomes U+FFFD, in the document and in the file.
void replaceLoneSurrogates(char16_t* text, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (isHighSurrogate(text[i]) && i + 1 < n && isLowSurrogate(text[i + 1]))
            ++i;
        else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i]))
            text[i] = char16_t(QChar::ReplacementCharacter);
    }
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units + (bytes.size() & 1), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(text.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char a = src[2 * i], b = src[2 * i + 1];
        dst[i] = bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
    }
    replaceLoneSurrogates(dst, units);
    if (bytes.size() & 1)
        dst[units] = char16_t(QChar::ReplacementCharacter);
    return text;
}

QString decodeUtf32(QByteArrayView bytes, bool bigEndian)
{
    const qsizetype units = bytes.size() / 4;
    QString text;
    text.reserve(units + 1);
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned char* u = src + 4 * i;
        const char32_t c = bigEndian ? char32_t(u[0]) << 24 | u[1] << 16 | u[2] << 8 | u[3]
                                     : char32_t(u[3]) << 24 | u[2] << 16 | u[1] << 8 | u[0];
        if (c > 0x10FFFF || isHighSurrogate(c) || isLowSurrogate(c))
            text += QChar(QChar::ReplacementCharacter);
        else if (c >= 0x10000)
            text.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
        else
            text += QChar(char16_t(c));
    }
    if (bytes.size() % 4 != 0)
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

// Text in UTF-16 without a BOM shows itself by its zero bytes: the high byte of every Latin
// character, all on one side of each pair. Text of one byte a character has no zero bytes
// at all, and binary has them on both sides. Returns whether it is big-endian, if it is
// UTF-16 at all.
std::optional<bool> utf16ByZeroBytes(QByteArrayView bytes)
{
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 1 << 16) / 2;
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        even += bytes[2 * i] == 0;
        odd += bytes[2 * i + 1] == 0;
    }
    // Characters such as U+4E00 put a zero on the other side now and then.
    const auto oneSided = [pairs](qsizetype zeros, qsizetype others) {
        return zeros > 0 && zeros * 10 >= pairs && zeros >= 4 * others;
    };
    if (oneSided(odd, even))
        return false;
    if (oneSided(even, odd))
        return true;
    return std::nullopt;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    const auto& upper = windows1252UpperHalf();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(text.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = src[i] < 0x80 ? char16_t(src[i]) : upper[src[i] - 0x80];
    return text;
}

} // namespace

const std::array<char16_t, 128>& windows1252UpperHalf()
{
    static const std::array<char16_t, 128> table = makeWindows1252UpperHalf();
    return table;
}

QString decodePlainText(QByteArrayView bytes)
{
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && byteAt(0) == 0xEF && byteAt(1) == 0xBB && byteAt(2) == 0xBF)
        return normalised(QString::fromUtf8(bytes.sliced(3)));
    // UTF-32's little-endian BOM starts with UTF-16's, so it is looked for first.
    if (bytes.size() >= 4 && byteAt(0) == 0xFF && byteAt(1) == 0xFE && byteAt(2) == 0 &&
        byteAt(3) == 0)
        return normalised(decodeUtf32(bytes.sliced(4), false));
    if (bytes.size() >= 4 && byteAt(0) == 0 && byteAt(1) == 0 && byteAt(2) == 0xFE &&
        byteAt(3) == 0xFF)
        return normalised(decodeUtf32(bytes.sliced(4), true));
    if (bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE)
        return normalised(decodeUtf16(bytes.sliced(2), false));
    if (bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF)
        return normalised(decodeUtf16(bytes.sliced(2), true));
    if (const std::optional<bool> bigEndian = utf16ByZeroBytes(bytes))
        return normalised(decodeUtf16(bytes, *bigEndian));

    // Text that is valid UTF-8 is almost never meant as Windows-1252, and the reverse fails fast.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return normalised(std::move(text));
    return normalised(decodeWindows1252(bytes));
}

QByteArray encodePlainText(const QString& text)
{
    const auto special = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\r' || u == QChar::ParagraphSeparator || u == QChar::LineSeparator ||
               u == 0xFDD0 || u == 0xFDD1 || u == QChar::ObjectReplacementCharacter ||
               c.isSurrogate();
    };
    if (std::none_of(text.begin(), text.end(), special))
        return text.toUtf8();
    // UTF-8 made here in one pass, through a buffer on the stack: a copy of the text with the
    // marks replaced would hold the document's text a second time.
    QByteArray bytes;
    bytes.reserve(text.size());
    char buffer[4096];
    qsizetype used = 0;
    const auto flush = [&] {
        const qsizetype at = bytes.size();
        bytes.resize(at + used);
        std::memcpy(bytes.data() + at, buffer, size_t(used));
        used = 0;
    };
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (used > qsizetype(sizeof buffer) - 4)
            flush();
        char32_t c = src[i];
        switch (c) {
        case u'\r':
            if (i + 1 < n && src[i + 1] == u'\n')
                ++i;
            c = u'\n';
            break;
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // Qt's marks for the start and end of a frame (table cells)
        case 0xFDD1:
            c = u'\n';
            break;
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            if (isHighSurrogate(c) && i + 1 < n && isLowSurrogate(src[i + 1]))
                c = QChar::surrogateToUcs4(char16_t(c), src[++i]);
            else if (isHighSurrogate(c) || isLowSurrogate(c))
                c = QChar::ReplacementCharacter; // UTF-8 has no form for half a pair
        }
        if (c < 0x80) {
            buffer[used++] = char(c);
        } else if (c < 0x800) {
            buffer[used++] = char(0xC0 | c >> 6);
            buffer[used++] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            buffer[used++] = char(0xE0 | c >> 12);
            buffer[used++] = char(0x80 | (c >> 6 & 0x3F));
            buffer[used++] = char(0x80 | (c & 0x3F));
        } else {
            buffer[used++] = char(0xF0 | c >> 18);
            buffer[used++] = char(0x80 | (c >> 12 & 0x3F));
            buffer[used++] = char(0x80 | (c >> 6 & 0x3F));
            buffer[used++] = char(0x80 | (c & 0x3F));
        }
    }
    flush();
    return bytes;
}

} // namespace rtf
