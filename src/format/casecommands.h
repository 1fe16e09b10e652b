#pragma once

#include <QString>

class RichTextControl;
class UndoSnapshot;

enum class LetterCase { Upper, Lower };

// Every letter in its upper- or lower-case form, one for one, so the text keeps its length.
QString toLetterCase(const QString& text, LetterCase letterCase);

// Upper Case and Lower Case over the selection, from the menu and from the format bar.
class CaseCommands
{
public:
    CaseCommands(RichTextControl& RT, UndoSnapshot& undo);

    void Uppercase_Click();
    void LowerCase_Click();

private:
    void changeCase(LetterCase letterCase);

    RichTextControl& RT;
    UndoSnapshot& m_undo;
};
