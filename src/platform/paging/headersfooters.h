#pragma once

// The headers and footers of the printed pages, from the RTF that the document keeps of its
// sections: the view has no pages to show them on, the paper has.

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

class HeadersFooters
{
public:
    // Reads and lays out the parts that document's sections give, at the width of its text on
    // a sheet of paper's size inside margins, all in pixels of the pages' resolution
    // (pageresolution.h).
    HeadersFooters(const QTextDocument& document, QSizeF paper, const QMarginsF& margins,
                   double dotsPerInch);
    ~HeadersFooters();
    HeadersFooters(HeadersFooters&&) noexcept;

    // The margins grown where a header or footer reaches past them, as word processors move
    // the text away from it; Qt's pages have one margin for all.
    QMarginsF room(QMarginsF margins) const;
    // Finds the page each section starts on, once document is laid out in pageCount pages.
    void placeSections(const QTextDocument& document, int pageCount);

    // Paints the page's header and footer in the pages' lengths, the sheet's top left at
    // the painter's origin; their page numbers become the page's.
    void paint(QPainter& painter, int page, const QColor& text) const;

    struct Part;
    struct Section;

private:
    const Section* sectionOf(int page) const;

    std::vector<Section> m_sections; // by their first page
    QSizeF m_paper;
    double m_left = 0;
    double m_dotsPerInch = 0;
    double m_width = 0;
    int m_pageCount = 0;
    bool m_facing = false;
};
