/*
 * Turns a document's own paper and margins into a Qt page layout in points or, where it has none,
 * raises the fallback's margins to the least distance in millimetres. Both ways switch to full
 * page mode before setting margins, because Qt checks margins against the mode in force.
 */
#include "pagegeometry.h"

#include "platform/rtf/pagesetup.h"

#include <QLocale>
#include <QRectF>
#include <QSizeF>
#include <algorithm>

namespace {

double twipsToPoints(int twips)
{
    return twips / 20.0;
}

QPageLayout documentPage(const rtf::PageSetup& setup)
{
    const double width = twipsToPoints(std::max(1, setup.paperWidth));
    const double height = twipsToPoints(std::max(1, setup.paperHeight));
    // Page sizes are named upright; the orientation turns them.
    const bool landscape = setup.landscape || width > height;
    // Paper of 15840 by 12240 twips is 792 by 612 points: it is given as 612 by 792, and landscape
    // turns it back into the wide sheet.
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)),
                         QPageSize::Point);
    auto side = [](int twips) { return twipsToPoints(std::max(0, twips)); };
    const QMarginsF margins(side(setup.marginLeft + setup.gutter), side(setup.marginTop),
                            side(setup.marginRight), side(setup.marginBottom));
    QPageLayout layout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(), QPageLayout::Point);
    // Margins wider than the paper leave no room for text; such a file is taken as it says
    // only as far as the paper allows.
    layout.setMode(QPageLayout::FullPageMode);
    const QSizeF paper = layout.fullRect(QPageLayout::Point).size();
    QMarginsF fitted = margins;
    // Each pair is judged alone: on paper 612 points wide, 306 left and 306 right leave nothing,
    // so both become 0 while top and bottom may stay.
    if (fitted.left() + fitted.right() >= paper.width())
        fitted.setLeft(0), fitted.setRight(0);
    if (fitted.top() + fitted.bottom() >= paper.height())
        fitted.setTop(0), fitted.setBottom(0);
    layout.setMargins(fitted);
    return layout;
}

} // namespace

QPageLayout pageLayoutFor(const QTextDocument& document, const QPageLayout& fallback)
{
    if (const auto setup = rtf::pageSetup(document))
        return documentPage(*setup);
    QPageLayout layout = fallback;
    layout.setMode(QPageLayout::FullPageMode);
    const QMarginsF given = fallback.margins(QPageLayout::Millimeter);
    auto side = [](double mm) { return std::max(kPageMarginMillimetres, mm); };
    // setMargins reads its numbers in the layout's units, so the units change first.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(side(given.left()), side(given.top()), side(given.right()),
                                side(given.bottom())));
    return layout;
}

QPageLayout localePaper()
{
    // Only the US system gives Letter; the UK's imperial one gets A4.
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF());
}
