#include "metafilebitmap.h"

#include "pictureheaders.h"

#include <cstdint>
#include <optional>

namespace rtf {

namespace {

// The records that set up a device without drawing on it.
bool setsUpOnly(std::uint16_t function)
{
    switch (function) {
    case 0x0103: // SetMapMode
    case 0x001e: // SaveDC
    case 0x0127: // RestoreDC
    case 0x0107: // SetStretchBltMode
    case 0x0102: // SetBkMode
    case 0x0104: // SetROP2
    case 0x0106: // SetPolyFillMode
    case 0x0201: // SetBkColor
    case 0x0209: // SetTextColor
        return true;
    default:
        return false;
    }
}

struct Blit
{
    int x = 0, y = 0, width = 0, height = 0; // where it goes, in the window's units
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    QByteArray dib;
};

// A record's 16-bit parameter, counted from the record's start in words.
int word(const QByteArray& bytes, qsizetype record, int index)
{
    return readLittleEndian<std::int16_t>(bytes, record + 2 * index);
}

} // namespace

QImage onlyBitmapOfWmf(const QByteArray& bytes)
{
    if (!hasWmfHeader(bytes))
        return {};
    const qsizetype start = isPlaceableWmf(bytes) ? PlaceableWmfHeaderSize : 0;
    qsizetype at = start + 2 * qsizetype(readLittleEndian<std::uint16_t>(bytes, start + 2));
    std::optional<QPoint> origin;
    std::optional<QSize> extent;
    std::optional<Blit> blit;
    while (at + 6 <= bytes.size()) {
        const std::uint64_t words = readLittleEndian<std::uint32_t>(bytes, at);
        const auto function = readLittleEndian<std::uint16_t>(bytes, at + 4);
        if (function == 0)
            break;
        if (words < 3 || at + qsizetype(words * 2) > bytes.size())
            return {};
        const qsizetype size = qsizetype(words * 2);
        if (function == 0x020b && size >= 10) { // SetWindowOrg: y, x
            origin = QPoint(word(bytes, at, 4), word(bytes, at, 3));
        } else if (function == 0x020c && size >= 10) { // SetWindowExt: height, width
            extent = QSize(word(bytes, at, 4), word(bytes, at, 3));
        } else if ((function == 0x0b41 || function == 0x0f43) && !blit) {
            // DIBStretchBlt and StretchDIB, copying the source as it is (SRCCOPY).
            const int first = function == 0x0f43 ? 6 : 5; // StretchDIB has the colour usage
            const qsizetype dibAt = at + 2 * (first + 8);
            if (dibAt + 40 > at + size ||
                readLittleEndian<std::uint32_t>(bytes, at + 6) != 0x00cc0020)
                return {};
            Blit b;
            b.sourceHeight = word(bytes, at, first);
            b.sourceWidth = word(bytes, at, first + 1);
            b.sourceY = word(bytes, at, first + 2);
            b.sourceX = word(bytes, at, first + 3);
            b.height = word(bytes, at, first + 4);
            b.width = word(bytes, at, first + 5);
            b.y = word(bytes, at, first + 6);
            b.x = word(bytes, at, first + 7);
            b.dib = bytes.mid(dibAt, at + size - dibAt);
            blit = std::move(b);
        } else if (!setsUpOnly(function)) {
            return {};
        }
        at += size;
    }
    if (!blit || !origin || !extent || QPoint(blit->x, blit->y) != *origin ||
        QSize(blit->width, blit->height) != *extent)
        return {};
    QImage image = QImage::fromData(bitmapFile(blit->dib), "BMP");
    // All of the bitmap, or not a picture this is sure to draw right.
    if (image.isNull() || blit->sourceX != 0 || blit->sourceY != 0 ||
        QSize(blit->sourceWidth, blit->sourceHeight) != image.size())
        return {};
    return image;
}

} // namespace rtf
