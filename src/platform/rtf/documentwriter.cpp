#include "documentwriter.h"

#include "picture.h"
#include "platform/twips.h"
#include "rtflimits.h"
#include "textformats.h"

#include <QHash>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace rtf {

namespace {

QTextListFormat::Style listStyle(ListNumbering numbering)
{
    switch (numbering) {
    case ListNumbering::Decimal:
        return QTextListFormat::ListDecimal;
    case ListNumbering::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case ListNumbering::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case ListNumbering::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case ListNumbering::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    default:
        return QTextListFormat::ListDisc;
    }
}

// The nearest of Qt's bullets to a list's own character.
QTextListFormat::Style bulletStyle(const QString& bullet)
{
    if (bullet.size() != 1)
        return QTextListFormat::ListDisc;
    switch (bullet.at(0).unicode()) {
    case u'o':
    case 0x25CB: // white circle
    case 0x25E6: // white bullet
        return QTextListFormat::ListCircle;
    case 0x25AA: // small black square
    case 0x25A0: // black square
    case 0xF0A7: // Wingdings' square
    case 0xF06E:
    case 0x00A7: // the same byte read in the document's code page
        return QTextListFormat::ListSquare;
    default:
        return QTextListFormat::ListDisc;
    }
}

// The \pn lists share one group number, apart from those of \ls.
constexpr int LegacyListGroup = -1;

} // namespace

DocumentWriter::DocumentWriter(QTextCursor& cursor, bool keepFirstBlockFormat)
    : m_cursor(cursor), m_start(cursor.position()), m_keepBlockFormat(keepFirstBlockFormat),
      m_pictureBudget(limits::MaxPictureBytesPerRead)
{
}

bool DocumentWriter::full() const
{
    return m_cursor.position() - m_start > limits::MaxDocumentCharacters;
}

void DocumentWriter::startBlock(const QTextBlockFormat& format, const QTextCharFormat& endFormat)
{
    if (m_needBlock) {
        m_cursor.insertBlock(format, endFormat);
    } else {
        if (!m_keepBlockFormat)
            m_cursor.setBlockFormat(format);
        m_cursor.setBlockCharFormat(endFormat);
    }
    m_needBlock = true;
    m_keepBlockFormat = false;
}

void DocumentWriter::joinList(const ListRef& list)
{
    // Ranges of the map, not a walk through it: files with a list table give every list a number
    // of its own, so the map holds thousands of lists and this runs for every paragraph.
    constexpr int Lowest = std::numeric_limits<int>::min();
    if (list.group == 0) {
        // Numbering of the older kind lasts only as long as its paragraphs follow each other.
        m_lists.erase(m_lists.lower_bound({LegacyListGroup, Lowest}),
                      m_lists.lower_bound({LegacyListGroup + 1, Lowest}));
        return;
    }
    // A paragraph at one level ends the lists below it, so they count afresh next time.
    m_lists.erase(m_lists.upper_bound({list.group, list.level}),
                  m_lists.lower_bound({list.group + 1, Lowest}));
    OpenList& open = m_lists[{list.group, list.level}];
    QTextListFormat::Style style = listStyle(list.numbering);
    if (style == QTextListFormat::ListDisc)
        style = bulletStyle(list.suffix);
    const int maxItems = style == QTextListFormat::ListDisc ? limits::MaxBulletListItems
                                                            : limits::MaxNumberedListItems;
    if (open.list && open.list->format().style() == style && open.items < maxItems) {
        open.list->add(m_cursor.block());
        ++open.items;
        return;
    }
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(list.level + 1);
    if (list.start != 1)
        format.setProperty(ListStartProperty, list.start);
    if (style < QTextListFormat::ListSquare && !list.suffix.isNull()) {
        format.setNumberPrefix(list.prefix);
        format.setNumberSuffix(list.suffix);
    }
    open.list = m_cursor.createList(format);
    open.items = 1;
}

void DocumentWriter::writeRuns(const Paragraph& paragraph)
{
    const auto& runs = paragraph.runs;
    for (size_t i = 0; i < runs.size() && !full(); ++i) {
        const Run& run = runs[i];
        if (run.picture >= 0) {
            const PendingPicture& picture = paragraph.pictures[size_t(run.picture)];
            insertPicture(m_cursor, picture.bytes, picture.kind, picture.widthTwips,
                          picture.heightTwips, m_pictureBudget);
            continue;
        }
        const qsizetype end = i + 1 < runs.size() ? runs[i + 1].start : paragraph.text.size();
        if (end <= run.start)
            continue;
        if (run.start == 0 && end == paragraph.text.size()) {
            m_cursor.insertText(paragraph.text, run.format);
        } else {
            // The cursor copies the characters, so a view of the paragraph's text will do.
            m_cursor.insertText(
                QString::fromRawData(paragraph.text.constData() + run.start, end - run.start),
                run.format);
        }
    }
}

