#include "palette.h"

#include "platform/twips.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>

namespace {

constexpr OleColor kColors[Palette::kButtons] = {
    rgb(0, 0, 0),       // black
    rgb(0, 0, 255),     // blue
    rgb(128, 64, 0),    // brown
    rgb(0, 128, 0),     // dark green
    rgb(184, 3, 7),     // dark red
    rgb(0, 255, 0),     // green
    rgb(83, 83, 255),   // light blue
    rgb(255, 128, 0),   // orange
    rgb(255, 0, 255),   // magenta
    rgb(255, 0, 0),     // red
    rgb(128, 0, 255),   // violet
    rgb(255, 255, 255), // white
    rgb(255, 255, 0),   // yellow
};

// What a screen reader calls each block, in the same order.
constexpr const char* kColorNames[Palette::kButtons] = {
    "Black",  "Blue",    "Brown", "Dark Green", "Dark Red", "Green", "Light Blue",
    "Orange", "Magenta", "Red",   "Violet",     "White",    "Yellow"};

constexpr QSize kBlock(63, 15);

QIcon colourBlock(OleColor color)
{
    QPixmap block(kBlock);
    block.fill(toQColor(color));
    return QIcon(block);
}

int twips(const QWidget& w, double value)
{
    return twipsToPixels(value, w.logicalDpiX());
}

} // namespace

Palette::Palette(QMainWindow& window, QWidget& host, QPushButton& colorsButton)
    : w(window), m_host(host), m_colorsButton(colorsButton)
{
    Toolbar2 = new QToolBar(&m_host);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Toolbar2->setOrientation(Qt::Vertical);
    Toolbar2->setMovable(false);
    Toolbar2->setFloatable(false);
    Toolbar2->setIconSize(kBlock);
    Toolbar2->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int i = 1; i <= kButtons; ++i) {
        auto* a = new QAction(colourBlock(*color(i)), QString(), Toolbar2);
        a->setObjectName(QStringLiteral("Toolbar2_%1").arg(i));
        Toolbar2->addAction(a);
        Toolbar2->widgetForAction(a)->setAccessibleName(QString::fromLatin1(kColorNames[i - 1]));
        m_buttons << a;
    }
    Toolbar2->setGeometry(twips(w, 30), twips(w, 30), twips(w, 1095), twips(w, 4155));
    // Thirteen blocks with the style's padding may need more room than designed; a palette
    // that hid colours behind an overflow arrow would be no palette.
    const QSize needed = Toolbar2->sizeHint().expandedTo(Toolbar2->size());
    Toolbar2->resize(needed);
    m_host.resize(m_host.size().expandedTo(needed + QSize(2 * twips(w, 30), 2 * twips(w, 30))));
    if (QWidget* document = w.centralWidget())
        document->installEventFilter(this);
}

std::optional<OleColor> Palette::color(int index)
{
    if (index < 1 || index > kButtons)
        return std::nullopt;
    return kColors[index - 1];
}

QAction* Palette::Toolbar2Button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

// Asked of the palette itself, so the answer holds while the window is not on screen.
bool Palette::isShown() const
{
    return !m_host.isHidden();
}

void Palette::show()
{
    place();
    m_host.show();
    // It pops up over the document.
    m_host.raise();
}

void Palette::place()
{
    // Below the bars, under the "Colors" button: placed by the design's twips it would
    // cover the button, as those do not count the menu bar.
    QWidget* bar = &m_host;
    const int top = w.centralWidget()->geometry().top();
    int left = twips(w, 3480);
    if (m_colorsButton.isVisibleTo(&w))
        left = m_colorsButton.mapTo(&w, QPoint(0, 0)).x();
    left = std::max(0, std::min(left, w.width() - bar->width()));
    bar->move(left, top);
}

bool Palette::eventFilter(QObject* watched, QEvent* event)
{
    // Bars shown, hidden or wrapped move the document; an open palette left where it was
    // would cover the "Colors" button, and a click meant to close it would pick black.
    if (isShown() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return QObject::eventFilter(watched, event);
}

void Palette::hide()
{
    m_host.hide();
}
