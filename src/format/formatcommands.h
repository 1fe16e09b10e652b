#pragma once

class frmword;

// The format bar, the font dialog, colours and the palette, case, offsets and word wrap.
class FormatCommands
{
public:
    explicit FormatCommands(frmword& w);

private:
    frmword& w;
};
