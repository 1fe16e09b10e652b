#include "lazyview.h"

#include "lazydocumentlayout.h"
#include "longparagraphview.h"
#include "paintsplitter.h"
#include "quietscrollbar.h"

#include <QScrollBar>
#include <QTextEdit>
#include <cmath>

void installLazyLayout(QTextDocument& document, QTextEdit& view)
{
    auto* layout = new LazyDocumentLayout(&document);
    document.setDocumentLayout(layout);
    layout->setPaintDevice(view.viewport());
    if (!dynamic_cast<QuietScrollBar*>(view.verticalScrollBar()))
        view.setVerticalScrollBar(new QuietScrollBar(Qt::Vertical));
    PaintSplitter::install(*view.viewport());
    LongParagraphView::follow(view);
    QObject::connect(layout, &LazyDocumentLayout::shownTextMoved, &view, [&view](qreal dy) {
        // The layout has already painted at the new place, so the pixels the scroll moves
        // are painted again. The scroll is not made quietly: the view keeps its own copy of
        // the offset, and one left behind moves the pixels of the next scroll by too little.
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(bar->value() + int(std::lround(dy)));
        view.viewport()->update();
    });
    QObject::connect(
        layout, &LazyDocumentLayout::textBelowMoved, &view, [&view](qreal y, qreal dy) {
            QWidget* viewport = view.viewport();
            const int top = std::max(0, int(std::floor(y)) - view.verticalScrollBar()->value());
            const QRect below(0, top, viewport->width(), viewport->height() - top);
            if (!below.isEmpty())
                viewport->scroll(0, int(dy), below);
        });
}
