#include "richtextcontrol.h"
#include "rtf/rtfreader.h"

void RichTextControl::insertRtf(const QByteArray& rtf)
{
    QTextCursor at = textCursor();
    rtf::insertRtf(at, rtf);
    setTextCursor(at);
}
