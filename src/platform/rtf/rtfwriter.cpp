#include "rtfwriter.h"

#include "documentparts.h"
#include "picturewriter.h"
#include "rowlooks.h"
#include "rtfoutput.h"
#include "rtfstate.h"
#include "textformats.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace rtf {
namespace {

// What kept RTF names for a font the file's table did not have.
constexpr int kNoFont = 32000;
// Used when the document names no default font; every reader knows it.
constexpr auto kFallbackFont = "Arial";
constexpr double kFallbackPointSize = 12;

// The room a list item's bullet hangs in, in twips.
constexpr int kListIndentTwips = 360;
// Width of the text column for tables whose columns have no fixed width: 6.5 inches.
constexpr int kTableWidthTwips = 9360;

// Every paragraph ends with its mark, the last one too: that is the document's final mark, as
// word processors write it, and readers start no new paragraph after it.
enum class BlockEnd { Paragraph, Cell, NestedCell };

// Tables in tables deeper than this are written at this depth.
constexpr int kMaxWrittenDepth = 16;

// Each run is a group of its own: independent of the run before, and what some readers need,
// one of which drops the text after a \super that no group end closes.
struct CharInfo
{
    QByteArray open;           // "{", every attribute, and the space that ends the last word
    QByteArray markAttributes; // for an empty paragraph's mark: no raising or lowering
    QString href;
    KeptRtf field;      // a field's instruction group, around the characters
    KeptRtf keptBefore; // kept RTF before and after a run of the characters
    KeptRtf keptAfter;
    QString footnoteMark;
    bool image = false;
    TextBytes bytes = TextBytes::Windows1252;
};

struct FontEntry
{
    QString family;
    FontTraits traits;
};

constexpr const char* kFontKinds[] = {"\\fnil",    "\\froman", "\\fswiss", "\\fmodern",
                                      "\\fscript", "\\fdecor", "\\ftech",  "\\fbidi"};

// How other readers decode a font's 8-bit text.
TextBytes textBytes(const QString& family, const FontTraits& traits)
{
    if (traits.charset == SymbolCharset)
        return family.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? TextBytes::SymbolFont
                                                                   : TextBytes::SymbolCharset;
    // 0 is ANSI. The default set (1) some readers take as the document's own and others as no
    // set at all, in which no byte beyond ASCII reads as a character: such text goes as \u.
    return traits.charset == 0 ? TextBytes::Windows1252 : TextBytes::Unicode;
}

class Writer
{
public:
    explicit Writer(const QTextDocument& document) : document_(document)
    {
        const QFont font = document.defaultFont();
        defaultPointSize_ = font.pointSizeF() > 0 ? font.pointSizeF() : kFallbackPointSize;
        // A file read without a default font is written without one: its text that names no
        // font stays in each reader's own default.
        if (document.rootFrame()->frameFormat().boolProperty(NoDefaultFont))
            return;
        // A file read with a default font is written with it: styles and text that name no
        // font stay in it.
        const auto [kept, traits] =
            keptFontFamily(document.rootFrame()->frameFormat().stringProperty(KeptDefaultFont));
        if (!kept.isEmpty()) {
            defaultFont_ = fontIndex(kept, traits);
            return;
        }
        QString family = font.families().value(0, font.family());
        if (family.isEmpty())
            family = QString::fromLatin1(kFallbackFont);
        defaultFont_ = fontIndex(family, {});
    }

