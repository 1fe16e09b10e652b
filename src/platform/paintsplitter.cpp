#include "paintsplitter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

namespace {

qint64 area(const QRect& r)
{
    return qint64(r.width()) * r.height();
}

// Worth it where the parts leave most of their bounding rectangle out.
bool worthSplitting(const QRegion& region)
{
    if (region.rectCount() < 2)
        return false;
    qint64 parts = 0;
    for (const QRect& r : region)
        parts += area(r);
    return 2 * parts < area(region.boundingRect());
}

} // namespace

void PaintSplitter::install(QWidget& viewport)
{
    if (viewport.findChild<PaintSplitter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The view's own filter on its viewport came first, so this one sees each paint before it.
    viewport.installEventFilter(new PaintSplitter(&viewport));
}

bool PaintSplitter::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Paint || m_splitting)
        return false;
    const QRegion region = static_cast<QPaintEvent*>(e)->region();
    if (!worthSplitting(region))
        return false;
    m_splitting = true;
    for (const QRect& r : region) {
        QPaintEvent part(r);
        QCoreApplication::sendEvent(watched, &part);
    }
    m_splitting = false;
    return true;
}
