// The document writer's tables: rows of one shape to one of Qt's tables, the cells' looks and
// their merges.

#include "documentwriter.h"
#include "platform/twips.h"
#include "rtflimits.h"
#include "textformats.h"
#include "wordruns.h"

#include <QHash>
#include <QTextTable>
#include <algorithm>

namespace rtf {

// Cells merged across and down, once their text is in: the text of the merged cells joins the
// first's, as other word processors show it.
void DocumentWriter::mergeCells(std::span<const Row> rows, QTextTable& textTable, int columns)
{
    const auto look = [&](size_t r, int c) -> std::uint8_t {
        const auto& looks = rows[r].cellLooks;
        return size_t(c) < looks.size() ? looks[size_t(c)].merge : 0;
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint8_t merge = look(r, c);
            if (!(merge & (CellLook::MergesRight | CellLook::MergesDown)))
                continue;
            int across = 1, down = 1;
            if (merge & CellLook::MergesRight) {
                while (c + across < columns && (look(r, c + across) & CellLook::Merged))
                    ++across;
            }
            if (merge & CellLook::MergesDown) {
                while (r + size_t(down) < rows.size() &&
                       (look(r + size_t(down), c) & CellLook::MergedDown))
                    ++down;
            }
            if (across > 1 || down > 1)
                textTable.mergeCells(int(r), c, down, across);
        }
    }
}

