/*
 * Packs row definitions into strings and reads them back. Semicolons part the three sections and
 * spaces the numbers within the first two, so the packed borders must hold no semicolon. Packing
 * and unpacking must keep the same order, and a section with the wrong number of values leaves its
 * defaults.
 */
#include "rowlooks.h"

#include <QStringList>
#include <algorithm>

namespace rtf {

QString packPadding(const std::array<int, 4>& padding)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(padding[0])
        .arg(padding[1])
        .arg(padding[2])
        .arg(padding[3]);
}

std::array<int, 4> unpackPadding(const QString& packed)
{
    std::array<int, 4> padding{-1, -1, -1, -1};
    const QStringList values = packed.split(u' ');
    // With any other count all four sides stay -1, not given.
    if (values.size() == 4) {
        for (int i = 0; i < 4; ++i)
            padding[size_t(i)] = values[i].toInt();
    }
    return padding;
}

// "left gap height alignment;padding;borders"
QString packRowLook(const RowLook& look)
{
    return QStringLiteral("%1 %2 %3 %4;%5;%6")
        .arg(look.left)
        .arg(look.gap)
        .arg(look.height)
        .arg(look.alignment)
        .arg(packPadding(look.padding))
        .arg(packBorders(look.borders.data(), int(look.borders.size())));
}

RowLook unpackRowLook(const QString& packed)
{
    RowLook look;
    const QStringList parts = packed.split(u';');
    // An empty string splits into one part, so it too gives the default look.
    if (parts.size() != 3)
        return look;
    const QStringList values = parts[0].split(u' ');
    if (values.size() == 4) {
        look.left = values[0].toInt();
        look.gap = values[1].toInt();
        look.height = values[2].toInt();
        // Clamped before the narrowing to eight bits, which would otherwise wrap: 256 becomes 2
        // here, not 0.
        look.alignment = std::uint8_t(std::clamp(values[3].toInt(), 0, 2));
    }
    look.padding = unpackPadding(parts[1]);
    unpackBorders(parts[2], look.borders.data(), int(look.borders.size()));
    return look;
}

} // namespace rtf
