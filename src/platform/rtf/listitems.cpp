/*
 * Turns a block's place in a QTextList into what a reader sees: the marker's text, the level from
 * 0, and the indents the file gave. Nothing is stored here; each answer is worked out from the
 * block's and list's current formats, where custom properties such as ListStartProperty override
 * what Qt would give. The marker of a numbered item is built by listItemText, which hands the
 * item's number and style to listNumberText.
 */
#include "listitems.h"

#include "platform/twips.h"
#include "textformats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace rtf {

QString listNumberText(int number, QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        QString text;
        // Letters have no zero digit, hence the n - 1 in both places: 26 gives "z", and 28 gives
        // "b", then n = 27 / 26 = 1 gives "a", so "ab". Zero and negative numbers read as "a".
        for (int n = std::max(number, 1); n > 0; n = (n - 1) / 26)
            text.prepend(QChar(u'a' + (n - 1) % 26));
        return style == QTextListFormat::ListUpperAlpha ? text.toUpper() : text;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        static constexpr std::pair<int, const char*> kRoman[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        if (number <= 0 || number >= 5000)
            return QString::number(number);
        QString text;
        // The values fall and include the subtractive pairs, so taking the largest that fits is
        // enough: 1994 becomes m, cm, xc, iv.
        for (const auto& [value, letters] : kRoman) {
            for (; number >= value; number -= value)
                text += QLatin1String(letters);
        }
        return style == QTextListFormat::ListUpperRoman ? text.toUpper() : text;
    }
    default:
        return QString::number(number);
    }
}

QString listItemText(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (!list)
        return {};
    const QTextListFormat format = list->format();
    switch (format.style()) {
    case QTextListFormat::ListCircle:
        return QStringLiteral("\u25E6");
    case QTextListFormat::ListSquare:
        return QStringLiteral("\u25AA");
    case QTextListFormat::ListDisc:
        return format.hasProperty(ListBulletText) ? format.stringProperty(ListBulletText)
                                                  : QStringLiteral("\u2022");
    case QTextListFormat::ListStyleUndefined:
        return {};
    default:
        break;
    }
    // Qt numbers every list from 1.
    const int start =
        format.hasProperty(ListStartProperty) ? format.intProperty(ListStartProperty) : 1;
    // itemNumber counts from 0, so the second item of a list starting at 3 is 4.
    const QString number = listNumberText(start + list->itemNumber(block), format.style());
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix()
                                                                             : QStringLiteral(".");
    if (block.textDirection() == Qt::RightToLeft)
        return suffix + number + format.numberPrefix();
    return format.numberPrefix() + number + suffix;
}

int listLevel(const QTextListFormat& format)
{
    // Lists made here keep their level in Qt's indent.
    return format.hasProperty(ListLevelProperty) ? format.intProperty(ListLevelProperty)
                                                 : std::max(0, format.indent() - 1);
}

std::optional<ListItemIndents> keptListItemIndents(const QTextBlock& block, double marginScale)
{
    const QTextList* list = block.textList();
    const QTextBlockFormat format = block.blockFormat();
    if (!list || !format.hasProperty(ListItemLeftTwips))
        return std::nullopt;
    const double listIndent = block.document()->indentWidth() * list->format().indent();
    const int left = format.intProperty(ListItemLeftTwips);
    // The file's left indent should equal the list's own indent plus the block's unscaled margin.
    // If either was changed since reading, the sum no longer matches and the stored twips are
    // stale. The tolerance absorbs rounding; marginScale must not be 0.
    if (std::abs(twipsToDocument(left) - listIndent - format.leftMargin() / marginScale) >= 0.01)
        return std::nullopt;
    return ListItemIndents{left, format.intProperty(ListItemFirstTwips)};
}

} // namespace rtf
