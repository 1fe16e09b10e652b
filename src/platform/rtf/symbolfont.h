#pragma once

// The Symbol font's own encoding: which character each of its bytes draws.

namespace rtf {

// The character the Symbol font shows for a byte, or the private-use character U+F000 + byte
// for the few glyphs that have no character of their own (and for the control bytes).
char16_t symbolFontCharacter(unsigned char byte);

// The byte that draws a character in the Symbol font, or -1 when it has none.
int symbolFontByte(char16_t character);

} // namespace rtf
