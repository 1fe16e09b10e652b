/*
 * Builds nested tables from a flat run of paragraphs, cell ends and row ends, each given with its
 * depth. Each call first opens or closes tables until the stack is that deep, then works on the
 * innermost. A closed table goes into the open cell of the one around it, or to the writer if it
 * was outermost, so finish must come last.
 */
#include "tablecollector.h"

namespace rtf {

void TableCollector::openTo(int depth)
{
    while (m_open.size() > size_t(depth))
        closeInnermost();
    while (m_open.size() < size_t(depth))
        m_open.push_back(std::make_unique<Table>());
}

void TableCollector::closeInnermost()
{
    // Off the stack first, so that back() below is the enclosing table.
    std::unique_ptr<Table> table = std::move(m_open.back());
    m_open.pop_back();
    // A row that was never ended still shows.
    if (!table->openCell.items.empty())
        table->openCells.push_back(std::move(table->openCell));
    if (!table->openCells.empty())
        table->rows.push_back(Row{std::move(table->openCells), {}, {}, {}, {}});
    if (table->rows.empty())
        return;
    if (m_open.empty()) {
        m_writer.writeTable(*table);
        return;
    }
    CellItem item;
    item.table = std::move(table);
    m_open.back()->openCell.items.push_back(std::move(item));
}

void TableCollector::addParagraph(Paragraph& paragraph, int depth)
{
    openTo(depth);
    if (depth == 0) {
        m_writer.writeParagraph(paragraph);
        return;
    }
    CellItem item;
    item.paragraph = std::move(paragraph);
    m_open.back()->openCell.items.push_back(std::move(item));
}

void TableCollector::endCell(int depth)
{
    openTo(depth);
    Table& table = *m_open.back();
    table.openCells.push_back(std::move(table.openCell));
    // A moved-from cell has no state to rely on, so the next starts afresh.
    table.openCell = Cell{};
}

void TableCollector::endRow(int depth, const RowDefinition& definition)
{
    openTo(depth);
    Table& table = *m_open.back();
    // Content after the last cell end still becomes a cell of this row.
    if (!table.openCell.items.empty()) {
        table.openCells.push_back(std::move(table.openCell));
        table.openCell = Cell{};
    }
    if (table.openCells.empty())
        return;
    table.rows.push_back(Row{std::move(table.openCells), definition.cellEdges, definition.cellLooks,
                             definition.look, definition.kept});
    table.openCells.clear();
}

} // namespace rtf
