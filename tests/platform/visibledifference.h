#pragma once

#include <QImage>
#include <algorithm>
#include <cstdlib>

// The share of pixels of either image that no pixel of the other matches within one pixel's
// distance. A pixel of difference in where a line or a border lands is below what a user
// sees (and below the rounding two layouts may differ in); a line, marker, picture or border
// out of place or missing is not.
inline double visibleDifference(const QImage& a, const QImage& b)
{
    auto unmatched = [](const QImage& from, const QImage& to) {
        qint64 count = 0;
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                const int g = qGray(from.pixel(x, y));
                bool matched = false;
                for (int dy = -1; dy <= 1 && !matched; ++dy)
                    for (int dx = -1; dx <= 1 && !matched; ++dx) {
                        const int tx = x + dx, ty = y + dy;
                        if (tx >= 0 && ty >= 0 && tx < to.width() && ty < to.height())
                            matched = std::abs(qGray(to.pixel(tx, ty)) - g) <= 48;
                    }
                if (!matched)
                    ++count;
            }
        return count;
    };
    return double(std::max(unmatched(a, b), unmatched(b, a))) / (a.width() * a.height());
}
