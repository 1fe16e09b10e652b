#pragma once

#include <cmath>

// Lengths in twips (1440 to the inch) and pixels at a logical DPI.
inline int twipsToPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / 1440.0));
}

inline double pixelsToTwips(double pixels, double dpi)
{
    return pixels * 1440.0 / dpi;
}
