#pragma once

// Properties that the codec and the rich text control agree on, beyond Qt's own formats.

#include <QStringList>
#include <QTextFormat>
#include <cstdint>
#include <iterator>

namespace rtf {

enum Property {
    // Baseline offset of characters in twips (positive raises). Qt's own baselineOffset is a
    // percentage of the font height, so it is recomputed from this whenever the size changes.
    BaselineOffsetTwips = QTextFormat::UserProperty + 1,
    // On a QTextImageFormat: the picture's original encoded bytes (QByteArray), written back
    // unchanged, and what they are (PictureKind as int).
    PictureData = QTextFormat::UserProperty + 2,
    PictureKindProperty = QTextFormat::UserProperty + 3,
    // On the root frame: the document's page setup (pagesetup.h), eight properties from here;
    // codec properties of the whole document follow from PageSetupFirst + 8.
    PageSetupFirst = QTextFormat::UserProperty + 16,

    // On a character format, what the file's font table says of its fonts, as written back:
    // FontTraits of the Latin font (the format's family); the East Asian (\dbch) and complex
    // script (\rtlch) fonts' family (QString) and traits, when the file gives them.
    FontTraitsProperty = QTextFormat::UserProperty + 64,
    AsianFontFamily = QTextFormat::UserProperty + 65,
    AsianFontTraits = QTextFormat::UserProperty + 66,
    ComplexFontFamily = QTextFormat::UserProperty + 67,
    ComplexFontTraits = QTextFormat::UserProperty + 68,
    // On a list item's block: its indents in twips as the file gave them, for the writer and
    // for the marker, which stands at the first line's indent.
    ListItemLeftTwips = QTextFormat::UserProperty + 69,
    ListItemFirstTwips = QTextFormat::UserProperty + 70,
    // On a table's format: a digest of its column widths. Qt's format collection hashes a list
    // by its length alone, so tables of as many columns would all collide there.
    ColumnWidthsDigest = QTextFormat::UserProperty + 71,
    // On a list's format: the number its first item has, when not 1 (Qt numbers from 1).
    ListStartProperty = QTextFormat::UserProperty + 72,
    // On a character format: the RTF underline (UnderlineKind) where Qt's style is coarser.
    UnderlineKindProperty = QTextFormat::UserProperty + 73,
    // On a block format: the leader of each tab stop ('0' none, then TabStop::Leader as a digit);
    // and a number told apart for each set of tab stops, so that Qt hashes them apart.
    TabLeadersProperty = QTextFormat::UserProperty + 74,
    TabsDigest = QTextFormat::UserProperty + 75,
    // On a block format: its borders (borders.h), drawn over Qt's layouts, which draw none, in
    // room the block's spacing holds for them. On a table cell's format:
    // its own borders, drawn through Qt's; on a table's format: each row's definition
    // (QStringList, rowlooks.h).
    ParagraphBorders = QTextFormat::UserProperty + 96,
    CellBorders = QTextFormat::UserProperty + 97,
    RowLooks = QTextFormat::UserProperty + 98,
    // On a table cell's format: its own padding (\clpad*) as read, "top left bottom right"
    // in twips, -1 where the row's applies.
    CellPaddingTwips = QTextFormat::UserProperty + 99,
    // On a list's format: the list table's list (\ls) it stands for.
    ListOverrideProperty = QTextFormat::UserProperty + 76,
    // On a list's format: its level from 0. Qt's list indent, 40 px a level whatever the file
    // says, is 0 for a list read from a file, whose items stand at their own \li.
    ListLevelProperty = QTextFormat::UserProperty + 77,
    // On a bullet list's format: its own character where it is none of Qt's bullets (a dash,
    // an arrow), drawn as it stands.
    ListBulletText = QTextFormat::UserProperty + 78,
    // On a block format: the empty block Qt keeps between two tables where the file has rows
    // of different shapes in a row. Empty, it takes no room and is not written back.
    TableJoint = QTextFormat::UserProperty + 100,
    // On a joint's block format as well: the tables on either side are the pieces a long run
    // of rows of one shape is read into, which show as one table.
    TablePiecesJoint = QTextFormat::UserProperty + 125,
    // On the root frame: the file's \deftab, the distance between default tab stops in twips.
    DefaultTabTwips = QTextFormat::UserProperty + 101,
    // On a block format: the paragraph's words that Qt has no place for, as read: a positioned
    // paragraph's frame (\posx \absw \phpg ...), keeping with the next (\keepn), widow
    // control, outline level and the like. They are written back.
    KeptParagraphWords = QTextFormat::UserProperty + 120,
    // On a table cell's format: the file merges it down with the cells below (\clvmgf, 1) or
    // into the one above (\clvmrg, 2). Where the merge spans rows of another shape, which
    // stand in a table of their own, Qt cannot merge them: the words are written back.
    CellMergeDown = QTextFormat::UserProperty + 121,
    // On a character format: the run's words that Qt has no place for, as read: its languages
    // (\lang), proofing, kerning, spacing (\expndtw) and scale. They are written back.
    KeptCharacterWords = QTextFormat::UserProperty + 122,
    // On a table cell's format in a copy laid out for drawing or printing: its top and bottom
    // padding before its row's height (\trrh) was added to them, for measuring the row again
    // after an edit. Never written.
    UnpaddedTopPadding = QTextFormat::UserProperty + 123,
    UnpaddedBottomPadding = QTextFormat::UserProperty + 124,
    // On the root frame: the file named no default font (\deff), so text without a font is
    // written without one and other readers use their own default.
    NoDefaultFont = QTextFormat::UserProperty + 80,
};

// A font table entry's family kind (\fnil \froman ...), pitch (\fprq) and character set
// (\fcharset), packed in one int: kind | pitch << 4 | charset << 8.
struct FontTraits
{
    int kind = 0; // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech, 7 bidi
    int pitch = 0;
    int charset = 0;

