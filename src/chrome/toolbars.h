#pragma once

#include "format/formatbuttons.h"

#include <QList>

class ActionRegistry;
class QAction;
class QMainWindow;
class QToolBar;

// The main toolbar, the format bar with its hosted boxes, and the palette's host.
struct Toolbars
{
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    // Toolbar1's buttons in order, separators included.
    QList<QAction*> toolbar1Buttons;
    FormatBarWidgets format;
};

Toolbars buildToolbars(QMainWindow& w, ActionRegistry& actions);

// What a button of the main toolbar does, for the status bar; empty for a separator.
QString toolbar1Hint(const QAction& button);

// The object name of a format bar slot.
QString formatButtonName(FormatButton slot);