// RTF measures a list item's indent from the margin, its bullet's room included; Qt adds its
// own list indent to the block's margins, so only what lies beyond that is kept, and the first
// line's hanging indent is the bullet's room itself.
QTextBlockFormat DocumentWriter::listItemFormat(const Paragraph& paragraph) const
{
    QTextBlockFormat format = paragraph.format;
    const double listIndent = m_cursor.document()->indentWidth() * (paragraph.list.level + 1);
    const double left = format.leftMargin() - listIndent;
    if (left > 0)
        format.setLeftMargin(left);
    else
        format.clearProperty(QTextFormat::BlockLeftMargin);
    format.clearProperty(QTextFormat::TextIndent);
    return format;
}

void DocumentWriter::writeParagraph(const Paragraph& paragraph)
{
    if (full())
        return;
    if (paragraph.list.group != 0)
        startBlock(listItemFormat(paragraph), paragraph.endFormat);
    else
        startBlock(paragraph.format, paragraph.endFormat);
    joinList(paragraph.list);
    writeRuns(paragraph);
}

// Cells merged across and down, once their text is in: the text of the merged cells joins the
// first's, as other word processors show it.
void DocumentWriter::mergeCells(const Table& table, QTextTable& textTable, int columns)
{
    const auto look = [&](size_t r, int c) -> std::uint8_t {
        const auto& looks = table.rows[r].cellLooks;
        return size_t(c) < looks.size() ? looks[size_t(c)].merge : 0;
    };
    for (size_t r = 0; r < table.rows.size(); ++r) {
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
                while (r + size_t(down) < table.rows.size() &&
                       (look(r + size_t(down), c) & CellLook::MergedDown))
                    ++down;
            }
            if (across > 1 || down > 1)
                textTable.mergeCells(int(r), c, down, across);
        }
    }
}

void DocumentWriter::writeTable(const Table& table)
{
    if (table.rows.empty() || full())
        return;
    size_t columns = 1;
    const Row* widest = &table.rows.front();
    for (const Row& row : table.rows) {
        if (row.cells.size() > columns) {
            columns = row.cells.size();
            widest = &row;
        }
    }
    columns = std::min<size_t>(columns, limits::MaxTableColumns);

    QTextTableFormat format;
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setBorder(0.5);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    if (widest->cellEdges.size() >= columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (size_t c = 0; c < columns; ++c) {
            const int edge = widest->cellEdges[c];
            widths.append(
                QTextLength(QTextLength::FixedLength, twipsToDocument(std::max(edge - left, 20))));
            left = edge;
        }
        format.setColumnWidthConstraints(widths);
        size_t digest = 0;
        for (const QTextLength& width : widths)
            digest = qHashMulti(digest, width.rawValue());
        format.setProperty(ColumnWidthsDigest, int(digest));
    }

    // The table splits the block at the cursor: what was before it stays before the table,
    // and an empty block follows it.
    m_keepBlockFormat = false;
    QTextTable* textTable = m_cursor.insertTable(int(table.rows.size()), int(columns), format);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const size_t column = std::min(c, columns - 1);
            if (c == column) {
                m_cursor = textTable->cellAt(int(r), int(column)).firstCursorPosition();
                m_needBlock = false;
            } else {
                m_cursor = textTable->cellAt(int(r), int(column)).lastCursorPosition();
            }
            for (const CellItem& item : row.cells[c].items) {
                if (item.table)
                    writeTable(*item.table);
                else
                    writeParagraph(item.paragraph);
            }
            // After the cell's text: Qt keeps a cell's format on its first block, which the
            // text's first paragraph sets.
            if (c == column && c < row.cellLooks.size() && row.cellLooks[c].shading.isValid()) {
                QTextTableCell cell = textTable->cellAt(int(r), int(column));
                QTextTableCellFormat shaded = cell.format().toTableCellFormat();
                shaded.setBackground(row.cellLooks[c].shading);
                cell.setFormat(shaded);
            }
        }
    }
    mergeCells(table, *textTable, int(columns));
    m_cursor.setPosition(textTable->lastPosition() + 1);
    m_needBlock = false;
}

} // namespace rtf
