#pragma once

#include "textformats.h"

#include <QByteArray>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace rtf {

// What the bytes are, from their signature; nullopt when Qt cannot read them and they are
// not a metafile either.
std::optional<PictureKind> sniffPicture(const QByteArray& bytes);

// Inserts a picture at the cursor, stored in the document with its original bytes.
// widthTwips/heightTwips 0 take the picture's own size. Metafiles, which Qt cannot draw,
// become a visible placeholder of that size. Returns false when the bytes cannot be decoded
// (within the decoder's allocation limit); then nothing is inserted.
bool insertPicture(QTextCursor& cursor, const QByteArray& bytes, PictureKind kind,
                   int widthTwips = 0, int heightTwips = 0);

// The same, drawing decoded pictures from a budget of bytes that one read shares; a picture
// that would overdraw it is not decoded. A valid object is the embedded object the picture is
// the result of (PictureObject), which goes with the picture.
bool insertPicture(QTextCursor& cursor, const QByteArray& bytes, PictureKind kind, int widthTwips,
                   int heightTwips, std::int64_t& byteBudget, const QVariant& object = {});

} // namespace rtf
