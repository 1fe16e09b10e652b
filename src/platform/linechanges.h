#pragma once

#include <QRectF>
#include <vector>

class QTextLayout;

// A paragraph's lines before and after an edit inside it, compared to find what shows
// differently and so what to paint again.
struct LineBox
{
    int start;
    int length;
    QRectF rect; // the line's, moved by the origin given
    bool operator==(const LineBox&) const = default;
};

// Glyphs may reach a little past their line's box.
constexpr double kLineInkMargin = 2;

std::vector<LineBox> lineBoxes(const QTextLayout& layout, QPointF origin);

// The lines from the first to the last that show differently, before and after the edit
// (at, removed and added in the paragraph's positions), united; empty where none does.
QRectF changedLines(const std::vector<LineBox>& before, const std::vector<LineBox>& after, int at,
                    int removed, int added);
