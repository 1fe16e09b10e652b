#include "windowgeometry.h"

#include "platform/settingsstore.h"
#include "platform/sharedstate.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

const QString kApp = QStringLiteral("Tolvanpad");
const QString kSection = QStringLiteral("Settings");

double dpiX(const QWidget& w)
{
    return w.screen() ? w.screen()->logicalDotsPerInchX() : 96.0;
}
double dpiY(const QWidget& w)
{
    return w.screen() ? w.screen()->logicalDotsPerInchY() : 96.0;
}

// A Wayland client can neither place its window nor learn where the compositor put it.
bool placesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString number(double value)
{
    // Single precision, as the store's values have always been written.
    return QString::number(double(float(value)), 'g', 7);
}

} // namespace

WindowGeometry::WindowGeometry(QWidget& window, SettingsStore& settings, const SharedState& state)
    : w(window), m_settings(settings), m_state(state)
{
}

QRect WindowGeometry::outer() const
{
    // Before the window is shown the platform knows no frame; the inner size stands in.
    return w.isVisible() ? w.frameGeometry() : w.geometry();
}

double WindowGeometry::left() const
{
    return pixelsToTwips(outer().x(), dpiX(w));
}
double WindowGeometry::top() const
{
    return pixelsToTwips(outer().y(), dpiY(w));
}
double WindowGeometry::width() const
{
    return pixelsToTwips(outer().width(), dpiX(w));
}
double WindowGeometry::height() const
{
    return pixelsToTwips(outer().height(), dpiY(w));
}

double WindowGeometry::read(const char* key, double fallback) const
{
    const QString text =
        m_settings.GetSetting(kApp, kSection, QString::fromLatin1(key), number(fallback));
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    // A value that is no number, or none a screen could hold, falls back to the default.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e7f)
        return fallback;
    return value;
}

void WindowGeometry::restore()
{
    const double left = read("MainLeft", kDefaultLeft);
    const double top = read("MainTop", kDefaultTop);
    const double width = std::max(read("MainWidth", kDefaultWidth), 1440.0);
    const double height = std::max(read("MainHeight", kDefaultHeight), 1440.0);
    QRect rect(twipsToPixels(left, dpiX(w)), twipsToPixels(top, dpiY(w)),
               twipsToPixels(width, dpiX(w)), twipsToPixels(height, dpiY(w)));

    // Too small to use, or larger than every screen together: the nearest usable size.
    rect.setSize(rect.size().expandedTo(w.minimumSizeHint()));
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        rect.setSize(rect.size().boundedTo(primary->virtualGeometry().size()));

    // A window stored while minimized, or on a screen since removed, opens on the primary
    // screen instead of where nobody sees it. Under Wayland the compositor places it.
    if (placesItself()) {
        bool visible = false;
        for (const QScreen* s : QGuiApplication::screens())
            visible = visible || s->availableGeometry().intersects(
                                     rect.adjusted(0, 0, 0, -rect.height() + 40));
        if (!visible) {
            if (const QScreen* primary = QGuiApplication::primaryScreen()) {
                const QRect area = primary->availableGeometry();
                rect.setSize(rect.size().boundedTo(area.size()));
                rect.moveTopLeft(area.topLeft());
            }
        }
        w.move(rect.topLeft());
    }
    w.resize(rect.size());
    m_pendingOuter = rect.size();
}

void WindowGeometry::adjustForFrame()
{
    if (m_pendingOuter.isEmpty() || !w.isVisible())
        return;
    const QSize frame = w.frameGeometry().size() - w.size();
    if (frame.isEmpty() && frame.width() <= 0 && frame.height() <= 0)
        return;
    const QSize outer = m_pendingOuter;
    m_pendingOuter = QSize();
    m_adjusting = true;
    w.resize(outer - frame);
    m_adjusting = false;
}

void WindowGeometry::write(const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    // Where the position is unknown, the stored one stays for the next desktop that has one.
    if (placesItself()) {
        m_settings.SaveSetting(kApp, kSection, p + QStringLiteral("Left"), number(left()));
        m_settings.SaveSetting(kApp, kSection, p + QStringLiteral("Top"), number(top()));
    }
    m_settings.SaveSetting(kApp, kSection, p + QStringLiteral("Width"), number(width()));
    m_settings.SaveSetting(kApp, kSection, p + QStringLiteral("Height"), number(height()));
}

void WindowGeometry::store()
{
    write("Main");
}

void WindowGeometry::Form_Resize()
{
    // The document spans the inner width through the window's layout.
    adjustForFrame();
    if (!m_state.Loaded || m_adjusting)
        return;
    if (height() < kMinHeight || width() < kMinWidth)
        write("Min");
}
