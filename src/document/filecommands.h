#pragma once

class frmword;

// New, Open, Save, Save As, the recent files, Exit and the close request.
class FileCommands
{
public:
    explicit FileCommands(frmword& w);

    void LoadRecentFiles();

private:
    frmword& w;
};
