/*
 * Recognises picture bytes by their signature and inserts them into a text document as an image
 * with a size in twips. The image to show goes into the document as a resource named after a hash
 * of the bytes, while the bytes and their kind travel in the image's character format. Metafiles
 * are drawn at the size they will have, or replaced by a grey box; other pictures are decoded by
 * Qt. Memory is limited by a byte budget that the caller can share between insertions, and only
 * newly made images are charged to it.
 */
#include "picture.h"

#include "keptrtf.h"
#include "metafile.h"
#include "pictureheaders.h"
#include "platform/twips.h"
#include "rtflimits.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QPainter>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cstring>

namespace rtf {

namespace {

constexpr int TwipsPerPixel = 15; // at 96 dots per inch

bool isMetafile(PictureKind kind)
{
    return kind == PictureKind::Emf || kind == PictureKind::Wmf;
}

int clampTwips(std::int64_t twips)
{
    // The lower bound of 1 matters to the functions below, which divide by the longer side. The
    // argument is 64 bits wide so that products can be clamped before they are narrowed.
    return int(std::clamp<std::int64_t>(twips, 1, limits::MaxTwips));
}

// A metafile's own size from its header, in twips; 1 inch square when it has none.
QSize metafileSizeTwips(const QByteArray& bytes, PictureKind kind)
{
    // The last field read starts at offset 36 and takes four bytes, hence the minimum of 40.
    if (kind == PictureKind::Emf && bytes.size() >= 40) {
        // rclFrame, in hundredths of a millimetre.
        const auto at = [&](qsizetype offset) {
            // Widened before the subtraction, which could overflow 32 bits with extreme
            // coordinates.
            return std::int64_t(readLittleEndian<std::int32_t>(bytes, offset));
        };
        const std::int64_t width = at(32) - at(24);
        const std::int64_t height = at(36) - at(28);
        // An inch is 2540 of these units and 1440 twips, so a frame 5080 wide becomes 2880 twips.
        if (width > 0 && height > 0)
            return QSize(clampTwips(width * 1440 / 2540), clampTwips(height * 1440 / 2540));
    }
    if (kind == PictureKind::Wmf && isPlaceableWmf(bytes)) {
        // The placeable header's bounding box, in units of 1/inch inch.
        const auto at = [&](qsizetype offset) {
            return readLittleEndian<std::int16_t>(bytes, offset);
        };
        const int width = at(10) - at(6);
        const int height = at(12) - at(8);
        const int inch = readLittleEndian<std::uint16_t>(bytes, 14);
        // With 500 units to the inch, a box 1000 units wide becomes 2880 twips. An empty or
        // reversed box falls through to the default size.
        if (width > 0 && height > 0 && inch > 0)
            return QSize(clampTwips(std::int64_t(width) * 1440 / inch),
                         clampTwips(std::int64_t(height) * 1440 / inch));
    }
    return QSize(1440, 1440);
}

// Where a metafile cannot be drawn: a light grey box with a border, of the picture's size.
QImage placeholder(QSize twips)
{
    // Scales down only, so that the longer side fits the limit; at full scale 3000 twips make 200
    // pixels. Two pixels is the least on either side, whatever the proportions.
    const double scale = std::min(1.0, double(limits::MaxPlaceholderSide) * TwipsPerPixel /
                                           std::max(twips.width(), twips.height()));
    const QSize pixels(std::max(2, int(twips.width() * scale / TwipsPerPixel)),
                       std::max(2, int(twips.height() * scale / TwipsPerPixel)));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter painter(&image);
    painter.setPen(QColor(0x90, 0x90, 0x90));
    // An outline reaches one pixel beyond the width and height given, so one is taken off to keep
    // the right and bottom edges inside the image.
    painter.drawRect(0, 0, pixels.width() - 1, pixels.height() - 1);
    return image;
}

// Metafiles are drawn at twice the screen's density so that they print sharp, within the
// bounds and the read's budget; past those, and where they cannot be read, the placeholder.
QImage metafileImage(const QByteArray& bytes, PictureKind kind, QSize twips,
                     std::int64_t& byteBudget)
{
    // Twice the screen's density is 2 pixels for every 15 twips, so one inch becomes 192 pixels,
    // unless the longer side would then pass its limit.
    const double scale = std::min(2.0 / TwipsPerPixel, double(limits::MaxMetafileSide) /
                                                           std::max(twips.width(), twips.height()));
    const QSize pixels(std::max(1, int(twips.width() * scale)),
                       std::max(1, int(twips.height() * scale)));
    // The cost is estimated at four bytes a pixel before anything is drawn. The budget is charged
    // only for a drawing that succeeded, not for a placeholder.
    if (std::int64_t(pixels.width()) * pixels.height() * 4 <= byteBudget) {
        const QImage image = drawMetafile(bytes, kind, pixels);
        if (!image.isNull()) {
            byteBudget -= image.sizeInBytes();
            return image;
        }
    }
    return placeholder(twips);
}

// Equal bytes give equal names, so a repeated picture shares one resource. A metafile's name also
// carries its size, such as -1440x1440, because its image is drawn for that size and another size
// needs its own.
QString resourceName(const QByteArray& bytes, QSize placeholderTwips)
{
    QString name = QStringLiteral("tolvanpad-picture:") +
                   QString::fromLatin1(
                       QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(24));
    if (placeholderTwips.isValid())
        name +=
            QStringLiteral("-%1x%2").arg(placeholderTwips.width()).arg(placeholderTwips.height());
    return name;
}

} // namespace

std::optional<PictureKind> sniffPicture(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return PictureKind::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return PictureKind::Jpeg;
    if (bytes.startsWith("BM"))
        return PictureKind::Bitmap;
    // The signature sits at offset 40 and takes four bytes, hence at least 44. The first record's
    // type, 1, is checked too.
    if (bytes.size() >= 44 && readLittleEndian<std::uint32_t>(bytes, 0) == 1 &&
        std::memcmp(bytes.constData() + 40, " EMF", 4) == 0)
        return PictureKind::Emf;
    if (isPlaceableWmf(bytes))
        return PictureKind::Wmf;
    // A metafile without the placeable header has no signature, so its fixed header is matched
    // instead: type 1 or 2, then a header length of 9 words, which is 18 bytes.
    if (bytes.size() >= 18 && (bytes[0] == 1 || bytes[0] == 2) && bytes[1] == 0 && bytes[2] == 9 &&
        bytes[3] == 0)
        return PictureKind::Wmf;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!QImageReader::imageFormat(&buffer).isEmpty())
        return PictureKind::Png; // stored as PNG when inserted
    return std::nullopt;
}