namespace {

// Cells in one of the tables a long run of rows goes into: typing in a cell of one costs
// about 2 ms.
constexpr size_t kCellsInOneTable = 32;

// The rows at the top that repeat on each page the table runs over (\trhdr).
size_t headerRows(std::span<const Row> rows)
{
    size_t count = 0;
    while (count < rows.size() && hasWord(rows[count].kept.rtf, "\\trhdr"))
        ++count;
    return count;
}

// The border a cell shows on a side: its own, else the row's for that side of the table or
// between cells.
Border cellBorder(const Row& row, const CellLook* look, BorderSide side, bool first, bool last)
{
    if (look && look->borders[side].isShown())
        return look->borders[side];
    const RowBorders& rows = row.look.borders;
    switch (side) {
    case Top:
    case Bottom:
        return rows[size_t(first ? side : InsideHorizontal)];
    case Left:
        return rows[size_t(first ? Left : InsideVertical)];
    default:
        return rows[size_t(last ? Right : InsideVertical)];
    }
}

int leftPadding(const Row& row, const CellLook* look)
{
    if (look && look->padding[Left] >= 0)
        return look->padding[Left];
    return row.look.padding[Left] >= 0 ? row.look.padding[Left] : row.look.gap;
}

// Where a table's left edge stands: out by the row's own padding, so that a cell without
// padding of its own has its text at its edge as \cellx and \trleft give it, as other word
// processors show it.
int tableLeft(const Row& first)
{
    return first.look.left - leftPadding(first, nullptr);
}

void setCellLook(QTextTableCellFormat& format, const Row& row, const CellLook* look, bool firstRow,
                 bool lastRow, bool continuesAbove, const Row* below, size_t c)
{
    if (look && look->shading.isValid())
        format.setBackground(look->shading);
    // Left and right the cell's own padding, else the row's, else half the gap between cells;
    // top and bottom none unless given.
    const auto padding = [&](BorderSide side) {
        if (side == Left)
            return leftPadding(row, look);
        if (look && look->padding[side] >= 0)
            return look->padding[side];
        if (row.look.padding[side] >= 0)
            return row.look.padding[side];
        return side == Left || side == Right ? row.look.gap : 0;
    };
    format.setTopPadding(twipsToDocument(padding(Top)));
    format.setLeftPadding(twipsToDocument(padding(Left)));
    format.setBottomPadding(twipsToDocument(padding(Bottom)));
    format.setRightPadding(twipsToDocument(padding(Right)));
    if (look && look->vertical == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (look && look->vertical == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    if (look &&
        std::any_of(look->padding.begin(), look->padding.end(), [](int p) { return p >= 0; }))
        format.setProperty(CellPaddingTwips, packPadding(look->padding));
    if (look && anyShown(look->borders))
        format.setProperty(CellBorders,
                           packBorders(look->borders.data(), int(look->borders.size())));
    if (look && (look->merge & (CellLook::MergesDown | CellLook::MergedDown)))
        format.setProperty(CellMergeDown, look->merge & CellLook::MergesDown ? 1 : 2);
    if (look && !look->kept.isEmpty())
        format.setProperty(CellKeptWords, look->kept.toVariant());

    const size_t last = row.cells.size() - 1;
    std::array<Border, 4> drawn{
        cellBorder(row, look, Top, firstRow, false),
        cellBorder(row, look, Left, c == 0, false),
        cellBorder(row, look, Bottom, lastRow, false),
        cellBorder(row, look, Right, false, c == last),
    };
    // Between two tables that go on from one another, the line between the rows is drawn
    // once, by the upper one's last row, the wider of the two the rows give.
    if (continuesAbove)
        drawn[Top] = Border{};
    if (below) {
        const CellLook* belowLook = c < below->cellLooks.size() ? &below->cellLooks[c] : nullptr;
        const Border top = cellBorder(*below, belowLook, Top, false, false);
        if (drawnBorderTwips(top) > drawnBorderTwips(drawn[Bottom]))
            drawn[Bottom] = top;
    }
    const auto draw = [](const Border& border, auto setWidth, auto setStyle, auto setBrush) {
        setWidth(twipsToDocument(drawnBorderTwips(border)));
        setStyle(qtBorderStyle(border.kind));
        setBrush(border.colour.isValid() ? QBrush(border.colour) : QBrush(Qt::black));
    };
    draw(
        drawn[Top], [&](double w) { format.setTopBorder(w); },
        [&](auto s) { format.setTopBorderStyle(s); }, [&](auto b) { format.setTopBorderBrush(b); });
    draw(
        drawn[Left], [&](double w) { format.setLeftBorder(w); },
        [&](auto s) { format.setLeftBorderStyle(s); },
        [&](auto b) { format.setLeftBorderBrush(b); });
    draw(
        drawn[Bottom], [&](double w) { format.setBottomBorder(w); },
        [&](auto s) { format.setBottomBorderStyle(s); },
        [&](auto b) { format.setBottomBorderBrush(b); });
    draw(
        drawn[Right], [&](double w) { format.setRightBorder(w); },
        [&](auto s) { format.setRightBorderStyle(s); },
        [&](auto b) { format.setRightBorderBrush(b); });
}

// Where a long run of rows is cut, from row at on, before end and within most more: before
// a row that merges no cell into the one above, as Qt merges no cells across two tables; at
// at where the merges run on.
size_t splitBefore(std::span<const Row> rows, size_t at, size_t end, size_t most)
{
    const auto continuesMerge = [&](size_t r) {
        return std::any_of(rows[r].cellLooks.begin(), rows[r].cellLooks.end(),
                           [](const CellLook& look) { return look.merge & CellLook::MergedDown; });
    };
    for (size_t r = at; r < end && r < at + most; ++r)
        if (!continuesMerge(r))
            return r;
    return at;
}

} // namespace

// Rows of one shape go into one table; where the shape changes (other column edges or
// another left edge), another table starts, as Qt's tables have one set of columns.
// Cells mostly look like the one before: the look is made once for each of their kinds.
QTextTableCellFormat DocumentWriter::cellLook(const Row& row, const CellLook* look, bool firstRow,
                                              bool lastRow, bool continuesAbove, const Row* below,
                                              size_t c)
{
    // A last row above another piece takes the next row's line too: made for itself alone.
    if (below) {
        QTextTableCellFormat format;
        setCellLook(format, row, look, firstRow, lastRow, continuesAbove, below, c);
        return format;
    }
    const size_t last = row.cells.size() - 1;
    CellLookKey key{row.look, look ? *look : CellLook{}, look != nullptr,
                    std::uint8_t(firstRow | lastRow << 1 | (c == 0) << 2 | (c == last) << 3 |
                                 continuesAbove << 4)};
    if (m_cellLook && m_cellLook->first == key)
        return m_cellLook->second;
    QTextTableCellFormat format;
    setCellLook(format, row, look, firstRow, lastRow, continuesAbove, nullptr, c);
    m_cellLook.emplace(std::move(key), format);
    return m_cellLook->second;
}

void DocumentWriter::writeTable(const Table& table)
{
    if (table.rows.empty() || full())
        return;
    const std::span<const Row> rows(table.rows);
    for (size_t begin = 0, end = 0; begin < rows.size(); begin = end) {
        end = begin + 1;
        while (end < rows.size() && rows[end].cellEdges == rows[begin].cellEdges &&
               tableLeft(rows[end]) == tableLeft(rows[begin]) &&
               rows[end].look.alignment == rows[begin].look.alignment)
            ++end;
        // Qt lays a table out whole at any change in it: a long run of rows goes into
        // tables of a few dozen cells each, which show as one, so that typing lays out a
        // few rows, not all.
        // Header rows repeat only over the pages that the first of these tables runs over;
        // a longer one would cost each key typed in it a millisecond for every 16 cells.
        const size_t most = std::max<size_t>(1, kCellsInOneTable / rows[begin].cells.size());
        for (size_t from = begin, to = begin; from < end; from = to) {
            to = end - from <= most + most / 2 ? end : splitBefore(rows, from + most, end, most);
            if (from > 0) {
                // Qt keeps a block between two tables. Empty, both layouts hide it and the
                // writer leaves it out; text typed there makes it an ordinary paragraph, so it
                // keeps an ordinary line height.
                QTextBlockFormat joint;
                joint.setProperty(TableJoint, true);
                if (from > begin)
                    joint.setProperty(TablePiecesJoint, true);
                m_cursor.setBlockFormat(joint);
            }
            writeRows(rows.subspan(from, to - from), from == begin, to == end);
        }
    }
}

void DocumentWriter::writeRows(std::span<const Row> rows, bool startsRun, bool endsRun)
{
    size_t columns = 1;
    const Row* widest = &rows.front();
    for (const Row& row : rows) {
        if (row.cells.size() > columns) {
            columns = row.cells.size();
            widest = &row;
        }
    }
    columns = std::min<size_t>(columns, limits::MaxTableColumns);

    // Borders and padding are the cells' own, as the file gives them.
    QTextTableFormat format;
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    const RowLook& firstLook = rows.front().look;
    if (firstLook.alignment == 1)
        format.setAlignment(Qt::AlignHCenter);
    else if (firstLook.alignment == 2)
        format.setAlignment(Qt::AlignRight);
    else if (int left = tableLeft(rows.front()); left != 0)
        format.setLeftMargin(twipsToDocument(left));
    size_t digest = 0;
    if (widest->cellEdges.size() >= columns) {
        QList<QTextLength> widths;
        // \cellx counts from the margin, the first cell from \trleft.
        int left = widest->look.left;
        for (size_t c = 0; c < columns; ++c) {
            const int edge = widest->cellEdges[c];
            widths.append(
                QTextLength(QTextLength::FixedLength, twipsToDocument(std::max(edge - left, 20))));
            left = edge;
        }
        format.setColumnWidthConstraints(widths);
        for (const QTextLength& width : widths)
            digest = qHashMulti(digest, width.rawValue());
    } else if (!widest->cellEdges.empty()) {
        // More cells than the row gives edges for: they share its width evenly, as other
        // readers have it.
        const int each =
            std::max((widest->cellEdges.back() - widest->look.left) / int(columns), 20);
        const QList<QTextLength> widths(
            qsizetype(columns), QTextLength(QTextLength::FixedLength, twipsToDocument(each)));
        format.setColumnWidthConstraints(widths);
        digest = qHashMulti(digest, each, columns);
    }
    QStringList looks;
    QVariantList kept;
    bool anyKept = false;
    for (const Row& row : rows) {
        looks.append(packRowLook(row.look));
        kept.append(row.kept.isEmpty() ? QVariant() : row.kept.toVariant());
        anyKept = anyKept || !row.kept.isEmpty();
        digest = qHashMulti(digest, row.kept.rtf);
    }
    format.setProperty(RowLooks, looks);
    if (anyKept)
        format.setProperty(RowKeptWords, kept);
    if (startsRun)
        format.setHeaderRowCount(int(headerRows(rows)));
    digest = qHashMulti(digest, looks);
    // Qt's format collection hashes lists by their length alone.
    format.setProperty(ColumnWidthsDigest, int(digest));

    // A table that opens the document: Qt keeps a block before it, which the file has not.
    if (!m_needBlock && m_cursor.position() == 0) {
        QTextBlockFormat lead = m_cursor.blockFormat();
        lead.setProperty(TableJoint, true);
        m_cursor.setBlockFormat(lead);
    }
    // The table splits the block at the cursor: what was before it stays before the table,
    // and an empty block follows it.
    m_keepBlockFormat = false;
    QTextTable* textTable = m_cursor.insertTable(int(rows.size()), int(columns), format);
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const size_t column = std::min(c, columns - 1);
            // Qt keeps a cell's format on its first block, which the text's first paragraph
            // sets: the look goes with it. A copy, as a table in the cell makes looks of its own.
            std::optional<QTextTableCellFormat> pending;
            if (c == column) {
                m_cursor = textTable->cellAt(int(r), int(column)).firstCursorPosition();
                m_needBlock = false;
                pending = cellLook(
                    row, c < row.cellLooks.size() ? &row.cellLooks[c] : nullptr,
                    startsRun && r == 0, endsRun && r + 1 == rows.size(), !startsRun && r == 0,
                    !endsRun && r + 1 == rows.size() ? rows.data() + r + 1 : nullptr, c);
            } else {
                m_cursor = textTable->cellAt(int(r), int(column)).lastCursorPosition();
            }
            const auto& items = row.cells[c].items;
            const bool viaFirstBlock = pending && !items.empty() && !items.front().table;
            m_cellLookPending = viaFirstBlock ? &*pending : nullptr;
            for (const CellItem& item : items) {
                if (item.table) {
                    const QTextTableCellFormat* outer = std::exchange(m_cellLookPending, nullptr);
                    writeTable(*item.table);
                    m_cellLookPending = outer;
                } else {
                    writeParagraph(item.paragraph);
                }
            }
            // A cell whose first block is not a paragraph's of its own.
            const bool unset = std::exchange(m_cellLookPending, nullptr) != nullptr;
            if (pending && (!viaFirstBlock || unset)) {
                QTextTableCell cell = textTable->cellAt(int(r), int(column));
                QTextCharFormat format = cell.format();
                format.merge(*pending);
                cell.setFormat(format);
            }
        }
    }
    mergeCells(rows, *textTable, int(columns));
    m_cursor.setPosition(textTable->lastPosition() + 1);
    m_needBlock = false;
}

} // namespace rtf
