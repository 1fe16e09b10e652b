/*
 * Moves the document-wide RTF parts between a DocumentParts value and properties of the root
 * frame's format. Reading and writing walk the same member-to-property table, so a KeptRtf member
 * listed there is handled both ways; page setup and default font are handled apart.
 */
#include "documentparts.h"

#include <QTextDocument>
#include <QTextFrame>

namespace rtf {

namespace {

constexpr std::pair<KeptRtf DocumentParts::*, KeptProperty> kParts[] = {
    {&DocumentParts::styleSheet, KeptStyleSheet},
    {&DocumentParts::listTables, KeptListTables},
    {&DocumentParts::info, KeptInfo},
    {&DocumentParts::firstSection, KeptFirstSection},
    {&DocumentParts::trailing, KeptTrailing},
    {&DocumentParts::words, KeptDocumentWords},
};

} // namespace

DocumentParts documentParts(const QTextDocument& document)
{
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    DocumentParts parts;
    parts.page = pageSetup(document);
    for (const auto& [member, property] : kParts)
        parts.*member = KeptRtf::fromFormat(format, property);
    parts.defaultFont = format.stringProperty(KeptDefaultFont);
    return parts;
}

void setDocumentParts(QTextDocument& document, const DocumentParts& parts)
{
    if (pageSetup(document) != parts.page)
        setPageSetup(document, parts.page);
    // Taken after the page setup is applied, so any change that made to the frame format is
    // carried along, not overwritten below.
    const QTextFrameFormat was = document.rootFrame()->frameFormat();
    QTextFrameFormat format = was;
    for (const auto& [member, property] : kParts) {
        // An empty part removes its property, so nothing from earlier parts lingers.
        if ((parts.*member).isEmpty())
            format.clearProperty(property);
        else
            format.setProperty(property, (parts.*member).toVariant());
    }
    if (parts.defaultFont.isEmpty())
        format.clearProperty(KeptDefaultFont);
    else
        format.setProperty(KeptDefaultFont, parts.defaultFont);
    // Writing back equal parts leaves the frame untouched.
    if (format != was)
        document.rootFrame()->setFrameFormat(format);
}

} // namespace rtf
