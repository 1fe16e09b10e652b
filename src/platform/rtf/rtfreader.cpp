/*
 * Fills a text document from RTF bytes, either replacing its whole content or inserting at a
 * cursor. Both paths run an RtfBuilder over the data through a cursor inside one edit block. What
 * the builder learned, such as the default tab and the document parts, is asked for only after
 * read() has run.
 */
#include "rtfreader.h"

#include "platform/twips.h"
#include "rtfbuilder.h"
#include "textformats.h"

#include <QTextDocument>
#include <QTextFrame>

namespace rtf {

namespace {
constexpr int kDefaultTabTwips = 720;
} // namespace

bool looksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    // Data of nothing but white space leaves an empty slice here, so the answer is false.
    return data.sliced(i).startsWith("{\\rtf");
}

void readRtf(QTextDocument& document, QByteArrayView data)
{
    readRtf(document, data, {});
}

void readRtf(QTextDocument& document, QByteArrayView data, const ReadProgress& progress)
{
    // Undo history off and one edit block: the fastest way Qt builds a document.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    RtfBuilder builder(cursor, data, false);
    builder.setProgress(progress);
    builder.read();
    // The writer looks for this property on the root frame and then leaves \deff out.
    if (!builder.namesDefaultFont()) {
        QTextFrameFormat root = document.rootFrame()->frameFormat();
        root.setProperty(NoDefaultFont, true);
        document.rootFrame()->setFrameFormat(root);
    }
    // Tab stops every half inch where the file names no distance, as RTF has it.
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(
        twipsToDocument(builder.defaultTab() > 0 ? builder.defaultTab() : kDefaultTabTwips));
    document.setDefaultTextOption(option);
    // Only a distance the file gave is recorded, so the 720 fallback is never written back as
    // \deftab.
    if (builder.defaultTab() > 0) {
        QTextFrameFormat root = document.rootFrame()->frameFormat();
        root.setProperty(DefaultTabTwips, builder.defaultTab());
        document.rootFrame()->setFrameFormat(root);
    }
    cursor.endEditBlock();
    setDocumentParts(document, builder.documentParts());
    document.setUndoRedoEnabled(undo);
}

void insertRtf(QTextCursor& cursor, QByteArrayView data)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The builder moves a copy; the caller's cursor is put at the copy's end afterwards, behind
    // the inserted text.
    QTextCursor building(cursor);
    RtfBuilder builder(building, data, true);
    builder.setHostStyles(styleNames(documentParts(*cursor.document()).styleSheet.rtf));
    builder.read();
    cursor.endEditBlock();
    cursor.setPosition(building.position());
}

} // namespace rtf
