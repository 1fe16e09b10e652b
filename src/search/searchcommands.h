#pragma once

class frmword;

// The Search menu and its dialog.
class SearchCommands
{
public:
    explicit SearchCommands(frmword& w);

private:
    frmword& w;
};
