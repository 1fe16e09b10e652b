#pragma once

#include <QList>

class QAction;
class QComboBox;
class QFrame;
class QPushButton;
class QWidget;

// The format bar's slots by their 1-based place on the bar, separators and placeholders
// included; "Toolbar3_N" is the object name of slot N.
enum class FormatButton : int {
    Boxes = 1, // holds the size and font boxes, the Colors button and the swatch
    Spare = 2,
    AlignRight = 3,
    AlignLeft = 4,
    Center = 5,
    Justify = 6,
    AlignmentEnd = 7, // a separator
    Bullet = 8,
    BulletEnd = 9, // a separator
    Bold = 10,
    Italic = 11,
    Underline = 12,
    StrikeThru = 13,
    StyleEnd = 14, // a separator
    AllCaps = 15,
    SmallLetters = 16,
};

// The format bar's widgets as the window's chrome builds them.
struct FormatBarWidgets
{
    QComboBox* sizeBox = nullptr;   // Combo1
    QComboBox* fontBox = nullptr;   // cmbFonts
    QPushButton* colors = nullptr;  // cmdColors
    QFrame* swatch = nullptr;       // Picture1
    QWidget* paletteHost = nullptr; // CoolBar1, hidden at start
    QList<QAction*> buttons;        // in slot order

    QAction* button(FormatButton slot) const { return buttons.value(int(slot) - 1); }
};
