#include "lazydocumentlayout.h"
#include "longparagraph.h"

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// More than a screen's paragraphs, so that painting what is shown again finds them all;
// about 30 bytes a character each.
constexpr std::size_t kKeptShaping = 128;

// Qt throws a layout's shaping away after drawing it uncached: drawn here above its first
// line, which draws nothing.
void freeShaping(QTextLayout& layout)
{
    static QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&pixel);
    layout.draw(&p, QPointF(), {}, QRectF(0, layout.position().y() - 1000, 1, 1));
}

} // namespace

void LazyDocumentLayout::keepShaping(const QTextBlock& block) const
{
    const int at = block.position();
    const auto found = std::find(m_shaped.begin(), m_shaped.end(), at);
    if (found != m_shaped.end()) {
        std::rotate(found, found + 1, m_shaped.end());
        return;
    }
    block.layout()->setCacheEnabled(true);
    m_shaped.push_back(at);
    if (m_shaped.size() > kKeptShaping) {
        const int oldest = m_shaped.front();
        m_shaped.erase(m_shaped.begin());
        forgetShaping(oldest);
    }
}

void LazyDocumentLayout::forgetShaping(int position) const
{
    // A start that is no paragraph's any more was one merged into the paragraph before it,
    // whose layout went with it.
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || block.position() != position ||
        std::find(m_shaped.begin(), m_shaped.end(), position) != m_shaped.end())
        return;
    QTextLayout* layout = block.layout();
    layout->setCacheEnabled(false);
    if (layout->lineCount() > 0)
        freeShaping(*layout);
}

// The kept paragraphs' starts, and the carried one's, move with the text before them, as cursors'
// would.
void LazyDocumentLayout::followShaped(int from, int removed, int added)
{
    const auto follow = [&](int& at) {
        if (at > from)
            at = at >= from + removed ? at + added - removed : from;
    };
    for (int& at : m_shaped)
        follow(at);
    follow(m_carriedAt);
}
