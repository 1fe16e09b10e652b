/*
 * Writes one picture of the document as a \pict group. PNG, JPEG and metafile bytes go out as they
 * are kept, and whatever else is decoded and encoded again as PNG. The display size then comes
 * from the format, with gaps filled from the pixel size, and the group is written last: a picture
 * that fails to decode or encode returns before any output, so no half-open group is left behind.
 */
#include "picturewriter.h"

#include "pictureheaders.h"
#include "rtfoutput.h"
#include "textformats.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace rtf {

namespace {

QImage resourceImage(const QTextDocument& document, const QTextImageFormat& format)
{
    // The resource may hold an encoded file or an image already decoded. If it is neither, the
    // result is a null image, which makes writePicture write nothing.
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.userType() == QMetaType::QByteArray)
        return QImage::fromData(resource.toByteArray());
    return qvariant_cast<QImage>(resource);
}

QImage decodeBitmap(const QByteArray& data)
{
    // Data that already starts with "BM" has its file header, and a second one would make it
    // unreadable.
    return QImage::fromData(data.startsWith("BM") ? data : bitmapFile(data), "BMP");
}

QByteArray encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (!writer.write(image))
        return {};
    return png;
}

} // namespace

void writePicture(RtfOutput& out, const QTextDocument& document, const QTextImageFormat& format)
{
    QByteArray data = format.property(PictureData).toByteArray();
    auto kind = PictureKind(format.intProperty(PictureKindProperty));
    QSize pixels;
    if (!data.isEmpty() && (kind == PictureKind::Png || kind == PictureKind::Jpeg)) {
        QBuffer buffer(&data);
        // Only the size is asked for, so the picture is not decoded. If it cannot be read, pixels
        // stays invalid and the size written is worked out from the goal size below.
        pixels = QImageReader(&buffer).size();
    } else if (!data.isEmpty() && (kind == PictureKind::Emf || kind == PictureKind::Wmf)) {
        // A placeable header with nothing behind it stays, or no picture would be written.
        if (kind == PictureKind::Wmf && isPlaceableWmf(data) &&
            data.size() > PlaceableWmfHeaderSize)
            data = data.mid(PlaceableWmfHeaderSize);
    } else {
        // Bitmaps are written as PNG: smaller, and every reader takes it.
        QImage image =
            kind == PictureKind::Bitmap ? decodeBitmap(data) : resourceImage(document, format);
        if (image.isNull())
            return;
        pixels = image.size();
        data = encodePng(image);
        kind = PictureKind::Png;
        if (data.isEmpty())
            return;
    }

    double width = format.width(), height = format.height();
    if (pixels.isValid() && !pixels.isEmpty()) {
        // Without a size a picture shows one pixel to a unit of the document's lengths.
        if (width <= 0 && height <= 0) {
            width = pixels.width();
            height = pixels.height();
        } else if (width <= 0) {
            // One missing side follows from the other by the picture's proportions: 200 by 100
            // pixels with a height of 50 gives a width of 100. The check above keeps the divisor
            // from being zero.
            width = height * pixels.width() / pixels.height();
        } else if (height <= 0) {
            height = width * pixels.height() / pixels.width();
        }
    }
    // At least one twip each way, also for a metafile whose format gives no size, since its pixel
    // size is not known here.
    const int goalWidth = qMax(1, twips(width)), goalHeight = qMax(1, twips(height));

    out.softBreak();
    out += "{\\pict";
    switch (kind) {
    case PictureKind::Jpeg:
        out += "\\jpegblip";
        break;
    case PictureKind::Emf:
        out += "\\emfblip";
        break;
    case PictureKind::Wmf:
        out += "\\wmetafile8";
        break;
    default:
        out += "\\pngblip";
    }
    // Metafiles give their size in hundredths of a millimetre, bitmaps in pixels.
    if (!pixels.isValid() || pixels.isEmpty())
        pixels = QSize(qRound(goalWidth * 2540.0 / 1440), qRound(goalHeight * 2540.0 / 1440));
    // Where no pixel size was known, \picw and \pich come from the goal: 1440 twips, one inch,
    // become 2540 hundredths of a millimetre.
    out += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
           QByteArray::number(pixels.height()) + "\\picwgoal" + QByteArray::number(goalWidth) +
           "\\pichgoal" + QByteArray::number(goalHeight);
    out.lineBreak();
    out.hexLines(data);
    out += '}';
}

} // namespace rtf
