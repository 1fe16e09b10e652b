/*
 * Gives a border the forms in which it is written, drawn and stored: its control word, the nearest
 * Qt line style, its width in twips and a packed string. The number behind BorderKind ties these
 * together, since it indexes the word table and is the first value of a packed side; reordering
 * the enum changes both. Widths start at drawnBorderTwips, which asks qtBorderStyle whether a line
 * comes out double, and borderRoomTwips adds the space to the text.
 */
#include "borders.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace rtf {

namespace {

constexpr const char* kWords[] = {
    "brdrnone",     "brdrs",       "brdrth",       "brdrsh",       "brdrdb",     "brdrdot",
    "brdrdash",     "brdrhair",    "brdrdashsm",   "brdrdashd",    "brdrdashdd", "brdrtriple",
    "brdrtnthsg",   "brdrthtnsg",  "brdrtnthtnsg", "brdrwavy",     "brdrwavydb", "brdrdashdotstr",
    "brdremboss",   "brdrengrave", "brdroutset",   "brdrinset",    "brdrtnthmg", "brdrthtnmg",
    "brdrtnthtnmg", "brdrtnthlg",  "brdrthtnlg",   "brdrtnthtnlg",
};
// Stops the build when a kind and its word are not added together. It compares the count, not the
// order, and counts on ThinThickThinLarge being the last kind.
static_assert(std::size(kWords) == std::size_t(BorderKind::ThinThickThinLarge) + 1);

// Thin enough to read as a line, as other word processors draw a border given no width.
constexpr int kThinTwips = 10;

} // namespace

const char* borderWord(BorderKind kind)
{
    return std::size_t(kind) < std::size(kWords) ? kWords[std::size_t(kind)] : kWords[0];
}

QTextFrameFormat::BorderStyle qtBorderStyle(BorderKind kind)
{
    using S = QTextFrameFormat::BorderStyle;
    switch (kind) {
    case BorderKind::None:
        return S::BorderStyle_None;
    case BorderKind::Double:
    case BorderKind::Triple:
    case BorderKind::ThickThin:
    case BorderKind::ThinThick:
    case BorderKind::ThinThickThin:
    case BorderKind::DoubleWavy:
    case BorderKind::ThickThinMedium:
    case BorderKind::ThinThickMedium:
    case BorderKind::ThinThickThinMedium:
    case BorderKind::ThickThinLarge:
    case BorderKind::ThinThickLarge:
    case BorderKind::ThinThickThinLarge:
        return S::BorderStyle_Double;
    case BorderKind::Dotted:
        return S::BorderStyle_Dotted;
    case BorderKind::Dashed:
    case BorderKind::SmallDash:
        return S::BorderStyle_Dashed;
    case BorderKind::DotDash:
    case BorderKind::Striped:
        return S::BorderStyle_DotDash;
    case BorderKind::DotDotDash:
        return S::BorderStyle_DotDotDash;
    case BorderKind::Emboss:
        return S::BorderStyle_Ridge;
    case BorderKind::Engrave:
        return S::BorderStyle_Groove;
    case BorderKind::Outset:
        return S::BorderStyle_Outset;
    case BorderKind::Inset:
        return S::BorderStyle_Inset;
    default:
        // Single, Thick, Shadowed, Hairline and Wavy end up here.
        return S::BorderStyle_Solid;
    }
}

int borderRoomTwips(const Border& border)
{
    // A negative space counts as none, so the room is at least the drawn width.
    return border.isShown() ? drawnBorderTwips(border) + std::max(0, border.space) : 0;
}

int drawnBorderTwips(const Border& border)
{
    if (!border.isShown())
        return 0;
    const int width = border.width > 0 ? border.width : kThinTwips;
    // A thick line is twice its width; a double one needs room for two lines and the gap.
    if (border.kind == BorderKind::Thick)
        return width * 2;
    // Width 5 gives 30, as 15 is below the minimum; width 20 gives 60.
    if (qtBorderStyle(border.kind) == QTextFrameFormat::BorderStyle_Double)
        return std::max(width * 3, 30);
    return width;
}

QString packBorders(const Border* borders, int count)
{
    QStringList sides;
    for (int i = 0; i < count; ++i) {
        const Border& b = borders[i];
        if (!b.isShown()) {
            // A side without a border still takes its place, so that the sides after it keep their
            // index. Four sides with just a left one, single, 15 twips wide and of automatic
            // colour, pack to "|1 15 0 -1||".
            sides.append(QString());
            continue;
        }
        sides.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(int(b.kind))
                         .arg(b.width)
                         .arg(b.space)
                         .arg(b.colour.isValid() ? qint64(b.colour.rgb() & 0xffffff) : -1));
    }
    return sides.join(u'|');
}

void unpackBorders(const QString& packed, Border* borders, int count)
{
    const QStringList sides = packed.split(u'|');
    for (int i = 0; i < count; ++i) {
        borders[i] = {};
        if (i >= sides.size())
            continue;
        const QStringList values = sides[i].split(u' ');
        // An empty side splits into one value and so stays the default border set above.
        if (values.size() != 4)
            continue;
        // Text that is no number gives 0, which the range check turns away along with kinds past
        // the last.
        const int kind = values[0].toInt();
        if (kind <= 0 || kind > int(BorderKind::ThinThickThinLarge))
            continue;
        borders[i].kind = BorderKind(kind);
        borders[i].width = values[1].toInt();
        borders[i].space = values[2].toInt();
        const qint64 rgb = values[3].toLongLong();
        // Packing masked the alpha bits off, so they are put back here; -1 leaves the colour
        // invalid, which means automatic.
        if (rgb >= 0)
            borders[i].colour = QColor(QRgb(rgb | 0xff000000u));
    }
}

} // namespace rtf
