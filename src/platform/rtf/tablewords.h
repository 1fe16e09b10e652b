#pragma once

// The words that define a table's rows and cells.

#include "rowlooks.h"

#include <QByteArray>
#include <QList>

class QTextTable;

namespace rtf {

class OutputTables;

// What a table not read from a file is written with: the gap other word processors use.
RowLook defaultRowLook();
// \trowd and the row's own words.
QByteArray rowDefinition(const RowLook& look, OutputTables& tables);
// The cell's words up to its \cellx, at the right edge given.
QByteArray cellDefinition(const QTextTable* table, int r, int c, int edge, OutputTables& tables);
// The right edge of each column, in twips from the margin.
QList<int> columnEdges(const QTextTable* table, int left);

} // namespace rtf
