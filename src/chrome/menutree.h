#pragma once

class frmword;

// Every menu and entry of the main window, with captions, shortcuts and check marks.
void buildMenuTree(frmword& w);
