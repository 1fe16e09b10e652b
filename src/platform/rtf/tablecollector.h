#pragma once

// Gathers the paragraphs of tables, nested ones included, until each table ends; body
// paragraphs pass straight through to the document.

#include "documentwriter.h"

#include <memory>
#include <vector>

namespace rtf {

class TableCollector
{
public:
    explicit TableCollector(DocumentWriter& writer) : m_writer(writer) {}

    // depth 0 is the body. Tables deeper than depth end; the paragraph is moved from when it
    // goes into a table.
    void addParagraph(Paragraph& paragraph, int depth);
    void endCell(int depth);
    void endRow(int depth, const RowDefinition& definition);
    void finish() { openTo(0); }

private:
    void openTo(int depth);
    void closeInnermost();

    DocumentWriter& m_writer;
    std::vector<std::unique_ptr<Table>> m_open; // outermost first
};

} // namespace rtf
