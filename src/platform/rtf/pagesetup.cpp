/*
 * Stores the page setup as properties of the root frame's format and reads it back. Both
 * directions walk the same member table, so a length keeps one property number.
 */
#include "pagesetup.h"

#include "textformats.h"

#include <QTextDocument>
#include <QTextFrame>

namespace rtf {

namespace {

// A member's place here is its property's offset from PageSetupFirst, with the landscape flag
// right after the last; the paper width must stay first.
constexpr int PageSetup::*kLengths[] = {&PageSetup::paperWidth, &PageSetup::paperHeight,
                                        &PageSetup::marginLeft, &PageSetup::marginRight,
                                        &PageSetup::marginTop,  &PageSetup::marginBottom,
                                        &PageSetup::gutter};
constexpr int kLandscape = PageSetupFirst + int(std::size(kLengths));

} // namespace

std::optional<PageSetup> pageSetup(const QTextDocument& document)
{
    // The first property stands for the whole set, since setPageSetup sets or clears them all
    // together.
    const QTextFrameFormat f = document.rootFrame()->frameFormat();
    if (!f.hasProperty(PageSetupFirst))
        return std::nullopt;
    PageSetup s;
    for (int i = 0; i < int(std::size(kLengths)); ++i)
        s.*kLengths[i] = f.intProperty(PageSetupFirst + i);
    s.landscape = f.boolProperty(kLandscape);
    return s;
}

void setPageSetup(QTextDocument& document, const std::optional<PageSetup>& setup)
{
    // This is a copy, so the document changes only at setFrameFormat below.
    QTextFrameFormat f = document.rootFrame()->frameFormat();
    for (int i = 0; i < int(std::size(kLengths)); ++i) {
        if (setup)
            f.setProperty(PageSetupFirst + i, (*setup).*kLengths[i]);
        else
            f.clearProperty(PageSetupFirst + i);
    }
    if (setup)
        f.setProperty(kLandscape, setup->landscape);
    else
        f.clearProperty(kLandscape);
    document.rootFrame()->setFrameFormat(f);
}

} // namespace rtf
