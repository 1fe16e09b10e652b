/*
 * Sends the view's requests to show or repaint the caret through the document's layout, which
 * knows where the pieces are drawn. One helper per view is hung on it as a child, and after that
 * everything runs from signals. Each slot asks again for the caret and the layout, so nothing is
 * held of a document the view may since have exchanged. With another kind of layout, scrolling
 * falls back to the rectangle the view's control gave, and the repaints do nothing.
 */
#include "longparagraphview.h"

#include "lazydocumentlayout.h"

#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>

void LongParagraphView::follow(QTextEdit& view)
{
    if (view.findChild<LongParagraphView*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* self = new LongParagraphView(view);
    // The control's class is private to Qt, so it is known by name only. Its old connection must
    // go first, or the view would scroll to both places; where that fails, the view's own
    // scrolling stays.
    QObject* control = nullptr;
    for (QObject* child : view.children())
        if (child->inherits("QWidgetTextControl"))
            control = child;
    if (control) {
        // The view's inner control asks the view to show the caret where it finds it.
        if (QObject::disconnect(control, SIGNAL(visibilityRequest(QRectF)), &view,
                                SLOT(_q_ensureVisible(QRectF))))
            connect(control, SIGNAL(visibilityRequest(QRectF)), self, SLOT(ensureVisible(QRectF)));
        // It repaints the caret, blinking or moved, where it finds it too.
        connect(control, SIGNAL(updateRequest(QRectF)), self, SLOT(repaintCaret()));
    }
    connect(&view, &QTextEdit::cursorPositionChanged, self, &LongParagraphView::caretMoved);
    connect(&view, &QTextEdit::selectionChanged, self, &LongParagraphView::caretMoved);
}

LongParagraphView::LongParagraphView(QTextEdit& view) : QObject(&view), m_view(view) {}

LazyDocumentLayout* LongParagraphView::layout() const
{
    return qobject_cast<LazyDocumentLayout*>(m_view.document()->documentLayout());
}

void LongParagraphView::ensureVisible(const QRectF& rect)
{
    QRectF shown = rect;
    const int position = m_view.textCursor().position();
    if (LazyDocumentLayout* l = layout(); l && l->inLongParagraph(position))
        shown = l->caretRect(position).adjusted(-5, 0, 5, 0);
    // The scrolling itself stays with the view's private slot, called by name and finished on
    // return.
    QMetaObject::invokeMethod(&m_view, "_q_ensureVisible", Qt::DirectConnection,
                              Q_ARG(QRectF, shown));
}

// Needs a layout, which the caller has checked. The strip is as wide as the viewport, since a
// selection over several lines reaches the edges. Carets at 100 to 120 and 140 to 160, scrolled by
// 90, give top 9 and height 63.
QRect LongParagraphView::linesOf(int from, int to) const
{
    LazyDocumentLayout* l = layout();
    const QRectF a = l->caretRect(from);
    const QRectF b = l->caretRect(to);
    const int dy = m_view.verticalScrollBar()->value();
    const double top = std::min(a.top(), b.top());
    const double bottom = std::max(a.bottom(), b.bottom());
    return QRect(0, int(top) - dy - 1, m_view.viewport()->width(), int(bottom - top) + 3);
}

void LongParagraphView::repaintCaret()
{
    LazyDocumentLayout* l = layout();
    const int position = m_view.textCursor().position();
    if (!l || !l->inLongParagraph(position))
        return;
    const QRectF r = l->caretRect(position);
    const QPoint scroll(m_view.horizontalScrollBar()->value(), m_view.verticalScrollBar()->value());
    m_view.viewport()->update(r.toAlignedRect().adjusted(-2, -1, 2, 1).translated(-scroll));
}

void LongParagraphView::caretMoved()
{
    const QTextCursor cursor = m_view.textCursor();
    // The old range must be taken before the members are overwritten: its lines need painting too,
    // to clear a selection that shrank or went.
    const int oldFrom = std::min(m_position, m_anchor);
    const int oldTo = std::max(m_position, m_anchor);
    m_position = cursor.position();
    m_anchor = cursor.anchor();
    LazyDocumentLayout* l = layout();
    if (!l)
        return;
    // After a deletion the old positions may lie past the document's end, so they are checked
    // against its length before the layout is asked.
    const int length = m_view.document()->characterCount();
    const auto inLong = [l, length](int p) { return p < length && l->inLongParagraph(p); };
    const int from = std::min(m_position, m_anchor);
    const int to = std::max(m_position, m_anchor);
    // Only where Qt's own repaint misses: what it finds in the pieces' empty layout.
    if (oldTo < length && (inLong(oldFrom) || inLong(oldTo)))
        m_view.viewport()->update(linesOf(oldFrom, oldTo));
    if (inLong(from) || inLong(to))
        m_view.viewport()->update(linesOf(from, to));
}
