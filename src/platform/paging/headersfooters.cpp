/*
 * Turns the headers and footers kept as RTF with a document into small documents of their own and
 * draws them on its pages. The constructor reads the sections in order and lays out their parts
 * once, with marks where page numbers go. room() then tells how far the margins must grow,
 * placeSections() needs the document already laid out with those margins to find where sections
 * start, and paint() comes last, writing the page's numbers into the parts before drawing them.
 * Sections share a part until a later one gives its own, and pages share it too.
 */
#include "headersfooters.h"

#include "blockdecorations.h"
#include "drawnfonts.h"
#include "pageresolution.h"
#include "platform/rtf/documentparts.h"
#include "platform/rtf/keptrtf.h"
#include "platform/rtf/outputtables.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtftokenizer.h"
#include "platform/rtf/sections.h"
#include "platform/rtf/wordruns.h"
#include "rowheights.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace {

// Indexes a section's arrays of parts; kKinds is their size and must stay last.
enum Kind { Plain, Left, Right, First, kKinds };

struct KindOf
{
    bool footer = false;
    Kind kind = Plain;
};

std::optional<KindOf> kindOf(std::string_view word)
{
    static constexpr std::pair<std::string_view, KindOf> kWords[] = {
        {"header", {false, Plain}},  {"headerl", {false, Left}}, {"headerr", {false, Right}},
        {"headerf", {false, First}}, {"footer", {true, Plain}},  {"footerl", {true, Left}},
        {"footerr", {true, Right}},  {"footerf", {true, First}}};
    for (const auto& [name, kind] : kWords) {
        if (word == name)
            return kind;
    }
    return std::nullopt;
}

// Stand for the number of the page and of all pages, which differ on each page: characters
// of Unicode's private use, which no file's header holds where the marks are made.
constexpr char16_t kPageNumber = 0xe000;
constexpr char16_t kPageCount = 0xe001;
constexpr QByteArrayView kPageNumberRtf = "{\\uc1\\u-8192?}";
constexpr QByteArrayView kPageCountRtf = "{\\uc1\\u-8191?}";

// The first word of a field's instruction, as PAGE.
QByteArray instructionWord(QByteArrayView field)
{
    rtf::RtfTokenizer tokens(field);
    // The instruction may be split over several runs, so its text is gathered up to the result
    // before it is cut into words. It often begins with a space, which without trimming would make
    // the first word empty.
    QByteArray instruction;
    bool inInstruction = false;
    for (rtf::Token t = tokens.next(); t.type != rtf::Token::Type::End; t = tokens.next()) {
        if (t.type == rtf::Token::Type::ControlWord) {
            if (t.word == "fldrslt")
                break;
            if (t.word == "fldinst")
                inInstruction = true;
        } else if (t.type == rtf::Token::Type::Text && inInstruction) {
            instruction.append(t.word.data(), qsizetype(t.word.size()));
        }
    }
    return instruction.trimmed().split(' ').value(0).toUpper();
}

// The part's RTF with its page numbers (\chpgn, PAGE and NUMPAGES fields) marked.
QByteArray withPageMarks(QByteArrayView rtf)
{
    if (rtf.contains("\\u-8192") || rtf.contains("\\u-8191"))
        return rtf.toByteArray();
    QByteArray out;
    qsizetype copied = 0;
    qsizetype groupAt = -1;
    rtf::RtfTokenizer tokens(rtf);
    for (;;) {
        const qsizetype at = tokens.position();
        const rtf::Token t = tokens.next();
        if (t.type == rtf::Token::Type::End)
            break;
        // Offset of the brace just before this token, or -1 when another token came before it. A
        // field is replaced together with that brace, so a \field that does not open its group is
        // left alone.
        const qsizetype opened = groupAt;
        groupAt = t.type == rtf::Token::Type::GroupStart ? at : -1;
        if (t.type != rtf::Token::Type::ControlWord)
            continue;
        QByteArrayView mark;
        qsizetype from = at;
        if (t.word == "chpgn") {
            mark = kPageNumberRtf;
        } else if (t.word == "field" && opened >= 0) {
            // Moves past the whole field whatever its kind. One that is not a page number is not
            // lost: copied stays where it was, so the next slice takes the field over unchanged,
            // along with anything nested in it.
            tokens.skipGroup();
            from = opened;
            const QByteArray word = instructionWord(rtf.sliced(from, tokens.position() - from));
            if (word == "PAGE")
                mark = kPageNumberRtf;
            else if (word == "NUMPAGES")
                mark = kPageCountRtf;
            else
                continue;
        } else {
            continue;
        }
        // Takes over what lies between the last replacement and this one; what follows the final
        // mark is added after the loop.
        out += rtf.sliced(copied, from - copied);
        out += mark;
        copied = tokens.position();
    }
    out += rtf.sliced(copied);
    return out;
}

