/*
 * Turns a size into the reason a file or document is refused, or an empty string when it is within
 * its limit; a size equal to the limit still passes.
 */
#include "openlimits.h"

#include <QLocale>

namespace rtf {

namespace {

QString megabytes(qint64 bytes)
{
    // Rounds down to whole megabytes, so the RTF limit shows as 1024.
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

QString fileSizeRefusal(qint64 bytes)
{
    if (bytes <= MaxRtfFileBytes)
        return {};
    return QStringLiteral("The file is larger than %1 MB, the most this program opens")
        .arg(megabytes(MaxRtfFileBytes));
}

QString textSizeRefusal(qint64 bytes)
{
    if (bytes <= MaxTextFileBytes)
        return {};
    return QStringLiteral("The file is larger than %1 MB, the most this program opens as text")
        .arg(megabytes(MaxTextFileBytes));
}

QString documentSizeRefusal(qint64 characters)
{
    if (characters <= limits::MaxDocumentCharacters)
        return {};
    // The English locale groups the digits whatever the user's own locale is.
    return QStringLiteral("The document is longer than %1 characters, the most this program opens")
        .arg(QLocale(QLocale::English).toString(limits::MaxDocumentCharacters));
}

} // namespace rtf