    QByteArray write()
    {
        out_.reserve(document_.characterCount() + document_.characterCount() / 4 + 4096);
        const DocumentParts parts = documentParts(document_);
        if (!parts.firstSection.isEmpty()) {
            out_ += kept(parts.firstSection);
            out_.lineBreak();
        }
        writeFrame(document_.rootFrame());
        out_ += kept(parts.trailing);
        // The tables of the header name fonts and colours too, before the font table is made.
        const QByteArray styleSheet = kept(parts.styleSheet);
        const QByteArray listTables = kept(parts.listTables);
        const QByteArray info = kept(parts.info);

        QByteArray out;
        out += "{\\rtf1\\ansi\\ansicpg1252";
        if (defaultFont_ >= 0)
            out += "\\deff" + QByteArray::number(defaultFont_);
        out += "\\deflang1033";
        if (const int tab = document_.rootFrame()->frameFormat().intProperty(DefaultTabTwips);
            tab > 0)
            out += "\\deftab" + QByteArray::number(tab);
        out += "\n{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            const FontTraits& traits = fonts_[i].traits;
            out += "{\\f" + QByteArray::number(i) + kFontKinds[traits.kind & 7] + "\\fcharset" +
                   QByteArray::number(traits.charset);
            if (traits.pitch != 0)
                out += "\\fprq" + QByteArray::number(traits.pitch);
            out += ' ' + RtfOutput::escapedName(fonts_[i].family) + ";}";
            if (i + 1 < fonts_.size())
                out += '\n';
        }
        out += "}\n{\\colortbl ;";
        for (QRgb rgb : colours_) {
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                   QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) +
                   ';';
        }
        out += "}\n";
        for (const QByteArray* table : {&styleSheet, &listTables}) {
            if (!table->isEmpty())
                out += *table + '\n';
        }
        out += "{\\*\\generator Tolvanpad;}";
        if (!info.isEmpty())
            out += info + '\n';
        out += "\\viewkind4\\uc1";
        if (parts.page)
            out += pageWords(*parts.page);
        out += kept(parts.words);
        out += '\n';
        return out_.take(out, "}\n");
    }

