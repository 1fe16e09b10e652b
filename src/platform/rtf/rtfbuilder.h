#pragma once

// Gives the tokens meaning: keeps the group states, reads the tables of the header and
// collects the body into paragraphs, which go to the document through one cursor.

#include "codepages.h"
#include "controlwords.h"
#include "documentparts.h"
#include "documentwriter.h"
#include "listtables.h"
#include "picturecollector.h"
#include "rtfstate.h"
#include "rtftokenizer.h"
#include "stylenames.h"
#include "tablecollector.h"

#include <QColor>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rtf {

struct CharStateHash
{
    std::size_t operator()(const CharState& chars) const noexcept;
};

class RtfBuilder
{
public:
    RtfBuilder(QTextCursor& cursor, QByteArrayView data, bool keepFirstBlockFormat);
    void read();
    // Called every few thousand tokens; reading stops when it returns false.
    void setProgress(std::function<bool(qint64 done, qint64 total)> progress)
    {
        m_progress = std::move(progress);
    }
    // The file's \deff names a font of its table.
    bool namesDefaultFont() const;
    // \deftab: the distance between default tab stops, twips; 0 when the file gives none.
    int defaultTab() const { return m_defaultTab; }
    // What belongs to the whole document, once read.
    const DocumentParts& documentParts() const { return m_parts; }
    // Inserting: the document's styles, which the file's style references are moved to.
    void setHostStyles(StyleNames host) { m_hostStyles = std::move(host); }

private:
    struct Font
    {
        QString name;
        int codePage = 0; // 0: the document's
        FontTraits traits;
    };
    struct Style
    {
        CharState chars;
        std::uint16_t charGiven = 0;
        ParaState para; // its given holds what the style gives itself
        int basedOn = -1;
        // With what the styles it is based on give, resolved when the style sheet ends.
        CharState resolvedChars;
        std::uint16_t resolvedCharGiven = 0;
        ParaState resolvedPara;
    };
    struct Field
    {
        QString instruction;
        Destination outer = Destination::Body;
        qsizetype textBefore = 0; // of the paragraph, to tell whether the result was empty
        KeptRtf instructionRtf;   // the \fldinst group
        int paragraph = 0;        // the paragraph it starts in
        int picturesBefore = 0;   // pictures read before it
    };

    GroupState& state() { return m_stack.back(); }

    void pushGroup();
    void popGroup();
    void endDestination(const GroupState& closed, GroupState& outer);
    void skipGroup();

    void handleWord(const Token& token);
    bool documentWord(Word word, const Token& token);
    bool tableOfHeaderWord(Word word, const Token& token);
    bool characterWord(Word word, const Token& token);
    bool paragraphWord(Word word, const Token& token);
    bool tableWord(Word word, const Token& token);
    // A row's or a cell's word that Qt has no place for, its colour kept as the colour.
    void keepTableWord(KeptRtf& kept, const Token& token) const;
    bool borderWord(Word word, const Token& token);
    Border* targetBorder(ParaState& para);
    void setParagraphBorder(ParaState& para, const Border& border);
    bool pictureWord(Word word, const Token& token);
    void destinationWord(Word word);
    bool pageWord(Word word, const Token& token);

    // What the window does not show.
    KeptRtf keep(QByteArrayView raw, bool looseSpaces = true) const;
    KeptRtf keptGroup(const GroupState& closed, bool looseSpaces = true) const;
    void keepGroup(Word word);
    void keepInPlace(const KeptRtf& kept);
    void keepHidden(const CharState& chars, QStringView text);
    void markLastCharacters(qsizetype count, int property, const QVariant& value);
    void flushKeptAfter();
    void handleSymbol(char symbol);

    void handleText(std::string_view bytes);
    void flushBytes();
    void appendText(QStringView text);
    void appendUnicode(int value);
    void appendToBody(QStringView text);
    void appendSymbol(int symbol, const QString& fontName);
    void finishFontName();
    void finishPicture();
    void beginObject();
    // The group that holds the open object's \result has closed.
    void endObjectResult(const GroupState& result);
    void endObject(const GroupState& closed);

    void endParagraph(int depth);
    void endCell(int depth);
    void endParagraphIfAny(int depth);
    int tableDepth() const;
    int paragraphDepth() const;
    void endLastParagraph();
    void completeParagraph(const ParaState& para);
    void resolveStyles();
    void mapInsertedStyles();
    CharState effectiveChars(const GroupState& group);
    ParaState effectivePara(const ParaState& para) const;
    const QTextCharFormat& charFormat(const CharState& chars);
    QTextCharFormat makeCharFormat(const CharState& chars) const;
    void forgetFormats();
    const QTextBlockFormat& blockFormat(const ParaState& para);
    QTextBlockFormat makeBlockFormat(const ParaState& para) const;
    void addTabStop(ParaState& para, int position);
    // The set of kept words (of a paragraph, or of characters) with the word added.
    int withKeptWord(int set, const Token& token);
    // The text read for \pntxtb (before) or \pntxta becomes the paragraph's.
    void setNumberText(ParaState& para, bool before);
    ListRef listRef(const ParaState& para) const;
    int codePage() const;
    // A colour of the table; invalid for the automatic one or an index the table lacks.
    QColor colour(int index) const;
    CodePageDecoder& decoder();

