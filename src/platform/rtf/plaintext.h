#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

namespace rtf {

// Plain-text files: UTF-8 with or without BOM, UTF-16 with BOM or known by its zero bytes,
// UTF-32 with BOM, otherwise Windows-1252. Never fails: NUL bytes, unpaired surrogates and
// invalid sequences are kept as replacement characters. Line ends
// ("\r\n", "\r", "\n") all become "\n", so that each one is one paragraph break.
QString decodePlainText(QByteArrayView bytes);

// UTF-8 with this platform's line ends ("\n"), one per paragraph break. Paragraph and line
// separators become "\n"; object replacement characters (pictures) are left out; unpaired
// surrogates are written as U+FFFD.
QByteArray encodePlainText(const QString& text);

// The characters of Windows-1252 for the bytes 0x80 to 0xFF. The five bytes it leaves undefined
// map to the C1 controls of the same value, as web browsers do, so that no byte is lost.
const std::array<char16_t, 128>& windows1252UpperHalf();

} // namespace rtf
