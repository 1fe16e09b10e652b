// libFuzzer target: any bytes through the RTF reader, then the document through the writer
// and back through the reader.

#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    rtf::readRtf(document, bytes);
    const QByteArray written = rtf::writeRtf(document);
    QTextDocument again;
    rtf::readRtf(again, written);
    return 0;
}
