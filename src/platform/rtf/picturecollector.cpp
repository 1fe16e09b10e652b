#include "picturecollector.h"

#include "hexdigits.h"
#include "picture.h"
#include "pictureheaders.h"
#include "rtflimits.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

namespace rtf {

namespace {

// \wbitmap holds the bare rows of a device-dependent bitmap.
QByteArray deviceBitmapAsPng(const QByteArray& bits, int width, int height, int bitsPerPixel,
                             int bytesPerLine)
{
    if (width <= 0 || height <= 0 || width > limits::MaxPictureSide ||
        height > limits::MaxPictureSide)
        return {};
    QImage::Format format = QImage::Format_Invalid;
    if (bitsPerPixel == 1)
        format = QImage::Format_Mono;
    else if (bitsPerPixel == 24)
        format = QImage::Format_BGR888;
    else if (bitsPerPixel == 32)
        format = QImage::Format_RGB32;
    else
        return {};
    const qsizetype minimumLine = (qsizetype(width) * bitsPerPixel + 7) / 8;
    const qsizetype line =
        bytesPerLine > 0 ? bytesPerLine : (qsizetype(width) * bitsPerPixel + 15) / 16 * 2;
    if (line < minimumLine || line * height > bits.size())
        return {};
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        std::copy_n(bits.constData() + y * line, minimumLine, image.scanLine(y));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

int scaled(std::int64_t twips, int percent)
{
    // Any larger scale makes even a one-twip picture wider than the widest kept, and below it
    // the product cannot overflow.
    constexpr std::int64_t MaxPercent = std::int64_t(limits::MaxTwips) * 100;
    if (percent > 0)
        twips = twips * std::min<std::int64_t>(percent, MaxPercent) / 100;
    return int(std::clamp<std::int64_t>(twips, 0, limits::MaxTwips));
}

} // namespace

void PictureCollector::appendHex(std::string_view text)
{
    // Hex data is bounded by the file: two digits make one byte. Grown by resizing, which
    // grows the array by more each time; reserving what each line needs copied it every line.
    const qsizetype start = m_data.size();
    m_data.resize(start + qsizetype(text.size() / 2) + 1);
    char* const begin = m_data.data();
    char* out = begin + start;
    for (char c : text) {
        const int value = hexValue(c);
        if (value < 0)
            continue;
        if (m_highNibble < 0) {
            m_highNibble = value;
        } else {
            *out++ = char(m_highNibble << 4 | value);
            m_highNibble = -1;
        }
    }
    m_data.resize(out - begin);
}

void PictureCollector::appendBinary(std::string_view bytes)
{
    m_data.append(bytes.data(), qsizetype(bytes.size()));
}

std::optional<PendingPicture> PictureCollector::finish()
{
    if (m_data.isEmpty())
        return std::nullopt;
    PendingPicture picture;
    bool metafile = false;
    switch (format) {
    case Format::Png:
        picture.kind = PictureKind::Png;
        picture.bytes = m_data;
        break;
    case Format::Jpeg:
        picture.kind = PictureKind::Jpeg;
        picture.bytes = m_data;
        break;
    case Format::Emf:
        picture.kind = PictureKind::Emf;
        picture.bytes = m_data;
        metafile = true;
        break;
    case Format::Wmf:
        picture.kind = PictureKind::Wmf;
        picture.bytes = m_data;
        metafile = true;
        break;
    case Format::DeviceIndependent:
        picture.kind = PictureKind::Bitmap;
        picture.bytes = bitmapFile(m_data);
        break;
    case Format::DeviceDependent:
        picture.kind = PictureKind::Png;
        picture.bytes =
            deviceBitmapAsPng(m_data, pixelWidth, pixelHeight, bitsPerPixel, bytesPerLine);
        break;
    case Format::Unknown: {
        const auto kind = sniffPicture(m_data);
        if (!kind)
            return std::nullopt;
        picture.kind = *kind;
        picture.bytes = m_data;
        metafile = *kind == PictureKind::Emf || *kind == PictureKind::Wmf;
        break;
    }
    case Format::Unsupported:
        return std::nullopt;
    }
    if (picture.bytes.isEmpty())
        return std::nullopt;

    // Goal sizes are twips; without them \picw is pixels, or hundredths of a millimetre for
    // metafiles.
    const auto natural = [metafile](int value) -> std::int64_t {
        return metafile ? std::int64_t(value) * 1440 / 2540 : std::int64_t(value) * 15;
    };
    int naturalWidth = pixelWidth, naturalHeight = pixelHeight;
    if ((goalWidth <= 0 || goalHeight <= 0) && pixelWidth > 0 && pixelHeight > 0 &&
        (picture.kind == PictureKind::Png || picture.kind == PictureKind::Jpeg)) {
        // A PNG or JPEG knows its own pixels, where a file's \picw may say something else
        // (the logo of a letterhead: 1632 where the picture has 340), as other readers agree.
        QBuffer buffer(&picture.bytes);
        const QSize own = QImageReader(&buffer).size();
        if (own.width() > 0 && own.height() > 0) {
            naturalWidth = own.width();
            naturalHeight = own.height();
        }
    }
    const std::int64_t width = goalWidth > 0 ? goalWidth : natural(std::max(naturalWidth, 0));
    const std::int64_t height = goalHeight > 0 ? goalHeight : natural(std::max(naturalHeight, 0));
    if (width > 0 && height > 0) {
        picture.widthTwips = scaled(width, scaleX);
        picture.heightTwips = scaled(height, scaleY);
    }
    return picture;
}

} // namespace rtf
