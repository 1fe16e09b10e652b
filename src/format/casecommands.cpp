#include "casecommands.h"

#include "app/frmword.h"
#include "editing/undosnapshot.h"

QString toLetterCase(const QString& text, LetterCase letterCase)
{
    QString out;
    out.reserve(text.size());
    // By code point, so letters outside the basic plane convert as well.
    for (const char32_t c : text.toUcs4()) {
        const char32_t converted =
            letterCase == LetterCase::Upper ? QChar::toUpper(c) : QChar::toLower(c);
        out.append(QString::fromUcs4(&converted, 1));
    }
    return out;
}

CaseCommands::CaseCommands(frmword& window) : w(window) {}

void CaseCommands::Uppercase_Click()
{
    changeCase(LetterCase::Upper);
}

void CaseCommands::LowerCase_Click()
{
    changeCase(LetterCase::Lower);
}

void CaseCommands::changeCase(LetterCase letterCase)
{
    w.undo().TakeTextSnapshot();
    w.RT->setSelText(toLetterCase(w.RT->SelText(), letterCase));
}
