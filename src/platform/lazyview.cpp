#include "lazyview.h"

#include "lazydocumentlayout.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>
#include <cmath>

void installLazyLayout(QTextDocument& document, QTextEdit& view)
{
    auto* layout = new LazyDocumentLayout(&document);
    document.setDocumentLayout(layout);
    layout->setPaintDevice(view.viewport());
    QObject::connect(layout, &LazyDocumentLayout::shownTextMoved, &view, [&view](qreal dy) {
        // The layout has already painted at the new place: scrolling the pixels would move
        // them twice.
        QScrollBar* bar = view.verticalScrollBar();
        {
            const QSignalBlocker quiet(bar);
            bar->setValue(bar->value() + int(std::lround(dy)));
        }
        view.viewport()->update();
    });
}
