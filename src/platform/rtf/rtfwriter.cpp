#include "rtfwriter.h"

#include "documentparts.h"
#include "outputtables.h"
#include "paragraphwords.h"
#include "picturewriter.h"
#include "rtfoutput.h"
#include "runwords.h"
#include "sections.h"
#include "tablewords.h"
#include "textformats.h"
#include "wordruns.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace rtf {
namespace {

// Used when the document names no default font; every reader knows it.
constexpr auto kFallbackFont = "Arial";
constexpr double kFallbackPointSize = 12;

// Every paragraph ends with its mark, the last one too: that is the document's final mark, as
// word processors write it, and readers start no new paragraph after it.
enum class BlockEnd { Paragraph, Cell, NestedCell };

// Tables in tables deeper than this are written at this depth.
constexpr int kMaxWrittenDepth = 16;

double defaultPointSize(const QTextDocument& document)
{
    const double size = document.defaultFont().pointSizeF();
    return size > 0 ? size : kFallbackPointSize;
}

// \deff, the first entry of the font table; -1 for none.
int defaultFontIndex(const QTextDocument& document, OutputTables& tables)
{
    // A file read without a default font is written without one: its text that names no
    // font stays in each reader's own default.
    if (document.rootFrame()->frameFormat().boolProperty(NoDefaultFont))
        return -1;
    // A file read with a default font is written with it: styles and text that name no
    // font stay in it.
    const auto [kept, traits] =
        keptFontFamily(document.rootFrame()->frameFormat().stringProperty(KeptDefaultFont));
    if (!kept.isEmpty())
        return tables.fontIndex(kept, traits);
    const QFont font = document.defaultFont();
    QString family = font.families().value(0, font.family());
    if (family.isEmpty())
        family = QString::fromLatin1(kFallbackFont);
    return tables.fontIndex(family, {});
}

QByteArray pageWords(const PageSetup& page)
{
    QByteArray p;
    const auto number = [&](const char* word, int value) { p += word + QByteArray::number(value); };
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

class Writer
{
public:
    explicit Writer(const QTextDocument& document) : document_(document) {}

    QByteArray write()
    {
        out_.reserve(document_.characterCount() + document_.characterCount() / 4 + 4096);
        const DocumentParts parts = documentParts(document_);
        if (!parts.firstSection.isEmpty()) {
            out_ += tables_.kept(parts.firstSection);
            out_.lineBreak();
        }
        writeFrame(document_.rootFrame());
        out_ += tables_.kept(parts.trailing);
        // The tables of the header name fonts and colours too, before the font table is made.
        const QByteArray styleSheet = tables_.kept(parts.styleSheet);
        const QByteArray listTables = tables_.kept(parts.listTables);
        const QByteArray info = tables_.kept(parts.info);

        QByteArray out;
        out += "{\\rtf1\\ansi\\ansicpg1252";
        if (defaultFont_ >= 0)
            out += "\\deff" + QByteArray::number(defaultFont_);
        // A file that named no language of its own is in English.
        if (!hasWord(parts.words.rtf, "\\deflang"))
            out += "\\deflang1033";
        if (const int tab = document_.rootFrame()->frameFormat().intProperty(DefaultTabTwips);
            tab > 0)
            out += "\\deftab" + QByteArray::number(tab);
        out += '\n' + tables_.fontTable() + '\n' + tables_.colourTable() + '\n';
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
        out += tables_.kept(parts.words);
        out += '\n';
        return out_.take(out, "}\n");
    }

private:
    void writeFrame(const QTextFrame* frame)
    {
        bool edge = true;
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child)) {
                    // A section that starts with a table has its words on the first cell.
                    writeSectionBreak(table->firstCursorPosition().block());
                    writeTable(table);
                } else
                    writeFrame(child);
                edge = true;
            } else {
                if (!isTableJoint(it, edge))
                    writeBlock(it.currentBlock(), BlockEnd::Paragraph, 0);
                edge = false;
            }
        }
    }

    // A block Qt keeps before a table where the file has none (between rows given in a row, or
    // before a table that opens the document): not written while it is empty and alone there.
    // edge: nothing or a table comes before it. An empty paragraph that Enter split off the
    // joint's text carries its mark too, and is the user's own.
    static bool isTableJoint(QTextFrame::iterator it, bool edge)
    {
        const QTextBlock block = it.currentBlock();
        if (!edge || block.length() > 1 || !block.blockFormat().hasProperty(TableJoint))
            return false;
        ++it;
        return !it.atEnd() && qobject_cast<const QTextTable*>(it.currentFrame());
    }

    // depth: 1 for a table in the body; a table in a cell is written in the nested form,
    // its row definitions after its cells.
    void writeTable(const QTextTable* table, int depth = 1)
    {
        const int rows = table->rows(), columns = table->columns();
        const QStringList looks = table->format().property(RowLooks).toStringList();
        const QVariantList kept = table->format().property(RowKeptWords).toList();
        const RowLook first =
            looks.isEmpty() ? defaultRowLook() : unpackRowLook(looks.constFirst());
        const QList<int> edges = columnEdges(table, first.left);
        for (int r = 0; r < rows; ++r) {
            const RowLook look = r < looks.size() ? unpackRowLook(looks[r]) : first;
            out_.lineBreak();
            QByteArray definition = rowDefinition(look, tables_);
            if (r < kept.size())
                definition += tables_.kept(KeptRtf::fromVariant(kept[r]));
            for (int c = 0; c < columns; ++c) {
                definition += cellDefinition(table, r, c, edges[c], tables_);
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

    void writeCell(const QTextTableCell& cell, int depth)
    {
        const BlockEnd cellEnd = depth == 1 ? BlockEnd::Cell : BlockEnd::NestedCell;
        bool wrote = false;
        bool edge = true;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child))
                    writeTable(table, std::min(depth + 1, kMaxWrittenDepth));
                edge = true;
                continue;
            }
            const bool joint = isTableJoint(it, edge);
            edge = false;
            if (joint)
                continue;
            const QTextBlock block = it.currentBlock();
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

    void writeSectionBreak(const QTextBlock& block)
    {
        if (!startsSection(block))
            return;
        out_ += "\\sect";
        out_.lineBreak();
        out_ += tables_.kept(KeptRtf::fromFormat(block.blockFormat(), SectionBreakBefore));
        out_.lineBreak();
    }

    // depth: 0 in the body, else of the table the paragraph is in.
    void writeBlock(const QTextBlock& block, BlockEnd end, int depth)
    {
        // Begun inside a field from the paragraph before: its words are given in the field's
        // group, so its end is written there too.
        const bool inField = !openField_.isEmpty();
        if (depth == 0)
            writeSectionBreak(block);
        if (depth == 0 &&
            block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
            out_ += "\\page";
            out_.lineBreak();
        }
        out_ += paragraphs_.prefix(block, depth);
        // Without the style sheet (a copied selection has none), no style gives a run anything.
        const QTextBlockFormat blockFormat = block.blockFormat();
        const int style = !hasStyleSheet_ ? -1
                          : blockFormat.hasProperty(ParagraphStyle)
                              ? blockFormat.intProperty(ParagraphStyle)
                              : 0;
        if (const QTextList* list = block.textList())
            paragraphs_.writeListText(out_, list, block);

        // Copies, not references into the run words: the next fragment's lookup may grow the hash.
        QString href;
        KeptRtf& field = openField_;
        KeptRtf keptAfter, keptBefore;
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
            const CharInfo& info = runs_.of(index);
            if (keptAfter != info.keptAfter) {
                if (!keptAfter.isEmpty()) {
                    closeRun();
                    out_ += tables_.kept(keptAfter);
                }
                keptAfter = info.keptAfter;
            }
            if (field != info.field) {
                closeRun();
                closeHref();
                closeField();
                if (!info.field.isEmpty()) {
                    out_.softBreak();
                    out_ += "{\\field" + tables_.kept(info.field) + "{\\fldrslt ";
                }
                field = info.field;
            }
            if (href != info.href) {
                closeRun();
                closeHref();
                if (!info.href.isEmpty()) {
                    out_.softBreak();
                    out_ += hyperlinkOpen(info.href);
                }
                href = info.href;
            }
            if (keptBefore != info.keptBefore) {
                if (!info.keptBefore.isEmpty()) {
                    closeRun();
                    out_ += tables_.kept(info.keptBefore);
                }
                keptBefore = info.keptBefore;
            }
            const QString text = fragment.text();
            if (info.image) {
                closeRun();
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                // An embedded object's picture is its result, as the picture now stands.
                const QByteArray object = tables_.kept(KeptRtf::fromFormat(image, PictureObject));
                for (QChar c : text) {
                    if (c != QChar::ObjectReplacementCharacter)
                        continue;
                    if (!object.isEmpty()) {
                        out_.softBreak();
                        out_ += object;
                        out_ += "{\\result ";
                    }
                    writePicture(out_, document_, image);
                    if (!object.isEmpty())
                        out_ += "}}";
                }
                continue;
            }
            if (const QByteArray& open = info.openIn(style); open != openRun) {
                closeRun();
                out_.softBreak();
                out_ += open;
                openRun = open;
            }
            if (!info.footnoteMark.isEmpty() && text == info.footnoteMark)
                out_ += "\\chftn ";
            else
                out_.text(text, info.bytes);
        }
        closeRun();
        out_ += tables_.kept(keptAfter);
        closeHref();
        const bool fieldGoesOn = depth == 0 && end == BlockEnd::Paragraph && fieldRunsOn(block);
        if (!fieldGoesOn && !inField)
            closeField();
        if (empty)
            out_ += runs_.of(block.charFormatIndex()).markIn(style);
        // Kept with a paragraph, they stay once where typing has copied its format on.
        const QTextBlock previous = block.previous();
        const QVariant inParagraph = block.blockFormat().property(KeptInParagraph);
        if (inParagraph.isValid() && (!previous.isValid() || previous.blockFormat().property(
                                                                 KeptInParagraph) != inParagraph))
            out_ += tables_.kept(KeptRtf::fromVariant(inParagraph));
        out_ += end == BlockEnd::Cell         ? "\\cell"
                : end == BlockEnd::NestedCell ? "\\nestcell"
                                              : "\\par";
        if (!fieldGoesOn && inField)
            out_ += "}}";
        if (!fieldGoesOn)
            openField_ = {};
        out_.lineBreak();
    }

    // A field whose result holds the whole of the next paragraph of the body, as a table of
    // contents' does, stays open over the paragraph's end, so that it is written once.
    bool fieldRunsOn(const QTextBlock& block)
    {
        const QTextBlock next = block.next();
        if (openField_.isEmpty() || !next.isValid() || QTextCursor(next).currentTable() ||
            startsSection(next) ||
            next.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return false;
        bool any = false;
        for (auto it = next.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().isValid())
                continue;
            if (runs_.of(it.fragment().charFormatIndex()).field != openField_)
                return false;
            any = true;
        }
        return any;
    }

    const QTextDocument& document_;
    const QList<QTextFormat> formats_ = document_.allFormats();
    OutputTables tables_;
    const int defaultFont_ = defaultFontIndex(document_, tables_);
    RtfOutput out_;
    const bool hasStyleSheet_ = !documentParts(document_).styleSheet.isEmpty();
    RunWords runs_{formats_, tables_, defaultFont_, defaultPointSize(document_)};
    KeptRtf openField_; // the field whose result is being written
    ParagraphWords paragraphs_{document_, tables_, defaultFont_};
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

} // namespace rtf
