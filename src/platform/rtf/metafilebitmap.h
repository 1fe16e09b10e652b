#pragma once

#include <QByteArray>
#include <QImage>

namespace rtf {

// A WMF that only holds one bitmap copied over the whole of its window, as word processors
// wrap a pasted picture: that bitmap, or a null image for any other metafile. Drawn through
// SVG, a bitmap of 16 or 256 colours came out black.
QImage onlyBitmapOfWmf(const QByteArray& bytes);

} // namespace rtf
