#pragma once

// Borders of paragraphs, table rows and cells as RTF gives them: the kind of line (the \brdr
// word), its width, the space to the text and its colour. They are kept in the formats packed
// in a string, which Qt's format collection hashes apart, and written back as read.

#include <QColor>
#include <QString>
#include <QTextFrameFormat>
#include <array>
#include <cstdint>

namespace rtf {

// In the order of the words \brdrs to \brdrtnthtnlg in the table of control words.
enum class BorderKind : std::uint8_t {
    None,
    Single,
    Thick,
    Shadowed,
    Double,
    Dotted,
    Dashed,
    Hairline,
    SmallDash,
    DotDash,
    DotDotDash,
    Triple,
    ThickThin,
    ThinThick,
    ThinThickThin,
    Wavy,
    DoubleWavy,
    Striped,
    Emboss,
    Engrave,
    Outset,
    Inset,
    // The thin and thick lines with a medium gap and a large one.
    ThickThinMedium,
    ThinThickMedium,
    ThinThickThinMedium,
    ThickThinLarge,
    ThinThickLarge,
    ThinThickThinLarge,
};

struct Border
{
    BorderKind kind = BorderKind::None;
    int width = 0; // \brdrw, twips
    int space = 0; // \brsp, twips
    QColor colour; // \brdrcf; invalid for the automatic colour
    bool operator==(const Border&) const = default;

    bool isShown() const { return kind != BorderKind::None; }
};

// Sides in the order RTF's cell words name them in the file: top, left, bottom, right; rows
// add the lines between their cells: horizontal, vertical.
enum BorderSide { Top, Left, Bottom, Right, InsideHorizontal, InsideVertical };
using Borders = std::array<Border, 4>;
using RowBorders = std::array<Border, 6>;

// The control word of a kind, without its backslash.
const char* borderWord(BorderKind kind);
// The nearest line Qt draws.
QTextFrameFormat::BorderStyle qtBorderStyle(BorderKind kind);
// The width Qt draws, in twips: a line given no width is drawn as a thin one.
int drawnBorderTwips(const Border& border);

// The room a paragraph's border takes beyond its text, its space to the text included, in
// twips: the layouts reserve it in the paragraph's spacing, which is written back without it.
int borderRoomTwips(const Border& border);

template <std::size_t N> bool anyShown(const std::array<Border, N>& borders)
{
    for (const Border& border : borders)
        if (border.isShown())
            return true;
    return false;
}

QString packBorders(const Border* borders, int count);
// Sides the text does not hold stay without a border.
void unpackBorders(const QString& packed, Border* borders, int count);

// The RTF of borders: prefix names each side (e.g. "\\clbrdr", "\\trbrdr", "\\brdr"), with
// the letters t l b r h v after it; colourIndex numbers a colour in the writer's table.
template <typename ColourIndex>
QByteArray bordersRtf(const char* prefix, const Border* borders, int count, ColourIndex colourIndex)
{
    static constexpr char kSides[] = {'t', 'l', 'b', 'r', 'h', 'v'};
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const Border& border = borders[i];
        if (!border.isShown())
            continue;
        out += QByteArray(prefix) + kSides[i] + '\\' + borderWord(border.kind);
        if (border.width != 0)
            out += "\\brdrw" + QByteArray::number(border.width);
        if (border.space != 0)
            out += "\\brsp" + QByteArray::number(border.space);
        if (border.colour.isValid())
            out += "\\brdrcf" + QByteArray::number(colourIndex(border.colour));
    }
    return out;
}

} // namespace rtf
