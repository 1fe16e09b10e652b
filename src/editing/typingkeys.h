#pragma once

class QKeyEvent;
class QTextCursor;

// Whether the document control, given this key with the caret and selection of cursor, will
// change the document. Modifiers alone, navigation, function keys and shortcut keys do not.
bool keyChangesDocument(const QKeyEvent& key, const QTextCursor& cursor);
