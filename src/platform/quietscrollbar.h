#pragma once

#include <QRect>
#include <QScrollBar>
#include <optional>

// A scroll bar that paints again only when what it shows changes. In a long document each
// change of the text's height changes the range, while the slider stays on the same pixels;
// the style's paint of the bar cost more than the key press that changed it.
class QuietScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Look
    {
        QRect slider;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    // As last painted; none before the first paint.
    std::optional<Look> m_drawn;
};
