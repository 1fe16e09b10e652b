#pragma once

class frmword;

// The clipboard and edit commands, and inserting files and pictures.
class EditCommands
{
public:
    explicit EditCommands(frmword& w);

private:
    frmword& w;
};
