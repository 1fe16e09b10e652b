#include "lazydocumentlayout.h"
#include "longparagraph.h"
#include "paging/paragraphsbesidetables.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

double LazyDocumentLayout::estimate(const QTextBlock& block) const
{
    if (itemOf(block) != block.blockNumber())
        return 0;
    if (QTextTable* t = tableAt(block.blockNumber()))
        return m_averageLine * 1.4 * t->rows();
    const double width = std::max(1.0, m_width > 0 ? m_width : 600.0);
    const double lines = std::max(1.0, std::ceil(block.length() * m_averageChar / width));
    return lines * m_averageLine + spacingBefore(block);
}

double LazyDocumentLayout::deviceScale() const
{
    return paintDevice() ? paintDevice()->logicalDpiY() / kQtDpi : 1.0;
}

double LazyDocumentLayout::spacingBefore(const QTextBlock& block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid() || !block.isValid())
        return 0;
    if (topLevelTableOf(document(), block.position()) || itemOf(block) != block.blockNumber())
        return 0;
    double margin = 0;
    if (topLevelTableOf(document(), previous.position())) {
        // Right after a table Qt's layout counts no margin; the file's paragraph there keeps
        // its space before, as other word processors and the printed pages give it.
        if (isQtsOwnBlock(block))
            return 0;
        margin = block.blockFormat().topMargin();
    } else {
        margin = std::max(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    }
    if (margin > 0)
        margin *= deviceScale();
    return qtFixed(margin);
}

double LazyDocumentLayout::spacingBeforeTable(const QTextBlock& block) const
{
    const QTextBlock next = block.next();
    if (!next.isValid() || !tableAt(next.blockNumber()))
        return 0;
    const double margin = block.blockFormat().bottomMargin();
    return margin > 0 ? qtFixed(margin * deviceScale()) : 0;
}

int LazyDocumentLayout::itemOf(const QTextBlock& block) const
{
    if (QTextTable* t = topLevelTableOf(document(), block.position()))
        return document()->findBlock(t->firstPosition()).blockNumber();
    return block.blockNumber();
}

QTextTable* LazyDocumentLayout::tableAt(int item) const
{
    const QTextBlock b = document()->findBlockByNumber(item);
    QTextTable* t = topLevelTableOf(document(), b.position());
    return t && document()->findBlock(t->firstPosition()) == b ? t : nullptr;
}

void LazyDocumentLayout::rebuild()
{
    const QFontMetricsF fm(document()->defaultFont());
    m_averageLine = std::ceil(fm.ascent() + fm.descent() + fm.leading());
    m_averageChar = fm.averageCharWidth();
    // Estimated at the first width asked for: a view gives its own right after, and
    // estimating a million paragraphs twice held its hand-over up.
    m_width = -1;
    m_index.assign(std::vector<double>(std::size_t(document()->blockCount()), 0.0), kEstimated);
}

void LazyDocumentLayout::estimateAll() const
{
    m_tables.clear();
    m_long.clear();
    const int n = document()->blockCount();
    std::vector<double> heights(std::size_t(n), 0.0);
    if (document()->rootFrame()->childFrames().isEmpty()) {
        // No tables: each paragraph is an item of its own, and looking that up for each of a
        // million paragraphs held the window up for seconds.
        const double width = std::max(1.0, m_width > 0 ? m_width : 600.0);
        const double scale = deviceScale();
        double previousBottom = -1;
        // Paragraphs mostly share their format: its margins are read once for a run of them.
        int formatIndex = -1;
        double topMargin = 0, bottomMargin = 0;
        std::size_t i = 0;
        for (QTextBlock b = document()->begin(); b.isValid() && i < heights.size();
             b = b.next(), ++i) {
            if (b.blockFormatIndex() != formatIndex) {
                formatIndex = b.blockFormatIndex();
                const QTextBlockFormat format = b.blockFormat();
                topMargin = format.topMargin();
                bottomMargin = format.bottomMargin();
            }
            double margin = 0;
            if (previousBottom >= 0) {
                margin = std::max(topMargin, previousBottom);
                if (margin > 0 && paintDevice())
                    margin *= scale;
            }
            const double lines = std::max(1.0, std::ceil(b.length() * m_averageChar / width));
            heights[i] = lines * m_averageLine + margin;
            previousBottom = bottomMargin;
        }
    } else {
        // Estimates look up their neighbours' items: the index holds every paragraph first.
        m_index.assign(std::vector<double>(std::size_t(n), 0.0), kEstimated);
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            heights[std::size_t(b.blockNumber())] = estimate(b);
    }
    m_index.assign(std::move(heights), kEstimated);
}
