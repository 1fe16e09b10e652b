// libFuzzer target: any bytes through the plain-text reader into a document, as LoadFile does,
// then the document's text back through the plain-text writer.

#include "platform/rtf/plaintext.h"

#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = rtf::decodePlainText(bytes);
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.insertText(text, QTextCharFormat());
    cursor.endEditBlock();
    // Every line end is one "\n" and no NUL survives, whatever the bytes were.
    if (text.contains(u'\r') || text.contains(QChar(0)))
        abort();
    const QByteArray written = rtf::encodePlainText(document.toPlainText());
    rtf::decodePlainText(written);
    return 0;
}
