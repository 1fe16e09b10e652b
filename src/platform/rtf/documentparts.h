#pragma once

// What belongs to the whole document rather than to a place in it, kept in the root frame's
// format, so a clone of the document carries it.

#include "keptrtf.h"
#include "pagesetup.h"

class QTextDocument;

namespace rtf {

struct DocumentParts
{
    std::optional<PageSetup> page;
    KeptRtf styleSheet;   // \stylesheet
    KeptRtf listTables;   // \listtable and \listoverridetable
    KeptRtf info;         // \info
    KeptRtf firstSection; // the first section's words, headers and footers
    KeptRtf trailing;     // what follows the last paragraph
    KeptRtf words;        // the document's own words (\facingp)
    QString defaultFont;  // the file's \deff, as keptFont() gives it
};

DocumentParts documentParts(const QTextDocument& document);
// Replaces all of them, the page setup too.
void setDocumentParts(QTextDocument& document, const DocumentParts& parts);

} // namespace rtf
