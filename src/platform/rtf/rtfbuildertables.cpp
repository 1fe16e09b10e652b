// The builder's table rows, cells and borders.

#include "rtfbuilder.h"
#include "rtflimits.h"
#include "wordruns.h"

#include <algorithm>

namespace rtf {

namespace {

// Turns the words of table rows, cells and borders into definitions that later rows and paragraphs
// use. Cell words gather in m_nextCell until \cellx gives the cell its right edge and files it in
// the row definition of the current depth; \row or \nestrow then hands that definition to
// m_tables. Border words take two steps: a side word sets m_borderTarget, and the kind, width,
// colour and space words after it change the border it points to, so their order matters.
int twips(const Token& token)
{
    return std::clamp(token.parameter, -limits::MaxTwips, limits::MaxTwips);
}

// Unlike twips, this lets no negative value through: -50 becomes 0, while 40000 becomes 31680 in
// both.
int length(const Token& token)
{
    return std::clamp(token.parameter, 0, limits::MaxTwips);
}

} // namespace

bool RtfBuilder::tableWord(Word word, const Token& token)
{
    if (state().destination != Destination::Body)
        return false;
    const ParaState& para = state().para;
    // A row's definition may come before its paragraphs are marked as in a table, so outside one
    // the words go to the outermost row, depth 1.
    const int depth = para.inTable ? tableDepth() : 1;
    RowDefinition& row = m_rows[size_t(depth)];
    // Both range tests rely on the order of the Word enumerators: a word placed between these
    // bounds is kept as written and never reaches the switch.
    if (word >= Word::trhdr && word <= Word::tabsnoovrlp) {
        keepTableWord(row.kept, token);
        return true;
    }
    if (word >= Word::clftsWidth && word <= Word::clbgdkdcross) {
        keepTableWord(m_nextCell.kept, token);
        return true;
    }
    switch (word) {
    case Word::trowd:
        // A new definition drops the cell and border target left half given too, or they would
        // leak into this row's first cell.
        row = {};
        m_nextCell = {};
        m_borderTarget = {};
        return true;
    case Word::trgaph:
        row.look.gap = length(token);
        return true;
    case Word::trleft:
        row.look.left = twips(token);
        return true;
    case Word::trrh:
        // The sign is let through because in RTF a negative height is an exact one and a positive
        // height the least.
        row.look.height = twips(token);
        return true;
    case Word::trql:
    case Word::trqc:
    case Word::trqr:
        // The offset is the stored value, left 0, centred 1, right 2, so the three enumerators
        // must stay next to each other in this order.
        row.look.alignment = std::uint8_t(int(word) - int(Word::trql));
        return true;
    case Word::trpaddt:
        row.look.padding[Top] = length(token);
        return true;
    case Word::trpaddl:
        row.look.padding[Left] = length(token);
        return true;
    case Word::trpaddb:
        row.look.padding[Bottom] = length(token);
        return true;
    case Word::trpaddr:
        row.look.padding[Right] = length(token);
        return true;
    // Word writes a cell's left padding as \clpadt and its top one as \clpadl; other readers
    // read them so.
    case Word::clpadt:
        m_nextCell.padding[Left] = length(token);
        return true;
    case Word::clpadl:
        m_nextCell.padding[Top] = length(token);
        return true;
    case Word::clpadb:
        m_nextCell.padding[Bottom] = length(token);
        return true;
    case Word::clpadr:
        m_nextCell.padding[Right] = length(token);
        return true;
    case Word::trpaddft:
    case Word::trpaddfl:
    case Word::trpaddfb:
    case Word::trpaddfr:
    case Word::clpadft:
    case Word::clpadfl:
    case Word::clpadfb:
    case Word::clpadfr:
        // Units of the padding: twips is the only one written.
        return true;
    case Word::clvertalt:
    case Word::clvertalc:
    case Word::clvertalb:
        m_nextCell.vertical = std::uint8_t(int(word) - int(Word::clvertalt));
        return true;
    case Word::clcbpat:
        m_nextCell.shading = colour(token.parameter);
        return true;
    case Word::clmgf:
        // Flags are added, not set, since one cell can merge both ways: \clmgf with \clvmgf gives
        // 1 | 4 = 5.
        m_nextCell.merge |= CellLook::MergesRight;
        return true;
    case Word::clmrg:
        m_nextCell.merge |= CellLook::Merged;
        return true;
    case Word::clvmgf:
        m_nextCell.merge |= CellLook::MergesDown;
        return true;
    case Word::clvmrg:
        m_nextCell.merge |= CellLook::MergedDown;
        return true;
    case Word::cellx:
        // Edge and look are added together, so one index serves both lists. Past the 64th column
        // the cell is dropped, but what was gathered for it is still reset below.
        if (row.cellEdges.size() < size_t(limits::MaxTableColumns)) {
            row.cellEdges.push_back(twips(token));
            row.cellLooks.push_back(m_nextCell);
        }
        m_nextCell = {};
        m_borderTarget = {};
        return true;
    case Word::cell:
        endCell(1);
        return true;
    case Word::nestcell:
        // A nested cell lies at least at depth 2, even where the paragraph's own depth says 1.
        endCell(std::max(2, tableDepth()));
        return true;
    case Word::row:
        // Text after the last cell mark has to be ended as a paragraph before the row closes,
        // while the row can still take it.
        endParagraphIfAny(1);
        m_tables.endRow(1, m_rows[1]);
        return true;
    case Word::nestrow: {
        const int nested = std::max(2, tableDepth());
        endParagraphIfAny(nested);
        m_tables.endRow(nested, m_rows[size_t(nested)]);
        return true;
    }
    default:
        return false;
    }
}

// A word is kept whole or not at all. With 250 bytes kept, one of 8 is left out, but a later one
// of 6 still fits the 256.
void RtfBuilder::keepTableWord(KeptRtf& kept, const Token& token) const
{
    const QByteArray word = writtenWord(token);
    if (kept.rtf.size() + word.size() <= limits::MaxKeptWordBytes)
        kept.append(keep(word, false));
}

// Gives the border that the last side word named, or null if there is none. For cells and rows the
// pointer reaches the definition itself; for paragraphs it reaches a scratch copy, which has no
// effect until setParagraphBorder is given it. A box has side 0, so its top border stands for all
// four.
Border* RtfBuilder::targetBorder(ParaState& para)
{
    switch (m_borderTarget.owner) {
    case BorderTarget::Cell:
        return &m_nextCell.borders[size_t(m_borderTarget.side)];
    case BorderTarget::Row:
        return &m_rows[size_t(m_borderTarget.depth)].look.borders[size_t(m_borderTarget.side)];
    case BorderTarget::Paragraph:
    case BorderTarget::Box:
        // A copy: the set is shared, and each change makes another.
        m_paragraphBorder = m_borderSets[size_t(para.borders)][size_t(m_borderTarget.side)];
        return &m_paragraphBorder;
    default:
        return nullptr;
    }
}

// Paragraphs hold an index into m_borderSets, not borders of their own. The current set is copied,
// one side or all four are changed, and the packed result is looked up, so equal sets share one
// index.
void RtfBuilder::setParagraphBorder(ParaState& para, const Border& border)
{
    Borders borders = m_borderSets[size_t(para.borders)];
    if (m_borderTarget.owner == BorderTarget::Box)
        borders.fill(border);
    else
        borders[size_t(m_borderTarget.side)] = border;
    const QString key = packBorders(borders.data(), int(borders.size()));
    const auto found = m_borderSetIndexes.find(key);
    // Once the sets are at their limit, a combination not seen before leaves the paragraph with
    // the index it had.
    if (found != m_borderSetIndexes.end()) {
        para.borders = found->second;
    } else if (m_borderSets.size() < size_t(limits::MaxTabSets)) {
        para.borders = int(m_borderSets.size());
        m_borderSetIndexes.emplace(key, para.borders);
        m_borderSets.push_back(borders);
    }
    para.given |= ParaBorders;
}

// Returns true for a border word even where it changes nothing, so that the caller stops looking;
// false means the word is not about borders.
bool RtfBuilder::borderWord(Word word, const Token& token)
{
    GroupState& group = state();
    const bool inBody = group.destination == Destination::Body;
    const bool inStyles = group.destination == Destination::StyleSheet;
    const int depth = group.para.inTable ? tableDepth() : 1;
    switch (word) {
    case Word::brdrt:
    case Word::brdrl:
    case Word::brdrb:
    case Word::brdrr:
        // The side is the word's offset from \brdrt: top 0, left 1, bottom 2, right 3. The depth
        // is stored with it, so later words reach the same row even if the paragraph's depth
        // changes in between.
        m_borderTarget = {BorderTarget::Paragraph, int(word) - int(Word::brdrt), depth};
        return true;
    case Word::box:
        m_borderTarget = {BorderTarget::Box, 0, depth};
        return true;
    case Word::brdrbtw:
    case Word::brdrbar:
        // Lines between paragraphs and beside them: not shown, not kept.
        m_borderTarget = {};
        return true;
    case Word::clbrdrt:
    case Word::clbrdrl:
    case Word::clbrdrb:
    case Word::clbrdrr:
        m_borderTarget = {BorderTarget::Cell, int(word) - int(Word::clbrdrt), depth};
        return true;
    case Word::trbrdrt:
    case Word::trbrdrl:
    case Word::trbrdrb:
    case Word::trbrdrr:
    case Word::trbrdrh:
    case Word::trbrdrv:
        m_borderTarget = {BorderTarget::Row, int(word) - int(Word::trbrdrt), depth};
        return true;
    default:
        break;
    }
    const bool kindWord = word >= Word::brdrnone && word <= Word::brdrtbl;
    if (!kindWord && word != Word::brdrw && word != Word::brdrcf && word != Word::brsp)
        return false;
    const bool toParagraph = m_borderTarget.owner == BorderTarget::Paragraph ||
                             m_borderTarget.owner == BorderTarget::Box;
    // A style can set paragraph borders only. Cell and row targets are passed over there, as they
    // would change the definitions that the body is gathering.
    if (!(inBody || (inStyles && toParagraph)))
        return true;
    Border* border = targetBorder(group.para);
    if (!border)
        return true;
    if (kindWord) {
        // Kinds after \brdrtnthtnlg in the enumeration count as no border; the others map by their
        // offset from \brdrnone.
        border->kind = word > Word::brdrtnthtnlg ? BorderKind::None
                                                 : BorderKind(int(word) - int(Word::brdrnone));
    } else if (word == Word::brdrw) {
        border->width = std::clamp(token.parameter, 0, 255);
    } else if (word == Word::brdrcf) {
        border->colour = colour(token.parameter);
    } else {
        border->space = length(token);
    }
    // Cell and row borders were changed in place, but a paragraph's copy must be filed as a set.
    // This happens for each word: \brdrs and then \brdrw10 look up two sets.
    if (toParagraph)
        setParagraphBorder(group.para, *border);
    return true;
}

} // namespace rtf
