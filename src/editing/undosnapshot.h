#pragma once

#include <memory>

class ActionRegistry;
class QTextDocument;
class RichTextControl;

// The one-level undo. The snapshot is a mark in RT's own history: taking one drops the
// history and Undo walks back to where it starts, so neither costs anything that grows with
// the document. Only when the whole document is about to be replaced does the mark become a
// copy of the document.
class UndoSnapshot
{
public:
    UndoSnapshot(RichTextControl& RT, ActionRegistry& actions);
    ~UndoSnapshot();

    // Both kinds keep the document exactly, formatting and pictures included.
    void TakeRtfSnapshot();
    void TakeTextSnapshot();
    void Undo_Click();

private:
    void setMark();
    void walkBackToMark();
    void RT_AboutToReplaceDocument();

    RichTextControl& RT;
    // The snapshot while RT's history cannot reach it: after the whole document has been
    // replaced. A plain document, so no view lays it out.
    std::unique_ptr<QTextDocument> m_detached;
    // At start-up the snapshot is an empty document, made when Undo needs it in the program's
    // own font: a bare QTextDocument's is Qt's, in which typing went on at 9 points.
    bool m_emptyAtStart = true;
    bool m_restoring = false;
};