bool insertPicture(QTextCursor& cursor, const QByteArray& bytes, PictureKind kind, int widthTwips,
                   int heightTwips)
{
    // A picture inserted on its own gets a whole read's budget.
    std::int64_t budget = limits::MaxPictureBytesPerRead;
    return insertPicture(cursor, bytes, kind, widthTwips, heightTwips, budget);
}

bool insertPicture(QTextCursor& cursor, const QByteArray& bytes, PictureKind kind, int widthTwips,
                   int heightTwips, std::int64_t& byteBudget, const QVariant& object)
{
    QTextDocument* document = cursor.document();
    if (!document)
        return false;
    // Negative sizes become 0, which asks for the picture's own size.
    widthTwips = std::clamp(widthTwips, 0, limits::MaxTwips);
    heightTwips = std::clamp(heightTwips, 0, limits::MaxTwips);

    QByteArray stored = bytes;
    QString name;
    if (isMetafile(kind)) {
        QSize twips = metafileSizeTwips(bytes, kind);
        // Both sides are needed; with only one given, the metafile's own size is used for both.
        if (widthTwips > 0 && heightTwips > 0)
            twips = QSize(widthTwips, heightTwips);
        widthTwips = twips.width();
        heightTwips = twips.height();
        name = resourceName(bytes, twips);
        // A drawing already in the document is reused and costs no budget.
        if (!document->resource(QTextDocument::ImageResource, QUrl(name)).isValid())
            document->addResource(QTextDocument::ImageResource, QUrl(name),
                                  metafileImage(bytes, kind, twips, byteBudget));
    } else {
        name = resourceName(bytes, QSize());
        const QVariant known = document->resource(QTextDocument::ImageResource, QUrl(name));
        QImage image = known.value<QImage>();
        // Only a picture the document does not hold yet is decoded and charged.
        if (image.isNull()) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            const QSize size = reader.size();
            // Refuse by the header what would exceed the bounds, before decoding anything.
            if (size.isValid()) {
                // Multiplied in 64 bits, since large sides taken from a header could overflow an
                // int.
                const std::int64_t needed = std::int64_t(size.width()) * size.height() * 4;
                if (size.width() > limits::MaxPictureSide ||
                    size.height() > limits::MaxPictureSide || needed > limits::MaxPictureBytes ||
                    needed > byteBudget)
                    return false;
            }
            image = reader.read();
            // The sides are checked again because the reader may not have known the size before
            // decoding.
            if (image.isNull() || image.width() > limits::MaxPictureSide ||
                image.height() > limits::MaxPictureSide)
                return false;
            byteBudget -= image.sizeInBytes();
            const auto sniffed = sniffPicture(bytes);
            if (kind == PictureKind::Png && sniffed != PictureKind::Png) {
                // Whatever Qt read is kept as PNG, so the bytes match their kind.
                QBuffer png(&stored);
                stored.clear();
                png.open(QIODevice::WriteOnly);
                image.save(&png, "PNG");
            }
            document->addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
        if (widthTwips == 0 || heightTwips == 0) {
            // Uses the picture's own density, or 96 dots per inch if it has none: 600 pixels at
            // 300 dots per inch become 2880 twips. The horizontal density serves both sides, and
            // one missing side replaces both.
            const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
            widthTwips = clampTwips(qRound64(image.width() * 1440 / dpi));
            heightTwips = clampTwips(qRound64(image.height() * 1440 / dpi));
        }
    }

    // The text is touched only from here on, so every earlier return of false leaves it as it was.
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(twipsToDocument(widthTwips));
    format.setHeight(twipsToDocument(heightTwips));
    format.setProperty(PictureData, stored);
    format.setProperty(PictureKindProperty, int(kind));
    if (object.isValid())
        format.setProperty(PictureObject, object);
    cursor.insertImage(format);
    return true;
}

} // namespace rtf
