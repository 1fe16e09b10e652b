/*
 * Converts between QColor and a packed integer without alpha: toQColor ignores the top byte and
 * gives an opaque colour.
 */
#pragma once

#include <QColor>
#include <cstdint>

// Colours travel as red + 256 * green + 65536 * blue.
using OleColor = std::uint32_t;

inline QColor toQColor(OleColor c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

inline OleColor fromQColor(const QColor& c)
{
    return OleColor(c.red()) | (OleColor(c.green()) << 8) | (OleColor(c.blue()) << 16);
}

// Parts must lie in 0 to 255, as nothing masks them: rgb(1, 2, 3) gives 0x030201.
inline constexpr OleColor rgb(int r, int g, int b)
{
    return OleColor(r) | (OleColor(g) << 8) | (OleColor(b) << 16);
}
