/*
 * Chooses the format that belongs to an entry of the save list and writes the document, turning a
 * failed write into a message and a false result.
 */
#include "documentsaver.h"

#include "platform/modalseam.h"
#include "platform/platformerror.h"

FileFormat formatForSaveEntry(int filterIndex)
{
    return filterIndex == kTextFilesEntry ? FileFormat::Text : FileFormat::Rtf;
}

int startingSaveEntry(int carried, FileFormat current)
{
    // Carried entry 4 stays for an RTF document, but 2 becomes 3; for a text document, 3 becomes
    // 2.
    if (formatForSaveEntry(carried) == current)
        return carried;
    return current == FileFormat::Text ? kTextFilesEntry : kRtfFilesEntry;
}

bool writeDocument(RichTextControl& rt, ModalSeam& seam, const QString& path, FileFormat format)
{
    QString reason;
    try {
        rt.SaveFile(path, format);
        return true;
    } catch (const PlatformError& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        // A general exception may not name the file, so the path is put in front.
        reason = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(e.what()));
    }
    MsgBox(seam, QStringLiteral("The document was not saved.\n\n%1").arg(reason), MsgButtons::OK,
           MsgIcon::Error);
    return false;
}
