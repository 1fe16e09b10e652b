/*
 * Stores a colour in the frame's Window palette role and reads it back from there; auto-fill makes
 * it visible.
 */
#include "swatch.h"

#include <QFrame>

void paintSwatch(QFrame& swatch, OleColor color)
{
    QPalette p = swatch.palette();
    p.setColor(QPalette::Window, toQColor(color));
    swatch.setPalette(p);
    swatch.setAutoFillBackground(true);
    swatch.setBackgroundRole(QPalette::Window);
}

OleColor swatchColor(const QFrame& swatch)
{
    return fromQColor(swatch.palette().color(QPalette::Window));
}
