/*
 * Sizes and paints the pictures that stand as objects in the text. Both steps find the picture
 * among the document's resources by the name in its format. The proportions are settled when the
 * size is worked out, since drawing stretches the picture to whatever rectangle it is given.
 */
#include "pictureobjecthandler.h"

#include "twips.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

QImage imageOf(QTextDocument* doc, const QTextImageFormat& f)
{
    const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
    if (v.userType() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.userType() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    // A missing resource, or one held as another type, gives a null image.
    return {};
}

// At the size the format gives, or the picture's own, in the document's lengths.
QSizeF ownSize(QTextDocument* doc, const QTextFormat& format)
{
    const QTextImageFormat f = format.toImageFormat();
    const QImage image = imageOf(doc, f);
    // A picture that is not found still takes up 16 by 16, which drawObject leaves blank.
    const QSizeF own = image.isNull() ? QSizeF(16, 16) : QSizeF(image.size());
    const bool width = f.hasProperty(QTextFormat::ImageWidth);
    const bool height = f.hasProperty(QTextFormat::ImageHeight);
    if (width && height)
        return {f.width(), f.height()};
    // A picture of 200 by 100 with only a width of 50 given becomes 100 * 50 / 200 = 25 high.
    if (width)
        return {f.width(), own.height() * f.width() / std::max(1.0, own.width())};
    if (height)
        return {own.width() * f.height() / std::max(1.0, own.height()), f.height()};
    return own;
}

} // namespace

QSizeF PictureObjectHandler::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format)
{
    // Laid out for a device, as the pages are, the picture keeps its size in inches.
    return ownSize(doc, format) * documentScale(doc->documentLayout()->paintDevice());
}

void PictureObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc,
                                      int, const QTextFormat& format)
{
    const QImage image = imageOf(doc, format.toImageFormat());
    if (!image.isNull())
        painter->drawImage(rect, image);
}
