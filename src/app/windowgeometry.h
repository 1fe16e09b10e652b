#pragma once

#include <QRect>

class QWidget;
class SettingsStore;
struct SharedState;

// The main window's place and size in the settings store, in twips.
class WindowGeometry
{
public:
    WindowGeometry(QWidget& window, SettingsStore& settings, const SharedState& state);

    static constexpr double kDefaultLeft = 0;
    static constexpr double kDefaultTop = 0;
    static constexpr double kDefaultWidth = 12000;
    static constexpr double kDefaultHeight = 9000;
    static constexpr double kMinWidth = 9000;
    static constexpr double kMinHeight = 8700;

    void restore();
    // The "Main" keys, at the close request and at the unload.
    void store();
    void Form_Resize();
    // The platform knows the window frame only once the window is shown; the restored outer
    // size is then corrected by it, once.
    void adjustForFrame();

    // The window's outer left, top, width and height in twips.
    double left() const;
    double top() const;
    double width() const;
    double height() const;

private:
    double read(const char* key, double fallback) const;
    void write(const char* prefix);
    QRect outer() const;

    QWidget& w;
    SettingsStore& m_settings;
    const SharedState& m_state;
    QSize m_pendingOuter;
    bool m_adjusting = false;
};