    int packed() const { return (kind & 15) | (pitch & 15) << 4 | (charset & 255) << 8; }
    static FontTraits unpacked(int value)
    {
        return {value & 15, value >> 4 & 15, value >> 8 & 255};
    }
    bool operator==(const FontTraits&) const = default;
};

constexpr int SymbolCharset = 2;

// The underlines RTF has beyond Qt's styles, each shown as the nearest of Qt's.
enum class UnderlineKind : std::uint8_t {
    Plain,
    Double,
    Thick,
    Words,
    ThickDotted,
    ThickDash,
    LongDash,
    ThickLongDash,
    ThickDashDot,
    ThickDashDotDot,
    HeavyWave,
    DoubleWave,
};

// The control word of an underline kind, and the Qt style it shows as.
inline const char* underlineKindWord(UnderlineKind kind)
{
    constexpr const char* words[] = {"\\ul",        "\\uldb",       "\\ulth",    "\\ulw",
                                     "\\ulthd",     "\\ulthdash",   "\\ulldash", "\\ulthldash",
                                     "\\ulthdashd", "\\ulthdashdd", "\\ulhwave", "\\ululdbwave"};
    return words[std::size_t(kind) < std::size(words) ? std::size_t(kind) : 0];
}

// The family of a character format: Qt keeps it either as a list or as one string.
inline QString fontFamily(const QTextFormat& format)
{
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.constFirst();
    return format.stringProperty(QTextFormat::FontFamily);
}

// Sets the family as a list, which Qt 6.4 draws text in (the string alone was drawn in the
// default family, every font of the file alike), and as one string too: Qt's format collection
// hashes a string apart, while all family lists hash alike and make reading many fonts
// quadratic.
inline void setFontFamily(QTextFormat& format, const QString& family)
{
    format.setProperty(QTextFormat::FontFamilies, QStringList{family});
    format.setProperty(QTextFormat::FontFamily, family);
}

// The cursor hashes its own copy of each format it inserts, and a copy takes along the hash of
// the format it was made from: hashed here, a format that is inserted often is hashed once.
// Comparing it with another format makes Qt hash both.
inline void hashOnce(const QTextFormat& format)
{
    QTextFormat other(format.type());
    other.setProperty(QTextFormat::UserProperty, true);
    [[maybe_unused]] const bool same = format == other;
}

enum class PictureKind { Png = 1, Jpeg = 2, Bitmap = 3, Emf = 4, Wmf = 5 };

} // namespace rtf
