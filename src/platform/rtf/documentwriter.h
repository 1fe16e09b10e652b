#pragma once

// Puts collected paragraphs and tables into the document through one cursor, and keeps the
// lists that consecutive paragraphs share.

#include "rtfcontent.h"

#include <QTextCursor>
#include <QTextTableCellFormat>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>

class QTextList;
class QTextTable;

namespace rtf {

class DocumentWriter
{
public:
    // keepFirstBlockFormat: when inserting into a document, the block at the cursor keeps
    // its own paragraph format.
    DocumentWriter(QTextCursor& cursor, bool keepFirstBlockFormat);

    void writeParagraph(const Paragraph& paragraph);
    void writeTable(const Table& table);
    // startsRun, endsRun: the rows begin and end a run of one shape, whose first and last
    // rows take the row's borders for the table's top and bottom. Where the run goes on, the
    // row after the last is there to be read.
    void writeRows(std::span<const Row> rows, bool startsRun = true, bool endsRun = true);

private:
    // Past the most one read keeps: nothing more is written.
    bool full() const;
    void startBlock(const QTextBlockFormat& format, const QTextCharFormat& endFormat);
    QTextBlockFormat listItemFormat(const Paragraph& paragraph) const;
    void joinList(const ListRef& list);
    QString numberPrefix(const ListRef& list) const;
    void writeRuns(const Paragraph& paragraph);
    QTextTableCellFormat cellLook(const Row& row, const CellLook* look, bool firstRow, bool lastRow,
                                  bool continuesAbove, const Row* below, size_t c);
    void mergeCells(std::span<const Row> rows, QTextTable& textTable, int columns);

    QTextCursor& m_cursor;
    int m_start;              // where the cursor stood at the start
    bool m_needBlock = false; // the next paragraph needs a block of its own
    bool m_keepBlockFormat;   // the first block keeps the format it has
    std::int64_t m_pictureBudget;
    struct OpenList
    {
        QTextList* list = nullptr;
        int items = 0;
    };
    std::map<std::pair<int, int>, OpenList> m_lists;
    struct CellLookKey
    {
        RowLook row;
        CellLook cell;
        bool hasCell = false;
        std::uint8_t edges = 0; // first and last row, first and last column, goes on above
        bool operator==(const CellLookKey&) const = default;
    };
    std::optional<std::pair<CellLookKey, QTextTableCellFormat>> m_cellLook;
    struct MergedLook
    {
        QTextTableCellFormat look;
        QTextCharFormat end;
        QTextCharFormat merged;
    } m_mergedLook;
    // The look of the cell whose first block comes next.
    const QTextTableCellFormat* m_cellLookPending = nullptr;
};

} // namespace rtf
