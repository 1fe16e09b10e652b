#pragma once

// RTF that the window does not show, kept as the file wrote it and written back in its place:
// headers, footnotes, bookmarks, the style sheet and the like. Font and colour numbers are
// kept as the fonts and colours they name, since the writer numbers its tables afresh.

#include "textformats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QTextCharFormat>
#include <QVariant>
#include <functional>

namespace rtf {

enum KeptProperty {
    // On the root frame: what belongs to the whole document (documentparts.h).
    KeptStyleSheet = PageSetupFirst + 8,
    KeptListTables,
    KeptInfo,
    KeptFirstSection,
    KeptTrailing,
    KeptDefaultFont,
    KeptDocumentWords,
    // On a character format: kept RTF written before or after the characters that carry it,
    // once for each run of them.
    KeptBefore = QTextFormat::UserProperty + 32,
    KeptAfter,
    // On a block format: kept RTF of a paragraph without characters to carry it; the words of
    // the section that starts with this paragraph.
    KeptInParagraph,
    SectionBreakBefore,
    // On a footnote's mark: the mark as read (QString); while the characters still read so they
    // are written as the automatic mark.
    FootnoteMark,
    // On a field's result: the field's instruction group.
    FieldInstruction,
    // On a block format: the number of its paragraph style (\sN) in the kept style sheet.
    ParagraphStyle,
    // On a character format: its character style (\csN); and which properties (CharBit) its
    // paragraph and character styles turn on, so that a run without them says so.
    CharacterStyle,
    StyleOnProperties,
    // On a character format: whether its East Asian (1) and complex-script (2) fonts are those
    // that the file's styles give in a paragraph of one style, as style << 2 | those bits.
    SlotFontsFromStyle,
    // On a block format with SectionBreakBefore: which of the file's sections it starts, so that
    // two sections of the same words in a row stay two.
    SectionNumber,
    // On a table's format: the words of each of its rows that Qt has no place for (a list of
    // kept RTF, by row); on a table cell's format: the cell's.
    RowKeptWords,
    CellKeptWords,
    // On a picture's format: the embedded object (\object) the picture is the result of, its
    // group without the result, which is written from the picture as it stands.
    PictureObject,
};

struct KeptRtf
{
    QByteArray rtf;    // \fN and colour words number into fonts and colours
    QStringList fonts; // keptFont(): the family and its traits
    QList<QRgb> colours;

    bool isEmpty() const { return rtf.isEmpty(); }
    // Appends other's RTF, its numbers moved past this one's.
    void append(const KeptRtf& other);

    QVariant toVariant() const;
    // Empty when the format has no such property.
    static KeptRtf fromFormat(const QTextFormat& format, int property)
    {
        return fromVariant(format.property(property));
    }
    static KeptRtf fromVariant(const QVariant& value);
    bool operator==(const KeptRtf&) const = default;
};

// The format of text typed right after a character of this format: without what belongs to
// that character alone (a footnote's mark, kept RTF after it), which would move with the typing.
QTextCharFormat typingFormat(QTextCharFormat format);

// A font of the kept RTF as it is stored, and back.
QString keptFont(const QString& family, const FontTraits& traits);
std::pair<QString, FontTraits> keptFontFamily(const QString& font);

class CodePageDecoder;

// How the file's 8-bit text is to be read, for kept RTF to hold it in a form that does not
// depend on the code page: the code page of a font number's text (-1: the default font's),
// the code page and \uc in force where the raw RTF starts, and the decoder of a code page.
struct KeptDecoding
{
    std::function<int(int)> fontCodePage;
    int codePage = 1252;
    int unicodeSkip = 1;
    std::function<CodePageDecoder&(int)> decoder;
};

// Reads raw RTF of the file; fontName and colour say what the file's numbers stand for (an
// empty name or an invalid colour when the file's table has none). Without looseSpaces, blanks
// between words and groups are dropped, for a part that holds no text between them. With
// decoding, 8-bit text of other code pages than Windows-1252 is kept as \u.
KeptRtf keepRtf(QByteArrayView raw, const std::function<QString(int)>& fontName,
                const std::function<QColor(int)>& colour, bool looseSpaces = true,
                const KeptDecoding* decoding = nullptr);

// The kept RTF with the writer's own numbers, in 7-bit text.
// A font without a family takes fontIndex("") too.
QByteArray keptRtfText(const KeptRtf& kept, const std::function<int(const QString&)>& fontIndex,
                       const std::function<int(const QColor&)>& colourIndex);

} // namespace rtf
