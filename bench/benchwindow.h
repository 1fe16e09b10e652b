#pragma once

#include "app/frmword.h"

// The main window's document control, found by its name as the tests find it.
inline RichTextControl* documentOf(const frmword& w)
{
    return w.findChild<RichTextControl*>(QStringLiteral("RT"));
}
