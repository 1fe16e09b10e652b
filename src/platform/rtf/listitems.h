#pragma once

// What a list item shows and where the file put it: its number or bullet, its level and the
// indents it was read with.

#include <QString>
#include <QTextListFormat>
#include <optional>

class QTextBlock;

namespace rtf {

// A number as it stands in a list of that style: 3, c, C, iii, III.
QString listNumberText(int number, QTextListFormat::Style style);

// The item's marker as it reads: its number from the list's start with the prefix and suffix,
// or its bullet's character.
QString listItemText(const QTextBlock& block);

// The level from 0 of the list a block belongs to.
int listLevel(const QTextListFormat& format);

// A list item's indents in twips as the file gave them, while the item still stands where
// they put it; none for items made here.
struct ListItemIndents
{
    int left = 0;
    int first = 0;
};
// marginScale: how much the block's margins were scaled for a device since they were read.
std::optional<ListItemIndents> keptListItemIndents(const QTextBlock& block, double marginScale = 1);

} // namespace rtf