std::unique_ptr<QTextDocument> layOutPart(const QByteArray& rtf, double width, double dotsPerInch)
{
    auto document = std::make_unique<QTextDocument>();
    rtf::readRtf(*document, rtf);
    // As the pages are laid out: at their resolution, with the fonts' true widths.
    layOutAtPageResolution(*document, dotsPerInch);
    document->setUseDesignMetrics(true);
    // BlockDecorations draws the markers when the part is painted, so Qt's own would show twice.
    hideQtListMarkers(*document);
    DrawnFonts().applyTo(*document);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    // A margin here would shift the text away from the page's left margin and add to the height
    // that room() and paint() reckon with.
    frame.setMargin(0);
    document->rootFrame()->setFrameFormat(frame);
    document->setTextWidth(width);
    applyRowHeights(*document);
    return document;
}

} // namespace

struct HeadersFooters::Part
{
    struct Mark
    {
        int position = 0;
        int length = 1;
        bool count = false; // the number of pages, not the page's
    };

    // Laid out once; each page writes its numbers into it before it is drawn.
    std::unique_ptr<QTextDocument> document;
    // In ascending order of position, which number() relies on.
    std::vector<Mark> marks;
    double height = 0; // with page numbers of one digit

    explicit Part(std::unique_ptr<QTextDocument> laidOut) : document(std::move(laidOut))
    {
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == kPageNumber || text[i] == kPageCount)
                    marks.push_back({b.position() + int(i), 1, text[i] == kPageCount});
            }
        }
        // The height is measured with digits in place, as the marks' own characters may come from
        // another font with other line heights.
        number(1, 1);
        height = document->size().height();
    }

    // Replaces what stands at the marks, be it the first mark character or the digits of the page
    // drawn before. With marks at 5 and 10, page 12 of 345 puts 12 at 5, which moves the second
    // mark to 11, where 345 goes. For page 3 the first shrinks again and the second returns to 10.
    void number(int page, int count)
    {
        int moved = 0;
        for (Mark& mark : marks) {
            mark.position += moved;
            const QString text = QString::number(mark.count ? count : page);
            QTextCursor c(document.get());
            // A cursor reports the format of the character before it, so it stands one past the
            // mark's start to get the number's own format and not that of the text in front.
            c.setPosition(mark.position + 1);
            const QTextCharFormat format = c.charFormat();
            c.setPosition(mark.position);
            c.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
            c.insertText(text, format);
            moved += int(text.size()) - mark.length;
            mark.length = int(text.size());
        }
    }
};

struct HeadersFooters::Section
{
    int firstPage = 0;
    int firstNumber = 1;
    bool titlePage = false;
    bool restartsNumbers = false;
    int startAt = 1;       // the number of its first page, where it starts again
    int headerTwips = 720; // from the sheet's top to the header's
    int footerTwips = 720; // from the sheet's bottom to the footer's
    // Copying a section copies the pointers, so a section that gives no part of some kind goes on
    // using the one before it without a new layout.
    std::array<std::shared_ptr<Part>, kKinds> headers, footers;
};

