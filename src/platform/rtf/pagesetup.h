#pragma once

// The document's own paper and margins, as its file gives them or Page Setup chose them.
// Kept in the root frame's format, so a clone of the document carries it.

#include <optional>

class QTextDocument;

namespace rtf {

struct PageSetup
{
    // Twips. The defaults are what RTF assumes when a file names only some of them.
    int paperWidth = 12240;
    int paperHeight = 15840;
    int marginLeft = 1800;
    int marginRight = 1800;
    int marginTop = 1440;
    int marginBottom = 1440;
    int gutter = 0;
    bool landscape = false;

    bool operator==(const PageSetup&) const = default;
};

// nullopt: the document has no page of its own, and printing uses the printer's paper.
std::optional<PageSetup> pageSetup(const QTextDocument& document);
void setPageSetup(QTextDocument& document, const std::optional<PageSetup>& setup);

} // namespace rtf