    QByteArrayView m_data;
    RtfTokenizer m_tokens;
    DocumentWriter m_writer;
    TableCollector m_tables;

    std::vector<GroupState> m_stack;
    int m_overflowDepth = 0; // groups beyond limits::MaxGroupDepth
    int m_unicodeSkip = 0;   // fallback bytes still to skip after \u

    mutable CodePages m_codePages; // decoders made as they are first needed
    int m_documentCodePage = 1252;
    int m_defaultFont = -1;
    int m_defaultTab = 0;
    std::unordered_map<int, Font> m_fonts;
    int m_fontEntry = -1;
    QString m_fontName;
    QString m_levelText; // also of \pntxtb and \pntxta
    // The texts before and after \pn numbers, each pair once; the first is none.
    std::vector<std::pair<QString, QString>> m_numberTexts{{}};
    std::map<std::pair<QString, QString>, int> m_numberTextIndexes;
    std::vector<std::optional<QColor>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourGiven = false;
    std::unordered_map<int, Style> m_styles;
    // Inserted into a document, the file's style sheet is not the one the document writes.
    bool m_inserting = false;
    std::optional<StyleNames> m_hostStyles;
    // Set once an inserted file's style sheet is read: its numbers to the document's.
    std::optional<StyleMap> m_styleMap;
    // The last resolution of a group's characters through its styles.
    struct EffectiveChars
    {
        CharState chars;
        std::uint16_t given = 0;
        int paraStyle = -1;
        int charStyle = -1;
        CharState effective;
    };
    std::optional<EffectiveChars> m_effective;
    ListTables m_lists;
    // The tab stop sets of the paragraphs, each once; the first is the empty set.
    std::vector<std::vector<TabStop>> m_tabSets{{}};
    std::map<std::vector<int>, int> m_tabSetIndexes;
    // The paragraphs' kept words (a frame, \keepn...), each set once; the first is the empty set.
    std::vector<QByteArray> m_keptWordSets{QByteArray()};
    std::map<QByteArray, int> m_keptWordSetIndexes;
    std::vector<Field> m_fields;
    std::vector<QString> m_links;
    std::vector<KeptRtf> m_linkFields; // by link: the instruction of a field other than a link
    PictureCollector m_picture;
    int m_picturesRead = 0;
    // Of the shape in the body being read: the pictures read before it, or -1 for none.
    int m_picturesBeforeShape = -1;
    // The embedded object in the body being read, which its result's picture takes along.
    struct OpenObject
    {
        qsizetype start = -1; // of its group in the file; -1 while none is open
        size_t depth = 0;     // of its group on the stack
        qsizetype resultStart = -1;
        qsizetype resultEnd = -1;
        int paragraph = 0; // the paragraph it starts in
        qsizetype textBefore = 0;
        int picturesBefore = 0;
        int picture = -1; // in m_paragraph.pictures: the first of its result
    } m_object;
    std::vector<RowDefinition> m_rows; // by table depth
    CellLook m_nextCell;               // what the next \cellx ends
    // What the border words change: a side of the paragraph, of the next cell or of the row.
    struct BorderTarget
    {
        enum Owner : std::uint8_t { None, Paragraph, Box, Cell, Row } owner = None;
        int side = 0;
        int depth = 1; // of the row
    } m_borderTarget;
    // The border sets of paragraphs, each once; the first is the set without borders.
    std::vector<Borders> m_borderSets{Borders{}};
    std::map<QString, int> m_borderSetIndexes;
    Border m_paragraphBorder; // the side being changed, before it joins a set

    std::string m_pendingBytes; // 8-bit text not yet decoded
    QString m_decoded;          // the same, decoded; kept to reuse its memory
    bool m_surrogates = false;  // the paragraph holds a surrogate from \u
    Paragraph m_paragraph;
    ParaState m_lastPara; // as it was at the paragraph's latest text or paragraph word
    CharState m_formatState;
    QTextCharFormat m_format;
    bool m_formatValid = false;
    std::unordered_map<CharState, QTextCharFormat, CharStateHash> m_charFormats;
    ParaState m_blockFormatState;
    QTextBlockFormat m_blockFormat;
    bool m_blockFormatValid = false;
    bool m_pageBreakBefore = false;
    bool m_finished = false; // the outermost group has closed
    std::function<bool(qint64 done, qint64 total)> m_progress;
    int m_tokensSinceProgress = 0;
    int m_footnotes = 0;
    int m_paragraphs = 0; // paragraphs completed

    DocumentParts m_parts;
    bool m_sectionSeen = false;    // a \sect has ended the first section
    bool m_sectionPending = false; // the next paragraph starts a section
    int m_sections = 0;            // sections started
    KeptRtf m_section;             // its words, headers and footers
    KeptRtf m_keptBefore;          // for the next character of the paragraph
    KeptRtf m_keptAfter;           // for the paragraph's last character so far
};

} // namespace rtf
