#pragma once

// What the program opens, in the window and in the converter alike. The bound is on the
// document; the bounds on files only keep memory in check, and leave room for what our own
// writer makes of the largest document, so that whatever the program saves, it opens again.

#include "rtflimits.h"

#include <QString>

namespace rtf {

// Our own writer takes at most three bytes a character (UTF-8).
constexpr qint64 MaxTextFileBytes = 3 * limits::MaxDocumentCharacters;
// The writer takes at most nine bytes a character ("\u-12345?"), and twice a picture's bytes.
constexpr qint64 MaxRtfFileBytes = 1024LL * 1024 * 1024;

// Why a file of this many bytes is not read, or empty when it may be. Files of either kind
// are bounded by the larger limit until their kind is known.
QString fileSizeRefusal(qint64 bytes);
// The same once the bytes are known to be plain text.
QString textSizeRefusal(qint64 bytes);
// Why a document of this many characters is not opened, or empty when it may be.
QString documentSizeRefusal(qint64 characters);

} // namespace rtf
