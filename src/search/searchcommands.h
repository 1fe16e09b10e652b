#pragma once

#include "searchstate.h"

#include <QString>
#include <memory>

class ActionRegistry;
class ModalSeam;
class QWidget;
class RichTextControl;
class TolvanpadFind;
class UndoSnapshot;
struct SharedState;

// The Search menu and its dialog. The dialog's values live here for the whole run; the
// dialog itself is made at its first showing and afterwards only hidden.
class SearchCommands
{
public:
    // The dialog belongs to window, which comes forward again as the dialog closes.
    SearchCommands(RichTextControl& RT, ModalSeam& seam, SharedState& state, UndoSnapshot& undo,
                   ActionRegistry& actions, QWidget& window);
    ~SearchCommands();

    void Find_Click();
    void Replace_Click();
    void Findnext_Click();

    // The dialog's buttons.
    void cmdFindNext_Click();
    void ReplaceOnce();
    void cmdReplaceAll_Click();

    // Null until the dialog's first use.
    TolvanpadFind* dialog() const { return m_dialog.get(); }
    const SearchState& values() const { return m_values; }

private:
    TolvanpadFind& findDialog();
    void showNotFound();
    // A box of the dialog's or of F3; the keyboard comes back to where it was after it.
    void tell(const QString& text, const QString& title);

    RichTextControl& RT;
    ModalSeam& seam;
    SharedState& state;
    UndoSnapshot& m_undo;
    ActionRegistry& m_actions;
    QWidget& m_window;
    SearchState m_values;
    std::unique_ptr<TolvanpadFind> m_dialog;
};
