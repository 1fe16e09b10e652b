#include "tablecopy.h"

#include "paging/blockdecorations.h"
#include "paging/rowheights.h"
#include "pictureobjecthandler.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

namespace {

// Below this, where a table starts no longer changes how Qt lays out its first row.
constexpr double kFarFromTheTop = 200;

} // namespace

TableCopy::TableCopy(QTextDocument& source, QTextTable* table, QPaintDevice* device, double top)
    : m_copy(std::make_unique<QTextDocument>()), m_sourceFirst(table->firstPosition()),
      m_sourceLast(table->lastPosition())
{
    m_copy->setUndoRedoEnabled(false);
    m_copy->setDefaultFont(source.defaultFont());
    m_copy->setDefaultTextOption(source.defaultTextOption());
    m_copy->setIndentWidth(source.indentWidth());
    m_copy->setUseDesignMetrics(source.useDesignMetrics());
    m_copy->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    m_copy->documentLayout()->setPaintDevice(device);
    m_copy->documentLayout()->registerHandler(QTextFormat::ImageObject,
                                              new PictureObjectHandler(m_copy.get()));

    QTextCursor from(&source);
    from.setPosition(m_sourceFirst - 1);
    from.setPosition(m_sourceLast + 1, QTextCursor::KeepAnchor);
    QTextCursor into(m_copy.get());
    into.insertFragment(QTextDocumentFragment(from));

    const QList<QTextFrame*> frames = m_copy->rootFrame()->childFrames();
    auto* copied = frames.size() == 1 ? qobject_cast<QTextTable*>(frames.first()) : nullptr;
    if (!copied || copied->lastPosition() - copied->firstPosition() != m_sourceLast - m_sourceFirst)
        return;
    m_copyFirst = copied->firstPosition();
    hideQtListMarkers(*m_copy);

    for (QTextBlock b = m_copy->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QUrl name(f.toImageFormat().name());
            m_copy->addResource(QTextDocument::ImageResource, name,
                                source.resource(QTextDocument::ImageResource, name));
        }

    // The empty paragraph before the table takes only its top margin: it moves the table
    // down to where it starts in the source.
    const QTextFrameFormat root = source.rootFrame()->frameFormat();
    const double rootTop = root.topMargin() + root.border() + root.padding();
    QTextBlockFormat before;
    before.setTopMargin(std::clamp(top - rootTop, 0.0, kFarFromTheTop));
    QTextCursor(m_copy.get()).setBlockFormat(before);

    m_copy->setPageSize(QSizeF(source.pageSize().width(), -1));
    applyRowHeights(*m_copy);
    QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    m_height = layout->frameBoundingRect(copied).height();
    // Qt hides the empty paragraph after a table at the table's bottom right: that gives
    // where the table itself starts.
    const QTextLayout* after = m_copy->lastBlock().layout();
    m_top = after->position().y() + after->boundingRect().height() - m_height;
    m_afterX = after->position().x();
    m_decorations = std::make_unique<BlockDecorations>(*m_copy);
    m_valid = true;
}

TableCopy::~TableCopy() = default;

void TableCopy::placeSourceBlocks(const QTextDocument& source) const
{
    const QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    const int copyLast = toCopy(m_sourceLast);
    for (QTextBlock c = m_copy->findBlock(m_copyFirst); c.isValid() && c.position() <= copyLast;
         c = c.next()) {
        const QTextLayout* from = c.layout();
        QTextLayout* to = source.findBlock(fromCopy(c.position())).layout();
        to->setTextOption(from->textOption());
        to->beginLayout();
        for (int i = 0; i < from->lineCount(); ++i) {
            const QTextLine a = from->lineAt(i);
            QTextLine b = to->createLine();
            if (!b.isValid())
                break;
            b.setLeadingIncluded(true);
            b.setLineWidth(a.width());
            b.setPosition(a.position());
        }
        to->endLayout();
        const QRectF r = layout->blockBoundingRect(c);
        to->setPosition(QPointF(r.left(), r.top() - m_top));
    }
}

void TableCopy::draw(QPainter* painter, const QAbstractTextDocumentLayout::PaintContext& context,
                     double tableTop, int cursorWidth) const
{
    const double dy = tableTop - m_top;
    const int copyLast = toCopy(m_sourceLast);
    QAbstractTextDocumentLayout::PaintContext c;
    c.palette = context.palette;
    if (context.clip.isValid())
        c.clip = context.clip.translated(0, -dy);
    if (context.cursorPosition >= m_sourceFirst && context.cursorPosition <= m_sourceLast)
        c.cursorPosition = toCopy(context.cursorPosition);
    // A selection running past the table ends on the paragraphs around it in the copy.
    const auto clamp = [&](int position) {
        return std::clamp(toCopy(position), m_copyFirst - 1, copyLast + 1);
    };
    for (const QAbstractTextDocumentLayout::Selection& s : context.selections) {
        QTextCursor cc(m_copy.get());
        cc.setPosition(clamp(s.cursor.anchor()));
        cc.setPosition(clamp(s.cursor.position()), QTextCursor::KeepAnchor);
        if (cc.hasSelection())
            c.selections.append({cc, s.format});
    }
    QAbstractTextDocumentLayout* layout = m_copy->documentLayout();
    layout->setProperty("cursorWidth", cursorWidth);
    painter->save();
    painter->translate(0, dy);
    layout->draw(painter, c);
    if (m_decorations)
        m_decorations->paint(*painter, c.clip.isValid() ? c.clip : QRectF(0, 0, 1e9, 1e9),
                             c.palette.color(QPalette::Text));
    painter->restore();
}

int TableCopy::hitTest(QPointF point, double tableTop, Qt::HitTestAccuracy accuracy) const
{
    const int at =
        m_copy->documentLayout()->hitTest(point - QPointF(0, tableTop - m_top), accuracy);
    if (at < 0)
        return -1;
    return fromCopy(std::clamp(at, m_copyFirst, toCopy(m_sourceLast)));
}
