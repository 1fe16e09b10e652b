#pragma once

class frmword;

// Print, Page Setup, Help Topics and About.
class PrintHelpCommands
{
public:
    explicit PrintHelpCommands(frmword& w);

private:
    frmword& w;
};
