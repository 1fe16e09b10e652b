#pragma once

#include "formatbuttons.h"

#include <QObject>
#include <functional>
#include <optional>

class ActionRegistry;
class CaseCommands;
class QComboBox;
class RichTextControl;
class UndoSnapshot;

// The format bar's buttons and boxes. The bar shows the formatting at the caret: its boxes
// and pressed buttons follow the selection, blank or released where the selection mixes.
class FormatBar
{
public:
    FormatBar(RichTextControl& RT, const FormatBarWidgets& bar, UndoSnapshot& undo,
              CaseCommands& cases, ActionRegistry& actions);

    void Toolbar3_ButtonClick(FormatButton button);
    void Combo1_Click();
    void cmbFonts_Click();
    // Enter in a box applies what was typed there; other keys go on to the box.
    void Combo1_KeyPress(int& KeyAscii);
    void cmbFonts_KeyPress(int& KeyAscii);

    void followSelection();

    // The alignment button that shows a paragraph alignment.
    static FormatButton alignmentButton(int alignment);

private:
    static bool toggled(std::optional<bool> value);
    void showText(QComboBox* box, const QString& text);
    void showPressed(FormatButton button, std::optional<bool> value);

    RichTextControl& RT;
    const FormatBarWidgets& m_bar;
    UndoSnapshot& m_undo;
    CaseCommands& cases;
    ActionRegistry& m_actions;
    bool m_following = false;
};

// Hands Return in a box to its own handler: the box itself would take the typed text as a
// pick from its list, or add it there.
class ReturnKeyFilter : public QObject
{
public:
    ReturnKeyFilter(QObject* parent, std::function<void()> onReturn);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onReturn;
};
