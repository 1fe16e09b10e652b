#pragma once

class frmword;

// The one-level undo.
class UndoSnapshot
{
public:
    explicit UndoSnapshot(frmword& w);

    void TakeRtfSnapshot();
    void TakeTextSnapshot();
    void Undo_Click();

private:
    frmword& w;
};
