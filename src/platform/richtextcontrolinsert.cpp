/*
 * Puts RTF in at the control's cursor and passes a whole document to setTextRTF as RTF.
 */
#include "richtextcontrol.h"
#include "rtf/rtfreader.h"
#include "rtf/rtfwriter.h"

void RichTextControl::insertRtf(const QByteArray& rtf)
{
    QTextCursor at = textCursor();
    rtf::insertRtf(at, rtf);
    // textCursor() gives a copy, so the cursor has to be set back for the control to follow it.
    setTextCursor(at);
}

void RichTextControl::setTextFrom(const QTextDocument& document)
{
    setTextRTF(rtf::writeRtf(document));
}
