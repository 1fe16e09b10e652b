/*
 * Turns a QTextTable into the RTF words that define its rows and cells. A row starts with the
 * words of rowDefinition, which one cellDefinition per grid column is meant to follow, each closed
 * by a right edge that columnEdges works out for the whole table. Both definition functions share
 * the OutputTables, through which colours become index numbers. The lengths written are in twips.
 */
#include "tablewords.h"

#include "borders.h"
#include "keptrtf.h"
#include "outputtables.h"
#include "rtfoutput.h"
#include "textformats.h"

#include <QTextTable>

namespace rtf {
namespace {

// Width of the text column for tables whose columns have no fixed width: 6.5 inches.
constexpr int kTableWidthTwips = 9360;

} // namespace

RowLook defaultRowLook()
{
    RowLook look;
    look.gap = 108;
    return look;
}

QByteArray rowDefinition(const RowLook& look, OutputTables& tables)
{
    // \trowd resets the row's properties, so it has to come before the words that set them.
    QByteArray p = "\\trowd\\trgaph" + QByteArray::number(look.gap) + "\\trleft" +
                   QByteArray::number(look.left);
    // Zero means the row has no height of its own. A negative height is written too, as RTF tells
    // an exact height from a least one by the sign.
    if (look.height != 0)
        p += "\\trrh" + QByteArray::number(look.height);
    if (look.alignment == 1)
        p += "\\trqc";
    else if (look.alignment == 2)
        p += "\\trqr";
    static constexpr const char* kPadding[] = {"t", "l", "b", "r"};
    for (int side = 0; side < 4; ++side) {
        // A negative padding is one not set, while 0 is a real value and is written. The unit 3
        // marks twips: 108 on the left gives \trpaddl108\trpaddfl3.
        if (look.padding[size_t(side)] >= 0)
            p += QByteArray("\\trpadd") + kPadding[side] +
                 QByteArray::number(look.padding[size_t(side)]) + "\\trpaddf" + kPadding[side] +
                 '3';
    }
    p += bordersRtf("\\trbrdr", look.borders.data(), int(look.borders.size()),
                    [&tables](const QColor& colour) { return tables.colourIndex(colour); });
    return p;
}

QByteArray cellDefinition(const QTextTable* table, int r, int c, int edge, OutputTables& tables)
{
    QByteArray p;
    const QTextTableCell cell = table->cellAt(r, c);
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    // cellAt gives the merged cell that covers a position, so another row or column than the one
    // asked for means a covered position. For a 2 by 2 merge from (0,0), that position gets
    // \clvmgf\clmgf, (0,1) gets \clmrg, and (1,0) and (1,1) get \clvmrg, as the row is compared
    // first.
    if (cell.row() != r) {
        p += "\\clvmrg";
    } else if (cell.column() != c) {
        p += "\\clmrg";
    } else {
        // A merge down across rows of another shape is the file's, kept.
        const int down = format.intProperty(CellMergeDown);
        if (cell.rowSpan() > 1 || down == 1)
            p += "\\clvmgf";
        else if (down == 2)
            p += "\\clvmrg";
        if (cell.columnSpan() > 1)
            p += "\\clmgf";
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        p += "\\clvertalc";
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        p += "\\clvertalb";
    if (format.hasProperty(CellBorders)) {
        Borders borders;
        unpackBorders(format.stringProperty(CellBorders), borders.data(), int(borders.size()));
        p += bordersRtf("\\clbrdr", borders.data(), int(borders.size()),
                        [&tables](const QColor& colour) { return tables.colourIndex(colour); });
    }
    if (format.hasProperty(CellPaddingTwips)) {
        // Word's words: \clpadt is the left padding, \clpadl the top one.
        static constexpr const char* kWords[] = {"l", "t", "b", "r"};
        const auto padding = unpackPadding(format.stringProperty(CellPaddingTwips));
        for (int side = 0; side < 4; ++side) {
            if (padding[size_t(side)] >= 0)
                p += QByteArray("\\clpad") + kWords[side] +
                     QByteArray::number(padding[size_t(side)]) + "\\clpadf" + kWords[side] + '3';
        }
    }
    const QBrush background = format.background();
    if (background.style() != Qt::NoBrush)
        p += "\\clcbpat" + QByteArray::number(tables.colourIndex(background.color()));
    // A cell merged into the one before has words of its own, which Qt keeps nowhere.
    if (cell.column() == c)
        p += tables.kept(KeptRtf::fromFormat(format, CellKeptWords));
    // \cellx ends the cell's definition, so nothing for this cell may be added after it.
    p += "\\cellx" + QByteArray::number(edge);
    return p;
}

QList<int> columnEdges(const QTextTable* table, int left)
{
    const int columns = table->columns();
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    QList<int> widths(columns, 0);
    int fixed = 0, variable = 0;
    for (int c = 0; c < columns; ++c) {
        // For a column past the end of the constraints, value() gives a variable length.
        const QTextLength length = constraints.value(c);
        if (length.type() == QTextLength::FixedLength)
            widths[c] = twips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            widths[c] = qRound(kTableWidthTwips * length.rawValue() / 100);
        // A fixed or percentage width that comes to zero or less counts as variable.
        if (widths[c] > 0)
            fixed += widths[c];
        else
            ++variable;
    }
    // Columns without a width split what the others leave, but get at least 360 twips each. One
    // column of 2880 beside two open ones leaves 6480, so 3240 each.
    const int share = variable ? qMax(360, (kTableWidthTwips - fixed) / variable) : 0;
    QList<int> edges(columns);
    int edge = left;
    for (int c = 0; c < columns; ++c) {
        // The edges are running sums: a left of -108 with widths 2880 and 3240 gives 2772 and
        // 6012.
        edge += widths[c] > 0 ? widths[c] : share;
        edges[c] = edge;
    }
    return edges;
}

} // namespace rtf
