#pragma once

class QWidget;

// Gives a screen reader a name for each control of the main window that shows none of its own:
// the document, the toolbar buttons, the size and font name boxes and their editors.
void nameControlsForScreenReaders(QWidget& window);
