/*
 * Skips the repaint for a slider change when the slider's rectangle and both end flags match those
 * saved by the last paint. An orientation change, or one before the first paint, goes through to
 * Qt.
 */
#include "quietscrollbar.h"

#include <QStyle>
#include <QStyleOptionSlider>

QuietScrollBar::Look QuietScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect slider =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    // The arrows are drawn disabled at either end.
    return {slider, sliderPosition() == minimum(), sliderPosition() == maximum()};
}

void QuietScrollBar::sliderChange(SliderChange change)
{
    if (change != SliderOrientationChange && m_drawn && look() == *m_drawn)
        return;
    QScrollBar::sliderChange(change);
}

void QuietScrollBar::paintEvent(QPaintEvent* e)
{
    m_drawn = look();
    QScrollBar::paintEvent(e);
}
