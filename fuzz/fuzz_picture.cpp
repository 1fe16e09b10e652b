// libFuzzer target: any bytes as a picture from the clipboard or a file, inserted into a
// document, written as RTF and read back.

#include "platform/rtf/picture.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto kind = rtf::sniffPicture(bytes);
    if (!kind)
        return 0;
    QTextDocument document;
    QTextCursor cursor(&document);
    if (!rtf::insertPicture(cursor, bytes, *kind))
        return 0;
    const QByteArray written = rtf::writeRtf(document);
    QTextDocument again;
    rtf::readRtf(again, written);
    // A picture we inserted must survive our own writer and reader.
    if (again.toPlainText() != document.toPlainText())
        abort();
    return 0;
}