namespace {

// Reads the section's words and its headers and footers from the kept RTF. A part the section
// does not give is the one before it.
void readSection(HeadersFooters::Section& section, const rtf::KeptRtf& kept,
                 const QString& defaultFont, double width, double dotsPerInch)
{
    rtf::OutputTables tables;
    // A part is only a fragment of RTF. This opening, left without its closing brace, and the
    // brace added after the body make it a document that can be read by itself.
    QByteArray prologue = "{\\rtf1\\ansi";
    if (!defaultFont.isEmpty()) {
        const auto [family, traits] = rtf::keptFontFamily(defaultFont);
        prologue += "\\deff" + QByteArray::number(tables.fontIndex(family, traits));
    }
    const QByteArray text = tables.kept(kept);
    prologue += tables.fontTable() + tables.colourTable();

    rtf::RtfTokenizer tokens(text);
    for (rtf::Token t = tokens.next(); t.type != rtf::Token::Type::End; t = tokens.next()) {
        if (t.type == rtf::Token::Type::ControlWord) {
            const bool on = !t.hasParameter || t.parameter != 0;
            // Resets the section's settings but not its headers and footers, which carry over from
            // the section before.
            if (t.word == "sectd") {
                section.titlePage = section.restartsNumbers = false;
                section.startAt = 1;
                section.headerTwips = section.footerTwips = 720;
            } else if (t.word == "titlepg") {
                section.titlePage = on;
            } else if (t.word == "headery" && t.hasParameter) {
                section.headerTwips = t.parameter;
            } else if (t.word == "footery" && t.hasParameter) {
                section.footerTwips = t.parameter;
            } else if (t.word == "pgnstarts" && t.hasParameter) {
                section.startAt = t.parameter;
            } else if (t.word == "pgnrestart") {
                section.restartsNumbers = on;
            }
            continue;
        }
        if (t.type != rtf::Token::Type::GroupStart)
            continue;
        // The token after the brace tells what the group is. Groups are skipped whole, so the
        // words inside them are not taken for the section's own.
        const rtf::Token first = tokens.next();
        if (first.type == rtf::Token::Type::GroupEnd)
            continue;
        const std::optional<KindOf> kind =
            first.type == rtf::Token::Type::ControlWord ? kindOf(first.word) : std::nullopt;
        // The body starts after the part's word. In {\header\b Hi} that is offset 8; the group
        // ends at 14, so the length is 14 - 1 - 8 = 5, which is \b Hi.
        const qsizetype inner = tokens.position();
        // That token has opened a second group, so two levels have to be left: the inner one here,
        // the outer one below.
        if (first.type == rtf::Token::Type::GroupStart)
            tokens.skipGroup();
        tokens.skipGroup();
        if (!kind)
            continue;
        // Without the closing brace of the part's group.
        const QByteArrayView body = QByteArrayView(text).sliced(
            inner, std::max<qsizetype>(0, tokens.position() - 1 - inner));
        auto part = std::make_shared<HeadersFooters::Part>(
            layOutPart(prologue + withPageMarks(body) + '}', width, dotsPerInch));
        (kind->footer ? section.footers : section.headers)[kind->kind] = std::move(part);
    }
}

bool showsAnything(const HeadersFooters::Section& section)
{
    for (const auto& parts : {section.headers, section.footers}) {
        for (const auto& part : parts) {
            if (part)
                return true;
        }
    }
    return false;
}

// The paragraphs that start a section after the first one, with the RTF each keeps.
template <typename Visit> void forLaterSections(const QTextDocument& document, Visit visit)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (rtf::startsSection(block))
            visit(block, rtf::KeptRtf::fromFormat(block.blockFormat(), rtf::SectionBreakBefore));
    }
}

} // namespace

HeadersFooters::HeadersFooters(const QTextDocument& document, QSizeF paper,
                               const QMarginsF& margins, double dotsPerInch)
    : m_paper(paper), m_left(margins.left()), m_dotsPerInch(dotsPerInch),
      m_width(std::max(1.0, paper.width() - margins.left() - margins.right()))
{
    const rtf::DocumentParts parts = rtf::documentParts(document);
    m_facing = rtf::hasWord(parts.words.rtf, "\\facingp");

    Section first;
    readSection(first, parts.firstSection, parts.defaultFont, m_width, dotsPerInch);
    first.firstNumber = first.startAt;
    m_sections.push_back(std::move(first));
    forLaterSections(document, [&](const QTextBlock&, const rtf::KeptRtf& kept) {
        // Starts from a copy of the section before, so whatever the kept RTF does not mention is
        // inherited. The first page and number are provisional until placeSections() sets them.
        Section next = m_sections.back();
        readSection(next, kept, parts.defaultFont, m_width, dotsPerInch);
        m_sections.push_back(std::move(next));
    });
    // With no sections, room() gives the margins back unchanged and paint() draws nothing.
    if (std::none_of(m_sections.begin(), m_sections.end(), showsAnything))
        m_sections.clear();
}

