#pragma once

#include <QObject>
#include <memory>

class frmword;
class InsertCommands;
class QKeySequence;

// The Edit menu's commands and the rules that keep its entries and the toolbar's edit
// buttons in step with the document; the inserting commands hang off it.
class EditCommands : public QObject
{
    Q_OBJECT
public:
    explicit EditCommands(frmword& w);
    ~EditCommands() override;

    void cut_Click();
    void copy_Click();
    void paste_Click();
    void Delete_Click();
    void selectall_Click();
    void datetime_Click();
    void goto_Click();

    void edit_Click();
    void RT_Change();
    void Toolbar1_MouseMove();
    void RT_KeyDown(int& KeyCode, int Shift);

    InsertCommands& inserting() { return *m_insert; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enableSelectionEntries();
    void addShortcut(const char* action, const QKeySequence& key);
    void watchToolbar();

    frmword& w;
    std::unique_ptr<InsertCommands> m_insert;
    // Set as a key reaches the document: whether the control will change it with that key.
    bool m_keyChanges = false;
};
