#pragma once

// Paragraphs and tables as the builder collects them before they go into the document.
// Tables are kept until they end, because RTF gives a row's shape only as the row goes.

#include "borders.h"
#include "keptrtf.h"
#include "rowlooks.h"
#include "rtfstate.h"
#include "textformats.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rtf {

struct PendingPicture
{
    QByteArray bytes;
    PictureKind kind = PictureKind::Png;
    int widthTwips = 0;
    int heightTwips = 0;
    KeptRtf object; // the embedded object whose result it is (PictureObject)
};

struct Run
{
    qsizetype start = 0; // in Paragraph::text
    QTextCharFormat format;
    int picture = -1; // index in Paragraph::pictures; such a run has no text
};

// Which list a paragraph belongs to: one per \ls (or the \pn lists) and level.
struct ListRef
{
    int group = 0;     // 0: not in a list
    int override = -1; // the file's \ls, written back; some writers number them from 0
    int level = 0;
    ListNumbering numbering = ListNumbering::None;
    int start = 1;
    QString prefix; // null: Qt's own; the characters 0 to 8 stand for those levels' numbers
    QString suffix; // for a bullet, its character
};

struct Paragraph
{
    QString text;
    std::vector<Run> runs;
    std::vector<PendingPicture> pictures;
    QTextBlockFormat format;
    QTextCharFormat endFormat;
    ListRef list;

    bool isEmpty() const { return runs.empty(); }
    void clear()
    {
        text.clear();
        runs.clear();
        pictures.clear();
    }
};

struct Table;

// What a row's definition gives each cell beyond its edge.
struct CellLook
{
    enum Merge : std::uint8_t {
        MergesRight = 1, // \clmgf: the first of cells merged across
        Merged = 2,      // \clmrg: merged into the cell before
        MergesDown = 4,  // \clvmgf: the first of cells merged down
        MergedDown = 8,  // \clvmrg: merged into the cell above
    };
    QColor shading; // \clcbpat; invalid for none
    std::uint8_t merge = 0;
    std::uint8_t vertical = 0; // \clvertalt, \clvertalc, \clvertalb: 0 top, 1 centre, 2 bottom
    // \clpad*, twips, by BorderSide; -1 where the row's padding applies.
    std::array<int, 4> padding{-1, -1, -1, -1};
    Borders borders; // \clbrdr*
    KeptRtf kept;    // its words Qt has no place for (\clwWidth, \cltxlrtb...)
    bool operator==(const CellLook&) const = default;
};

struct CellItem
{
    Paragraph paragraph;
    std::unique_ptr<Table> table; // set for a nested table, then paragraph is unused
};

struct Cell
{
    std::vector<CellItem> items;
};

struct Row
{
    std::vector<Cell> cells;
    std::vector<int> cellEdges;      // \cellx, twips from the row's left
    std::vector<CellLook> cellLooks; // of each cell, by its \cellx
    RowLook look;
    KeptRtf kept; // the row's words Qt has no place for (\trhdr, \trkeep...)
};

// A row's definition as far as the file has given it.
struct RowDefinition
{
    std::vector<int> cellEdges;
    std::vector<CellLook> cellLooks;
    RowLook look;
    KeptRtf kept;
};

struct Table
{
    std::vector<Row> rows;
    std::vector<Cell> openCells; // of the row not yet ended
    Cell openCell;
};

} // namespace rtf
