#pragma once

#include <QString>

// The characters of a selection as they go on the clipboard: pictures are not characters.
QString clipboardText(QString selection);

// Clipboard text as it goes into the document: one kind of line break, and no stray object
// markers, which would become pictures without a picture.
QString pastedText(QString clipboard);
