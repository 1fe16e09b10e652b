#pragma once

#include "platform/richtextcontrol.h"

// Selects length characters from start, as a drag over them would.
inline void select(RichTextControl& rt, int start, int length)
{
    rt.setSelStart(start);
    rt.setSelLength(length);
}
