/*
 * Strips picture markers from text in both directions and unifies line breaks when pasting.
 */
#include "clipboardtext.h"

QString clipboardText(QString selection)
{
    selection.remove(QChar::ObjectReplacementCharacter);
    return selection;
}

QString pastedText(QString clipboard)
{
    // Pairs go first; otherwise "a\r\nb" would end up with two breaks.
    clipboard.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard.replace(u'\r', u'\n');
    clipboard.remove(QChar::ObjectReplacementCharacter);
    return clipboard;
}
