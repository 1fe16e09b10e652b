/*
 * Converts a page setup in twips to Qt's page layout in points, and back by way of millimetres. Qt
 * gets the paper upright with the orientation beside it, but gives back the turned size, so a
 * landscape page returns wider than high.
 */
#include "pagelayout.h"

#include <QRectF>
#include <QSizeF>
#include <cmath>

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerMillimetre = 1440 / 25.4;

// Millimetres, as Qt keeps two decimals of them: points would round a standard paper off.
int toTwips(double millimetres)
{
    // Rounds to the nearest: 210 mm is 11905.5 twips and gives 11906.
    return int(std::lround(millimetres * kTwipsPerMillimetre));
}

} // namespace

QPageLayout toPageLayout(const rtf::PageSetup& s)
{
    // Sorted because the orientation alone turns the paper: 16838 by 11906 twips becomes 595.3 by
    // 841.9 points, whichever side came first.
    const double shortSide = std::min(s.paperWidth, s.paperHeight) / kTwipsPerPoint;
    const double longSide = std::max(s.paperWidth, s.paperHeight) / kTwipsPerPoint;
    // A size within a point of a standard paper takes that paper's name.
    const QPageSize paper(QSizeF(shortSide, longSide), QPageSize::Point);
    const QMarginsF margins(s.marginLeft / kTwipsPerPoint, s.marginTop / kTwipsPerPoint,
                            s.marginRight / kTwipsPerPoint, s.marginBottom / kTwipsPerPoint);
    return QPageLayout(paper, s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Point);
}

rtf::PageSetup fromPageLayout(const QPageLayout& layout, const rtf::PageSetup& keep)
{
    // Whatever is not set below passes through from keep.
    rtf::PageSetup s = keep;
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    s.paperWidth = toTwips(paper.width());
    s.paperHeight = toTwips(paper.height());
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    s.marginLeft = toTwips(m.left());
    s.marginRight = toTwips(m.right());
    s.marginTop = toTwips(m.top());
    s.marginBottom = toTwips(m.bottom());
    s.landscape = layout.orientation() == QPageLayout::Landscape;
    return s;
}
