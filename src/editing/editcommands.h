#pragma once

#include <QObject>

class ActionRegistry;
class QComboBox;
class QKeySequence;
class RichTextControl;
class UndoSnapshot;

// The Edit menu's commands and the rules that keep its entries and the toolbar's edit
// buttons in step with the document.
class EditCommands : public QObject
{
    Q_OBJECT
public:
    EditCommands(RichTextControl& RT, ActionRegistry& actions, UndoSnapshot& undo,
                 QComboBox& sizeBox);

    void cut_Click();
    void copy_Click();
    void paste_Click();
    void Delete_Click();
    void selectall_Click();
    void datetime_Click();
    void goto_Click();

    void edit_Click();
    void RT_Change();
    void RT_KeyDown(int& KeyCode, int Shift);

    // Cut, Copy and Delete are there exactly while text is selected.
    void enableSelectionEntries();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addShortcut(const char* action, const QKeySequence& key);

    RichTextControl& RT;
    ActionRegistry& m_actions;
    UndoSnapshot& m_undo;
    QComboBox& m_sizeBox;
    // Set as a key reaches the document: whether the control will change it with that key.
    bool m_keyChanges = false;
};
