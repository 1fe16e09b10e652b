#pragma once

class ActionRegistry;
class QMainWindow;

// Every menu and entry of the main window, with captions, shortcuts and check marks.
void buildMenuTree(QMainWindow& w, ActionRegistry& actions);
