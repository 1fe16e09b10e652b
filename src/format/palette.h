#pragma once

#include "platform/olecolor.h"

#include <QList>
#include <QObject>
#include <optional>

class QAction;
class QMainWindow;
class QPushButton;
class QToolBar;
class QWidget;

// The pop-up colour palette: Toolbar2 with its 13 colour buttons, inside CoolBar1.
class Palette : public QObject
{
public:
    static constexpr int kButtons = 13;

    // host is where the palette pops up, under the colours button.
    Palette(QMainWindow& window, QWidget& host, QPushButton& colorsButton);

    // The colour of a button by its 1-based index; nothing for any other index.
    static std::optional<OleColor> color(int index);

    QToolBar* Toolbar2 = nullptr;
    QAction* Toolbar2Button(int index) const;

    bool isShown() const;
    void show();
    void hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QMainWindow& w;
    QWidget& m_host;
    QPushButton& m_colorsButton;
    QList<QAction*> m_buttons;
};
