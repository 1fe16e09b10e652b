#pragma once

// The formatting state that RTF groups save and restore, as plain values. Lengths are in
// twips and sizes in half points, as the file gives them.

#include <QtGlobal>
#include <cstdint>

namespace rtf {

// Which properties a group or a style gives itself, as bits of CharState and ParaState.
enum CharBit : std::uint16_t {
    CharFont = 1 << 0,
    CharSize = 1 << 1,
    CharColour = 1 << 2,
    CharBackground = 1 << 3,
    CharOffset = 1 << 4,
    CharUnderline = 1 << 5,
    CharVertical = 1 << 6,
    CharCaps = 1 << 7,
    CharBold = 1 << 8,
    CharItalic = 1 << 9,
    CharStrike = 1 << 10,
    CharHidden = 1 << 11,
    CharAsianFont = 1 << 12,
    CharComplexFont = 1 << 13,
};

enum ParaBit : std::uint16_t {
    ParaLeft = 1 << 0,
    ParaRight = 1 << 1,
    ParaFirst = 1 << 2,
    ParaBefore = 1 << 3,
    ParaAfter = 1 << 4,
    ParaLineSpacing = 1 << 5,
    ParaAlignment = 1 << 6,
    ParaList = 1 << 7,
    ParaTabs = 1 << 8,
    ParaShading = 1 << 9,
    ParaBorders = 1 << 10,
};

struct CharState
{
    int font = -1;        // number in the font table, for Latin text
    int asianFont = -1;   // for East Asian text (\dbch), when given
    int complexFont = -1; // for right-to-left and complex scripts (\rtlch\af), when given
    int halfPoints = 24;
    int colour = -1;          // index in the colour table; -1 for the automatic colour
    int background = -1;      // index in the colour table; -1 for none
    int underlineColour = -1; // index in the colour table; -1 for the text's
    int offsetHalfPoints = 0;
    int link = -1;                  // index of the hyperlink target
    std::uint8_t underline = 0;     // QTextCharFormat::UnderlineStyle
    std::uint8_t underlineKind = 0; // UnderlineKind, when Qt's style stands for a finer one
    std::uint8_t vertical = 0;      // 0 normal, 1 superscript, 2 subscript
    std::uint8_t caps = 0;          // 0 as written, 1 all capitals, 2 small capitals
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    // Set only in the effective state: the character style (\cs) of the text, and which of the
    // properties that its styles give apply from them with a value that is not off (CharBit).
    int charStyle = -1;
    std::uint16_t styleOn = 0;
    // Which of the East Asian and complex-script fonts (CharAsianFont, CharComplexFont) have
    // the value that the styles give, in a paragraph of style slotStyle: a run written there
    // can leave their words out.
    std::uint16_t slotsFromStyle = 0;
    int slotStyle = 0;
    int kept = 0; // words Qt has no place for (\lang, \expndtw...): an index in the builder's sets

    bool operator==(const CharState&) const = default;
};

enum class ListNumbering : std::uint8_t {
    None,
    Bullet,
    Decimal,
    UpperRoman,
    LowerRoman,
    UpperAlpha,
    LowerAlpha
};

struct ParaState
{
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    std::uint8_t alignment = 0; // 0 left, 1 right, 2 centre, 3 justified
    bool inTable = false;
    int tableDepth = 1;    // \itap, when in a table
    int listOverride = -1; // \ls; none below 0
    int listLevel = 0;     // \ilvl
    // Paragraph numbering of the older kind (\pn).
    ListNumbering pnNumbering = ListNumbering::None;
    int pnLevel = 0;
    int pnStart = 1;
    bool pnContinues = false; // \pnlvlcont: the paragraph goes on from the item before, unnumbered
    int pnText = 0;           // \pntxtb and \pntxta: an index in the builder's number texts
    int style = 0;            // \s; 0 is the normal style
    int tabs = 0;             // the paragraph's tab stops: an index in the builder's tab sets
    int shading = -1;         // \cbpat: index in the colour table
    int borders = 0;          // \brdrt and the like: an index in the builder's border sets
    int kept = 0; // words Qt has no place for (\posx, \keepn...): an index in the builder's sets
    std::uint8_t tabKind = 0;   // TabStop::Kind of the next \tx
    std::uint8_t tabLeader = 0; // TabStop::Leader of the next \tx
    std::uint16_t given = 0;    // ParaBit: what the paragraph gives itself

    bool operator==(const ParaState&) const = default;
};

// A tab stop as the file gives it.
struct TabStop
{
    enum Kind : std::uint8_t { Left, Right, Centre, Decimal };
    // What fills the room before the stop: none, dots, hyphens, underline, thick line, equals,
    // middle dots.
    enum Leader : std::uint8_t { None, Dots, Hyphens, Underline, Thick, Equals, MiddleDots };
    int position = 0; // twips
    Kind kind = Left;
    Leader leader = None;

    bool operator==(const TabStop&) const = default;
};

// Where the text of a group goes.
enum class Destination : std::uint8_t {
    Body,
    Ignore, // text dropped, control words still read (a shape's parts, fields)
    Shape,  // as Ignore, for a shape (\shp)
    Object, // as Ignore, for an embedded object (\object)
    FontTable,
    ColourTable,
    StyleSheet,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    Picture,
    FieldInstruction,
    Field,
    Numbering,        // \pn
    LevelText,        // \leveltext: a list level's number text or bullet
    NumberTextBefore, // \pntxtb: the text before a \pn number, or its bullet
    NumberTextAfter,  // \pntxta: the text after it
    Upr,              // the 8-bit half of \upr, read only through its \ud
};

struct GroupState
{
    CharState chars;
    ParaState para;
    Destination destination = Destination::Body;
    Destination uprOuter = Destination::Body;
    int unicodeSkip = 1; // \uc
    int styleNumber = -1;
    int charStyle = -1;          // \cs
    std::uint16_t charGiven = 0; // CharBit: what the group's characters give themselves
    int basedOn = -1;            // \sbasedon of a style entry
    // Which font slot \f and \af set, by the last of \loch \hich \dbch \rtlch \ltrch: after
    // \dbch the East Asian one, after \rtlch \af sets the complex one; otherwise the Latin one.
    bool doubleByte = false;
    bool rightToLeft = false;
    int encodingFont = -1; // the font whose code page decodes 8-bit text: the last \f given
    int openFields = 0;    // fields begun in this group or around it
    bool styleEntry = false;
    bool ignorable = false;   // after \*
    qsizetype groupStart = 0; // where its '{' stands in the file
};

} // namespace rtf