// One pair of margins serves the whole document, so the tallest header and footer of all sections
// decide. The margins are never made smaller than those passed in.
QMarginsF HeadersFooters::room(QMarginsF margins) const
{
    double top = 0;
    double bottom = 0;
    for (const Section& section : m_sections) {
        for (const auto& part : section.headers) {
            if (part)
                top = std::max(top, twipsToPage(section.headerTwips, m_dotsPerInch) + part->height);
        }
        for (const auto& part : section.footers) {
            if (part)
                bottom = std::max(bottom,
                                  twipsToPage(section.footerTwips, m_dotsPerInch) + part->height);
        }
    }
    top = std::max(margins.top(), top);
    bottom = std::max(margins.bottom(), bottom);
    // However tall they are, the text keeps a third of the sheet.
    const double most = m_paper.height() * 2 / 3;
    // Only the growth is given back, in proportion to each side's share. On a sheet 900 high the
    // limit is 600: margins of 100 grown to 500 and 300 are 200 over, so the top gives up 133 of
    // its 400 and the bottom 67 of its 200. If the document's own margins exceed the limit, they
    // stay as they are.
    const double grown = top - margins.top() + bottom - margins.bottom();
    if (top + bottom > most && grown > 0) {
        const double over = std::min(grown, top + bottom - most);
        top -= over * (top - margins.top()) / grown;
        bottom -= over * (bottom - margins.bottom()) / grown;
    }
    margins.setTop(top);
    margins.setBottom(bottom);
    return margins;
}

void HeadersFooters::placeSections(const QTextDocument& document, int pageCount)
{
    m_pageCount = pageCount;
    if (m_sections.empty())
        return;
    const double pageHeight = document.pageSize().height();
    // Section 0 begins with the document and has no starting paragraph. The walk is the one the
    // constructor made, so the indexes match as long as the document's sections are unchanged.
    size_t at = 1;
    forLaterSections(document, [&](const QTextBlock& block, const rtf::KeptRtf&) {
        if (at >= m_sections.size())
            return;
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        Section& section = m_sections[at];
        const Section& before = m_sections[at - 1];
        // Pages are stacked in the layout: with pages 1000 high, a paragraph at 2300 is on page 2,
        // counted from 0. First pages must not decrease, as sectionOf() stops at the first one
        // beyond its page.
        section.firstPage = std::max(before.firstPage, pageHeight > 0 ? int(top / pageHeight) : 0);
        section.firstNumber = section.restartsNumbers
                                  ? section.startAt
                                  : before.firstNumber + section.firstPage - before.firstPage;
        ++at;
    });
}

// Defined here because Section and Part are complete only from this point on, and destroying or
// moving the list of sections needs them.
HeadersFooters::~HeadersFooters() = default;
HeadersFooters::HeadersFooters(HeadersFooters&&) noexcept = default;

// The last section that starts on or before the page. With first pages 0, 2, 2 and 5, page 3 gets
// the third section, and so does page 2, where two sections start. Null when there are no
// sections.
const HeadersFooters::Section* HeadersFooters::sectionOf(int page) const
{
    const Section* found = nullptr;
    for (const Section& section : m_sections) {
        if (section.firstPage > page)
            break;
        found = &section;
    }
    return found;
}

void HeadersFooters::paint(QPainter& painter, int page, const QColor& text) const
{
    const Section* section = sectionOf(page);
    if (!section)
        return;
    // A section that starts on page 3 with number 1 gives page 4 the number 2. Left and right go
    // by this number, not by the sheet's place in the document.
    const int number = section->firstNumber + page - section->firstPage;
    const auto pick = [&](const auto& parts) -> Part* {
        // A title page without a part of its own shows nothing; it does not fall back to the
        // ordinary one.
        if (section->titlePage && page == section->firstPage)
            return parts[First].get();
        // Without facing pages one part serves all of them, which some files give as the
        // right page's.
        const Kind own = m_facing ? (number % 2 == 0 ? Left : Right) : Plain;
        const Kind instead = m_facing ? Plain : Right;
        return parts[own] ? parts[own].get() : parts[instead].get();
    };
    const auto draw = [&](Part* part, bool footer) {
        if (!part)
            return;
        // The parts are shared by the pages: each takes the page's numbers as it is drawn.
        if (!part->marks.empty())
            part->number(number, m_pageCount);
        const QTextDocument* document = part->document.get();
        // Measured after the numbers are written, since a longer number may wrap onto another
        // line. A footer's distance is from the sheet's bottom to its lower edge, so a taller one
        // starts higher up.
        const double height = document->size().height();
        const double top =
            footer ? m_paper.height() - twipsToPage(section->footerTwips, m_dotsPerInch) - height
                   : twipsToPage(section->headerTwips, m_dotsPerInch);
        const QRectF area(0, 0, m_width, height);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, text);
        context.clip = area;
        painter.save();
        painter.translate(m_left, top);
        document->documentLayout()->draw(&painter, context);
        // Built anew for each drawing because it stores the blocks' boxes, which the page's
        // numbers may have moved.
        BlockDecorations(*document).paint(painter, area, text);
        painter.restore();
    };
    draw(pick(section->headers), false);
    draw(pick(section->footers), true);
}
