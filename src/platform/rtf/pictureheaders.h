#pragma once

// The headers of the picture formats RTF holds: numbers in them, the file header a bitmap in
// RTF lacks, and the placeable header a metafile may carry.

#include <QByteArray>
#include <QtEndian>

namespace rtf {

// The caller has checked that the bytes reach that far.
template <typename T> T readLittleEndian(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// A DIB as RTF holds it (\dibitmap) with the file header that Qt's reader wants in front;
// empty when it is too short to be one.
QByteArray bitmapFile(const QByteArray& dib);

// The 22 bytes some metafiles start with, which hold their size; RTF's \wmetafile wants the
// metafile without them.
constexpr qsizetype PlaceableWmfHeaderSize = 22;
bool isPlaceableWmf(const QByteArray& bytes);
// The metafile's own header, after the placeable one if there is one.
constexpr qsizetype WmfHeaderSize = 18;
bool hasWmfHeader(const QByteArray& bytes);

} // namespace rtf
