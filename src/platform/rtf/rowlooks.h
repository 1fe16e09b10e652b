#pragma once

// A table row's own definition, beyond its cells: kept on the table's format, one for each
// row, packed in a string, and written back as read.

#include "borders.h"

#include <QString>
#include <array>
#include <cstdint>

namespace rtf {

// What a row's definition gives the whole row.
struct RowLook
{
    int left = 0;   // \trleft: the left edge of the first cell from the margin, twips
    int gap = 0;    // \trgaph: half the space between cells, the cells' padding left and right
    int height = 0; // \trrh: at least (positive) or exactly (negative), twips; 0 as its text
    std::uint8_t alignment = 0;                 // \trql, \trqc, \trqr: 0 left, 1 centre, 2 right
    std::array<int, 4> padding{-1, -1, -1, -1}; // \trpadd*, by BorderSide; -1 for \trgaph's
    RowBorders borders;                         // \trbrdr*
    bool operator==(const RowLook&) const = default;
};

QString packRowLook(const RowLook& look);
RowLook unpackRowLook(const QString& packed);

// Padding in twips, "top left bottom right", -1 where not given.
QString packPadding(const std::array<int, 4>& padding);
std::array<int, 4> unpackPadding(const QString& packed);

} // namespace rtf
