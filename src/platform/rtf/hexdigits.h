#pragma once

// Hexadecimal digits as RTF writes bytes: \'hh escapes and picture data.

namespace rtf {

// The value of one hex digit, either case; -1 for any other character.
constexpr int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr char hexDigit(unsigned value)
{
    return "0123456789abcdef"[value & 15];
}

} // namespace rtf