private:
    QByteArray kept(const KeptRtf& kept)
    {
        return keptRtfText(
            kept,
            [this](const QString& font) {
                // A font the file's table lacked stays one that ours lacks too.
                const auto [family, traits] = keptFontFamily(font);
                return family.isEmpty() ? kNoFont : fontIndex(family, traits);
            },
            [this](const QColor& colour) { return colourIndex(colour); });
    }

    static QByteArray pageWords(const PageSetup& page)
    {
        QByteArray p;
        const auto number = [&](const char* word, int value) {
            p += word + QByteArray::number(value);
        };
        number("\\paperw", page.paperWidth);
        number("\\paperh", page.paperHeight);
        number("\\margl", page.marginLeft);
        number("\\margr", page.marginRight);
        number("\\margt", page.marginTop);
        number("\\margb", page.marginBottom);
        if (page.gutter != 0)
            number("\\gutter", page.gutter);
        if (page.landscape)
            p += "\\landscape";
        return p;
    }

    void writeFrame(const QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child))
                    writeTable(table);
                else
                    writeFrame(child);
            } else {
                const QTextBlock block = it.currentBlock();
                if (!isTableJoint(block))
                    writeBlock(block, BlockEnd::Paragraph, 0);
            }
        }
    }

    // The block between tables that the file gives as rows in a row.
    static bool isTableJoint(const QTextBlock& block)
    {
        return block.length() <= 1 && block.blockFormat().hasProperty(TableJoint);
    }

    // depth: 1 for a table in the body; a table in a cell is written in the nested form,
    // its row definitions after its cells.
    void writeTable(const QTextTable* table, int depth = 1)
    {
        const int rows = table->rows(), columns = table->columns();
        const QStringList looks = table->format().property(RowLooks).toStringList();
        const RowLook first =
            looks.isEmpty() ? defaultRowLook() : unpackRowLook(looks.constFirst());
        const QList<int> edges = columnEdges(table, first.left);
        for (int r = 0; r < rows; ++r) {
            const RowLook look = r < looks.size() ? unpackRowLook(looks[r]) : first;
            out_.lineBreak();
            QByteArray definition = rowDefinition(look);
            for (int c = 0; c < columns; ++c) {
                definition += cellDefinition(table, r, c, edges[c]);
                if (depth == 1) {
                    out_ += definition;
                    out_.softBreak();
                    definition.clear();
                }
            }
            out_.lineBreak();
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    writeCell(cell, depth);
                } else {
                    out_ += depth == 1 ? "\\pard\\intbl"
                                       : "\\pard\\intbl\\itap" + QByteArray::number(depth);
                    out_ += depth == 1 ? "\\cell" : "\\nestcell";
                    out_.lineBreak();
                }
            }
            if (depth == 1) {
                out_ += "\\row";
            } else {
                out_ += "{\\*\\nesttableprops" + definition + "\\nestrow}{\\nonesttables\\par}";
            }
            out_.lineBreak();
        }
    }

    // What a table not read from a file is written with: the gap other word processors use.
    static RowLook defaultRowLook()
    {
        RowLook look;
        look.gap = 108;
        return look;
    }

    QByteArray rowDefinition(const RowLook& look)
    {
        QByteArray p = "\\trowd\\trgaph" + QByteArray::number(look.gap) + "\\trleft" +
                       QByteArray::number(look.left);
        if (look.height != 0)
            p += "\\trrh" + QByteArray::number(look.height);
        if (look.alignment == 1)
            p += "\\trqc";
        else if (look.alignment == 2)
            p += "\\trqr";
        static constexpr const char* kPadding[] = {"t", "l", "b", "r"};
        for (int side = 0; side < 4; ++side) {
            if (look.padding[size_t(side)] >= 0)
                p += QByteArray("\\trpadd") + kPadding[side] +
                     QByteArray::number(look.padding[size_t(side)]) + "\\trpaddf" + kPadding[side] +
                     '3';
        }
        p += bordersRtf("\\trbrdr", look.borders.data(), int(look.borders.size()),
                        [this](const QColor& colour) { return colourIndex(colour); });
        return p;
    }

    QByteArray cellDefinition(const QTextTable* table, int r, int c, int edge)
    {
        QByteArray p;
        const QTextTableCell cell = table->cellAt(r, c);
        if (cell.row() != r) {
            p += "\\clvmrg";
        } else if (cell.column() != c) {
            p += "\\clmrg";
        } else {
            if (cell.rowSpan() > 1)
                p += "\\clvmgf";
            if (cell.columnSpan() > 1)
                p += "\\clmgf";
        }
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
            p += "\\clvertalc";
        else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
            p += "\\clvertalb";
        if (format.hasProperty(CellBorders)) {
            Borders borders;
            unpackBorders(format.stringProperty(CellBorders), borders.data(), int(borders.size()));
            p += bordersRtf("\\clbrdr", borders.data(), int(borders.size()),
                            [this](const QColor& colour) { return colourIndex(colour); });
        }
        if (format.hasProperty(CellPaddingTwips)) {
            // Word's words: \clpadt is the left padding, \clpadl the top one.
            static constexpr const char* kWords[] = {"l", "t", "b", "r"};
            const auto padding = unpackPadding(format.stringProperty(CellPaddingTwips));
            for (int side = 0; side < 4; ++side) {
                if (padding[size_t(side)] >= 0)
                    p += QByteArray("\\clpad") + kWords[side] +
                         QByteArray::number(padding[size_t(side)]) + "\\clpadf" + kWords[side] +
                         '3';
            }
        }
        const QBrush background = format.background();
        if (background.style() != Qt::NoBrush)
            p += "\\clcbpat" + QByteArray::number(colourIndex(background.color()));
        p += "\\cellx" + QByteArray::number(edge);
        return p;
    }

    QList<int> columnEdges(const QTextTable* table, int left) const
    {
        const int columns = table->columns();
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        QList<int> widths(columns, 0);
        int fixed = 0, variable = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength length = constraints.value(c);
            if (length.type() == QTextLength::FixedLength)
                widths[c] = twips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                widths[c] = qRound(kTableWidthTwips * length.rawValue() / 100);
            if (widths[c] > 0)
                fixed += widths[c];
            else
                ++variable;
        }
        const int share = variable ? qMax(360, (kTableWidthTwips - fixed) / variable) : 0;
        QList<int> edges(columns);
        int edge = left;
        for (int c = 0; c < columns; ++c) {
            edge += widths[c] > 0 ? widths[c] : share;
            edges[c] = edge;
        }
        return edges;
    }

    void writeCell(const QTextTableCell& cell, int depth)
    {
        const BlockEnd cellEnd = depth == 1 ? BlockEnd::Cell : BlockEnd::NestedCell;
        bool wrote = false;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child))
                    writeTable(table, std::min(depth + 1, kMaxWrittenDepth));
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (isTableJoint(block))
                continue;
            auto next = it;
            ++next;
            writeBlock(block, next.atEnd() ? cellEnd : BlockEnd::Paragraph, depth);
            wrote = true;
        }
        if (!wrote) {
            out_ += depth == 1 ? "\\pard\\intbl\\cell" : "\\pard\\intbl\\nestcell";
            out_.lineBreak();
        }
    }

    // depth: 0 in the body, else of the table the paragraph is in.
    void writeBlock(const QTextBlock& block, BlockEnd end, int depth)
    {
        // A section starts with this paragraph; typing may have copied the format on.
        const QVariant section = block.blockFormat().property(SectionBreakBefore);
        if (section.isValid() && depth == 0 &&
            block.previous().blockFormat().property(SectionBreakBefore) != section) {
            out_ += "\\sect";
            out_.lineBreak();
            out_ += kept(KeptRtf::fromVariant(section));
            out_.lineBreak();
        }
        if (depth == 0 &&
            block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            out_ += "\\page";
            out_.lineBreak();
        }
        out_ += blockPrefix(block, depth);
        if (const QTextList* list = block.textList())
            writeListText(list, block);

        // Copies, not pointers into charInfos_: the next fragment's lookup may grow the hash.
        QString href;
        KeptRtf field, keptAfter, keptBefore;
        // The run whose group is open, if any: runs that are written alike share it.
        QByteArray openRun;
        const auto closeRun = [&] {
            if (!openRun.isEmpty())
                out_ += '}';
            openRun.clear();
        };
        const auto closeHref = [&] {
            if (!href.isEmpty())
                out_ += "}}}";
            href.clear();
        };
        const auto closeField = [&] {
            if (!field.isEmpty())
                out_ += "}}";
            field = {};
        };
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            empty = false;
            const int index = fragment.charFormatIndex();
            const CharInfo& info = charInfo(index);
            if (keptAfter != info.keptAfter) {
                if (!keptAfter.isEmpty()) {
                    closeRun();
                    out_ += kept(keptAfter);
                }
                keptAfter = info.keptAfter;
            }
            if (field != info.field) {
                closeRun();
                closeHref();
                closeField();
                if (!info.field.isEmpty()) {
                    out_.softBreak();
                    out_ += "{\\field" + kept(info.field) + "{\\fldrslt ";
                }
                field = info.field;
            }
            if (href != info.href) {
                closeRun();
                closeHref();
                if (!info.href.isEmpty())
                    openHyperlink(info.href);
                href = info.href;
            }
            if (keptBefore != info.keptBefore) {
                if (!info.keptBefore.isEmpty()) {
                    closeRun();
                    out_ += kept(info.keptBefore);
                }
                keptBefore = info.keptBefore;
            }
            const QString text = fragment.text();
            if (info.image) {
                closeRun();
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                for (QChar c : text) {
                    if (c == QChar::ObjectReplacementCharacter)
                        writePicture(out_, document_, image);
                }
                continue;
            }
            if (info.open != openRun) {
                closeRun();
                out_.softBreak();
                out_ += info.open;
                openRun = info.open;
            }
            if (!info.footnoteMark.isEmpty() && text == info.footnoteMark)
                out_ += "\\chftn ";
            else
                out_.text(text, info.bytes);
        }
        closeRun();
        out_ += kept(keptAfter);
        closeHref();
        closeField();
        if (empty)
            out_ += charInfo(block.charFormatIndex()).markAttributes;
        // Kept with a paragraph, they stay once where typing has copied its format on.
        const QTextBlock previous = block.previous();
        const QVariant inParagraph = block.blockFormat().property(KeptInParagraph);
        if (inParagraph.isValid() && (!previous.isValid() || previous.blockFormat().property(
                                                                 KeptInParagraph) != inParagraph))
            out_ += kept(KeptRtf::fromVariant(inParagraph));
        out_ += end == BlockEnd::Cell         ? "\\cell"
                : end == BlockEnd::NestedCell ? "\\nestcell"
                                              : "\\par";
        out_.lineBreak();
    }

    const QByteArray& blockPrefix(const QTextBlock& block, int depth)
    {
        const int key = block.blockFormatIndex() * (kMaxWrittenDepth + 1) + depth;
        auto found = blockPrefixes_.constFind(key);
        if (found != blockPrefixes_.constEnd())
            return *found;

        const QTextBlockFormat format = block.blockFormat();
        QByteArray p = "\\pard\\plain";
        if (format.hasProperty(ParagraphStyle))
            p += "\\s" + QByteArray::number(format.intProperty(ParagraphStyle));
        if (depth > 0)
            p += "\\intbl";
        if (depth > 1)
            p += "\\itap" + QByteArray::number(depth);
        const QTextList* list = block.textList();
        int left = twips(format.leftMargin()), first = twips(format.textIndent());
        if (list) {
            p += listDestination(list->format());
            // The kept list table's list, for the readers that number from it.
            if (hasListTables_ && list->format().hasProperty(ListOverrideProperty))
                p += "\\ls" + QByteArray::number(list->format().intProperty(ListOverrideProperty)) +
                     "\\ilvl" + QByteArray::number(qMax(0, list->format().indent() - 1));
            // Qt adds the list's indent to the block's margin; other readers want the whole
            // distance in \li, and the bullet's room as a hanging first line.
            const double listIndent = document_.indentWidth() * qMax(1, list->format().indent());
            left += twips(listIndent);
            first = -qMin(kListIndentTwips, left);
            // The indents the file gave, while the item still stands where they put it.
            if (format.hasProperty(ListItemLeftTwips)) {
                const int read = format.intProperty(ListItemLeftTwips);
                if (qAbs(qMax(0.0, twipsToDocument(read) - listIndent) - format.leftMargin()) <
                    0.01) {
                    left = read;
                    first = format.intProperty(ListItemFirstTwips);
                }
            }
        }
        switch (format.alignment() &
                (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
        case Qt::AlignRight:
            p += "\\qr";
            break;
        case Qt::AlignHCenter:
            p += "\\qc";
            break;
        case Qt::AlignJustify:
            p += "\\qj";
            break;
        default:
            break;
        }
        const auto number = [&](const char* word, int value) {
            if (value != 0)
                p += word + QByteArray::number(value);
        };
        number("\\li", left);
        number("\\ri", twips(format.rightMargin()));
        number("\\fi", first);
        number("\\sb", twips(format.topMargin()));
        number("\\sa", twips(format.bottomMargin()));
        if (format.background().style() != Qt::NoBrush)
            p += "\\cbpat" + QByteArray::number(colourIndex(format.background().color()));
        if (format.hasProperty(ParagraphBorders)) {
            Borders borders;
            unpackBorders(format.stringProperty(ParagraphBorders), borders.data(),
                          int(borders.size()));
            p += bordersRtf("\\brdr", borders.data(), int(borders.size()),
                            [this](const QColor& colour) { return colourIndex(colour); });
        }
        const QList<QTextOption::Tab> tabs = format.tabPositions();
        const QString leaders = format.stringProperty(TabLeadersProperty);
        for (qsizetype i = 0; i < tabs.size(); ++i) {
            static constexpr const char* kLeaders[] = {"",       "\\tldot", "\\tlhyph", "\\tlul",
                                                       "\\tlth", "\\tleq",  "\\tlmdot"};
            const int leader = leaders.size() == tabs.size() ? leaders[i].unicode() - u'0' : 0;
            if (leader > 0 && leader < int(std::size(kLeaders)))
                p += kLeaders[leader];
            switch (tabs[i].type) {
            case QTextOption::RightTab:
                p += "\\tqr";
                break;
            case QTextOption::CenterTab:
                p += "\\tqc";
                break;
            case QTextOption::DelimiterTab:
                p += "\\tqdec";
                break;
            default:
                break;
            }
            p += "\\tx" + QByteArray::number(twips(tabs[i].position));
        }
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (qRound(format.lineHeight()) != 100 && format.lineHeight() > 0)
                p += "\\sl" + QByteArray::number(qRound(format.lineHeight() * 2.4)) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight:
            number("\\sl", -twips(format.lineHeight()));
            break;
        case QTextBlockFormat::MinimumHeight:
            number("\\sl", twips(format.lineHeight()));
            break;
        default:
            break;
        }
        p += ' ';
        return *blockPrefixes_.insert(key, p);
    }

    // Lists are written in the older form, which every reader shows, new ones included.
    QByteArray listDestination(const QTextListFormat& format)
    {
        QByteArray p = "{\\*\\pn";
        switch (format.style()) {
        case QTextListFormat::ListDecimal:
            p += "\\pnlvlbody\\pndec";
            break;
        case QTextListFormat::ListLowerAlpha:
            p += "\\pnlvlbody\\pnlcltr";
            break;
        case QTextListFormat::ListUpperAlpha:
            p += "\\pnlvlbody\\pnucltr";
            break;
        case QTextListFormat::ListLowerRoman:
            p += "\\pnlvlbody\\pnlcrm";
            break;
        case QTextListFormat::ListUpperRoman:
            p += "\\pnlvlbody\\pnucrm";
            break;
        default: {
            const Bullet bullet = bulletFor(format.style());
            return p + "\\pnlvlblt\\pnf" + QByteArray::number(bullet.font) +
                   "\\pnindent0{\\pntxtb" + bullet.text + "}}";
        }
        }
        if (defaultFont_ >= 0)
            p += "\\pnf" + QByteArray::number(defaultFont_);
        p += "\\pnindent0\\pnstart" + QByteArray::number(format.hasProperty(ListStartProperty)
                                                             ? format.intProperty(ListStartProperty)
                                                             : 1);
        if (!format.numberPrefix().isEmpty())
            p += "{\\pntxtb " + RtfOutput::escapedName(format.numberPrefix()) + '}';
        p += "{\\pntxta " +
             RtfOutput::escapedName(format.numberSuffix().isNull() ? QStringLiteral(".")
                                                                   : format.numberSuffix()) +
             "}}";
        return p;
    }

    struct Bullet
    {
        int font;
        QByteArray text;
    };

    Bullet bulletFor(QTextListFormat::Style style)
    {
        switch (style) {
        case QTextListFormat::ListCircle:
            return {fontIndex(QStringLiteral("Courier New"), {3, 1, 0}), "o"};
        case QTextListFormat::ListSquare:
            return {fontIndex(QStringLiteral("Wingdings"), {0, 2, SymbolCharset}), "\\'a7"};
        default:
            return {fontIndex(QStringLiteral("Symbol"), {1, 2, SymbolCharset}), "\\'b7"};
        }
    }

    void writeListText(const QTextList* list, const QTextBlock& block)
    {
        const QTextListFormat format = list->format();
        out_ += "{\\pntext";
        switch (format.style()) {
        case QTextListFormat::ListDecimal:
        case QTextListFormat::ListLowerAlpha:
        case QTextListFormat::ListUpperAlpha:
        case QTextListFormat::ListLowerRoman:
        case QTextListFormat::ListUpperRoman:
            if (defaultFont_ >= 0)
                out_ += "\\f" + QByteArray::number(defaultFont_);
            out_ += ' ';
            out_.text(list->itemText(block));
            break;
        default: {
            const Bullet bullet = bulletFor(format.style());
            out_ += "\\f" + QByteArray::number(bullet.font) + ' ' + bullet.text;
        }
        }
        out_ += "\\tab}";
    }

    const CharInfo& charInfo(int index)
    {
        auto found = charInfos_.constFind(index);
        if (found != charInfos_.constEnd())
            return *found;

        const QTextCharFormat format = formats_.value(index).toCharFormat();
        CharInfo info;
        info.image = format.isImageFormat();
        if (format.isAnchor())
            info.href = format.anchorHref();

        QByteArray p;
        if (format.hasProperty(CharacterStyle))
            p += "\\cs" + QByteArray::number(format.intProperty(CharacterStyle));
        // The slots as other readers take them: \af after \rtlch for complex scripts, after
        // \dbch for East Asian text, and \loch\f for the rest, which also sets how the
        // text's bytes are read.
        const QString complex = format.stringProperty(ComplexFontFamily);
        if (!complex.isEmpty()) {
            const auto traits = FontTraits::unpacked(format.intProperty(ComplexFontTraits));
            p += "\\rtlch\\af" + QByteArray::number(fontIndex(complex, traits)) + "\\ltrch";
        }
        const QString asian = format.stringProperty(AsianFontFamily);
        if (!asian.isEmpty()) {
            const auto traits = FontTraits::unpacked(format.intProperty(AsianFontTraits));
            p += "\\dbch\\af" + QByteArray::number(fontIndex(asian, traits)) + "\\loch";
        }
        const QString family = fontFamily(format);
        if (!family.isEmpty()) {
            const auto traits = FontTraits::unpacked(format.intProperty(FontTraitsProperty));
            const int font = fontIndex(family, traits);
            p += "\\f" + QByteArray::number(font);
            info.bytes = textBytes(family, fonts_[font].traits);
        } else if (defaultFont_ >= 0) {
            p += "\\f" + QByteArray::number(defaultFont_);
        }
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : defaultPointSize_;
        p += "\\fs" + QByteArray::number(qMax(1, qRound(size * 2)));
        if (format.fontWeight() >= QFont::DemiBold)
            p += "\\b";
        if (format.fontItalic())
            p += "\\i";
        if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline)
            p += underlineWord(format);
        if (format.fontStrikeOut())
            p += "\\strike";
        if (format.fontCapitalization() == QFont::AllUppercase)
            p += "\\caps";
        else if (format.fontCapitalization() == QFont::SmallCaps)
            p += "\\scaps";
        if (format.foreground().style() != Qt::NoBrush)
            p += "\\cf" + QByteArray::number(colourIndex(format.foreground().color()));
        if (format.background().style() != Qt::NoBrush) {
            // Shading for readers that take any colour (LibreOffice keeps it in HTML), the
            // highlight for those that know only that.
            const QByteArray index = QByteArray::number(colourIndex(format.background().color()));
            p += "\\chcbpat" + index + "\\highlight" + index;
        }
        p += styleOffWords(format);
        info.markAttributes = p + ' ';
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            p += "\\super";
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            p += "\\sub";
        // \up and \dn count half-points.
        const int offset = format.intProperty(BaselineOffsetTwips);
        const int halfPoints = qRound(qAbs(offset) / 10.0);
        if (halfPoints != 0)
            p += (offset > 0 ? "\\up" : "\\dn") + QByteArray::number(halfPoints);
        info.open = '{' + p + ' ';
        // Written, and their fonts and colours numbered, where they stand in the text: the
        // tables then number alike however the runs are split.
        info.field = KeptRtf::fromFormat(format, FieldInstruction);
        info.keptBefore = KeptRtf::fromFormat(format, KeptBefore);
        info.keptAfter = KeptRtf::fromFormat(format, KeptAfter);
        info.footnoteMark = format.stringProperty(FootnoteMark);
        return *charInfos_.insert(index, info);
    }

    // What the run's styles turn on and the run has off: other readers would show the style's.
    static QByteArray styleOffWords(const QTextCharFormat& format)
    {
        const int on = format.intProperty(StyleOnProperties);
        if (on == 0)
            return {};
        QByteArray p;
        const auto off = [&](int bit, bool isOff, const char* word) {
            if ((on & bit) && isOff)
                p += word;
        };
        off(CharBold, format.fontWeight() < QFont::DemiBold, "\\b0");
        off(CharItalic, !format.fontItalic(), "\\i0");
        off(CharUnderline,
            !format.fontUnderline() && format.underlineStyle() == QTextCharFormat::NoUnderline,
            "\\ulnone");
        off(CharStrike, !format.fontStrikeOut(), "\\strike0");
        off(CharCaps, format.fontCapitalization() == QFont::MixedCase, "\\caps0\\scaps0");
        off(CharColour, format.foreground().style() == Qt::NoBrush, "\\cf0");
        off(CharBackground, format.background().style() == Qt::NoBrush, "\\chcbpat0");
        off(CharVertical, format.verticalAlignment() == QTextCharFormat::AlignNormal,
            "\\nosupersub");
        off(CharOffset, format.intProperty(BaselineOffsetTwips) == 0, "\\up0");
        off(CharHidden, true, "\\v0");
        return p;
    }

    static QByteArray underlineWord(const QTextCharFormat& format)
    {
        const QTextCharFormat::UnderlineStyle style = format.underlineStyle();
        // The file's finer kind, while the underline still has the style it showed as.
        if (format.hasProperty(UnderlineKindProperty)) {
            const auto kind = UnderlineKind(format.intProperty(UnderlineKindProperty));
            QTextCharFormat plain;
            plain.setUnderlineStyle(style);
            if (underlineWord(plain) == underlineStyleWord(kind))
                return underlineKindWord(kind);
        }
        switch (style) {
        case QTextCharFormat::DashUnderline:
            return "\\uldash";
        case QTextCharFormat::DotLine:
            return "\\uld";
        case QTextCharFormat::DashDotLine:
            return "\\uldashd";
        case QTextCharFormat::DashDotDotLine:
            return "\\uldashdd";
        case QTextCharFormat::WaveUnderline:
            return "\\ulwave";
        default:
            return "\\ul";
        }
    }

    // The word of Qt's style that a kind shows as.
    static QByteArray underlineStyleWord(UnderlineKind kind)
    {
        switch (kind) {
        case UnderlineKind::ThickDotted:
            return "\\uld";
        case UnderlineKind::ThickDash:
        case UnderlineKind::LongDash:
        case UnderlineKind::ThickLongDash:
            return "\\uldash";
        case UnderlineKind::ThickDashDot:
            return "\\uldashd";
        case UnderlineKind::ThickDashDotDot:
            return "\\uldashdd";
        case UnderlineKind::HeavyWave:
        case UnderlineKind::DoubleWave:
            return "\\ulwave";
        default:
            return "\\ul";
        }
    }

    void openHyperlink(const QString& href)
    {
        out_.softBreak();
        QByteArray target;
        for (char c : QUrl(href).toEncoded()) {
            if (c == '"')
                target += "%22";
            else if (c == '\\')
                target += "\\\\\\\\"; // a backslash escaped for the field, then for RTF
            else if (c == '{' || c == '}')
                target += QByteArray("\\") + c;
            else
                target += c;
        }
        if (target.isEmpty())
            target = RtfOutput::escapedName(href);
        out_ += "{\\field{\\*\\fldinst{HYPERLINK \"" + target + "\"}}{\\fldrslt{";
    }

    // One entry per family: the first traits the document gives it.
    int fontIndex(const QString& family, const FontTraits& traits)
    {
        auto found = fontIndexes_.constFind(family);
        if (found != fontIndexes_.constEnd()) {
            FontEntry& entry = fonts_[*found];
            if (entry.traits == FontTraits{} && !(traits == FontTraits{}))
                entry.traits = traits;
            return *found;
        }
        fonts_.append(FontEntry{family, traits});
        return *fontIndexes_.insert(family, int(fonts_.size() - 1));
    }

    int colourIndex(const QColor& colour)
    {
        const QRgb rgb = colour.rgb() & 0xffffff;
        auto found = colourIndexes_.constFind(rgb);
        if (found != colourIndexes_.constEnd())
            return *found;
        colours_.append(rgb);
        return *colourIndexes_.insert(rgb, int(colours_.size())); // 0 is the automatic colour
    }

    const QTextDocument& document_;
    const QList<QTextFormat> formats_ = document_.allFormats();
    const bool hasListTables_ = document_.rootFrame()->frameFormat().hasProperty(KeptListTables);
    int defaultFont_ = -1; // \deff
    double defaultPointSize_ = kFallbackPointSize;

    RtfOutput out_;
    QHash<int, CharInfo> charInfos_;
    QHash<int, QByteArray> blockPrefixes_;
    QList<FontEntry> fonts_;
    QHash<QString, int> fontIndexes_;
    QList<QRgb> colours_;
    QHash<QRgb, int> colourIndexes_;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

} // namespace rtf
