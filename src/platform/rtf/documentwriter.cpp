// The document writer's paragraphs: their blocks and their runs of characters.

#include "documentwriter.h"

#include "picture.h"
#include "rtflimits.h"

#include <utility>

namespace rtf {

DocumentWriter::DocumentWriter(QTextCursor& cursor, bool keepFirstBlockFormat)
    : m_cursor(cursor), m_start(cursor.position()), m_keepBlockFormat(keepFirstBlockFormat),
      m_pictureBudget(limits::MaxPictureBytesPerRead)
{
}

bool DocumentWriter::full() const
{
    return m_cursor.position() - m_start > limits::MaxDocumentCharacters;
}

void DocumentWriter::startBlock(const QTextBlockFormat& format, const QTextCharFormat& endFormat)
{
    if (m_needBlock) {
        m_cursor.insertBlock(format, endFormat);
    } else {
        if (!m_keepBlockFormat)
            m_cursor.setBlockFormat(format);
        if (m_cellLookPending) {
            // A cell's first block holds the cell's format: one change sets both. Cells in a
            // row mostly start alike, so the last merge is kept, its hash made once.
            const QTextTableCellFormat& look = *std::exchange(m_cellLookPending, nullptr);
            if (!(m_mergedLook.look == look && m_mergedLook.end == endFormat)) {
                m_mergedLook = {look, endFormat, endFormat};
                // Qt reads the mark's background as the cell's shading.
                m_mergedLook.merged.clearBackground();
                m_mergedLook.merged.merge(look);
            }
            m_cursor.setBlockCharFormat(m_mergedLook.merged);
        } else if (!m_keepBlockFormat) {
            // Kept too when inserting: in a table cell's first paragraph it is the cell's look.
            m_cursor.setBlockCharFormat(endFormat);
        }
    }
    m_needBlock = true;
    m_keepBlockFormat = false;
}

void DocumentWriter::writeRuns(const Paragraph& paragraph)
{
    const auto& runs = paragraph.runs;
    for (size_t i = 0; i < runs.size() && !full(); ++i) {
        const Run& run = runs[i];
        if (run.picture >= 0) {
            const PendingPicture& picture = paragraph.pictures[size_t(run.picture)];
            insertPicture(m_cursor, picture.bytes, picture.kind, picture.widthTwips,
                          picture.heightTwips, m_pictureBudget,
                          picture.object.isEmpty() ? QVariant() : picture.object.toVariant());
            continue;
        }
        const qsizetype end = i + 1 < runs.size() ? runs[i + 1].start : paragraph.text.size();
        if (end <= run.start)
            continue;
        if (run.start == 0 && end == paragraph.text.size()) {
            m_cursor.insertText(paragraph.text, run.format);
        } else {
            // The cursor copies the characters, so a view of the paragraph's text will do.
            m_cursor.insertText(
                QString::fromRawData(paragraph.text.constData() + run.start, end - run.start),
                run.format);
        }
    }
}

void DocumentWriter::writeParagraph(const Paragraph& paragraph)
{
    if (full())
        return;
    if (paragraph.list.group != 0)
        startBlock(listItemFormat(paragraph), paragraph.endFormat);
    else
        startBlock(paragraph.format, paragraph.endFormat);
    joinList(paragraph.list);
    writeRuns(paragraph);
}

} // namespace rtf
