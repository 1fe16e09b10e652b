#pragma once

#include "textformats.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace rtf {

// Draws a WMF or EMF picture into an image of the given pixel size, through SVG; a null
// image when the library made for it cannot read the bytes.
QImage drawMetafile(const QByteArray& bytes, PictureKind kind, QSize pixels);

} // namespace rtf
