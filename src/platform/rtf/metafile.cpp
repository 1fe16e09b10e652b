#include "metafile.h"

#include "metafilebitmap.h"
#include "pictureheaders.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <algorithm>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>
#include <memory>

namespace rtf {

namespace {

QByteArray emfToSvg(const QByteArray& bytes)
{
    generatorOptions options{};
    options.nameSpace = const_cast<char*>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    char* out = nullptr;
    size_t length = 0;
    QByteArray input = bytes; // the library takes a writable buffer
    const int ok = emf2svg(input.data(), size_t(input.size()), &out, &length, &options);
    QByteArray svg = ok && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    std::free(out);
    return svg;
}

// The library allocates what the header says the largest record takes: a header claiming
// more than the file holds is no metafile (24 bytes asked for 4 GB).
bool wmfHeaderFits(const QByteArray& bytes)
{
    if (!hasWmfHeader(bytes))
        return false;
    const qsizetype at = isPlaceableWmf(bytes) ? PlaceableWmfHeaderSize : 0;
    const auto largestRecordWords = readLittleEndian<std::uint32_t>(bytes, at + 12);
    return std::uint64_t(largestRecordWords) * 2 <= std::uint64_t(bytes.size() - at);
}

QByteArray wmfToSvg(const QByteArray& bytes)
{
    if (!wmfHeaderFits(bytes))
        return {};
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    // Fonts only matter for text metrics; the SVG names them and Qt finds its own.
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    auto destroy = std::unique_ptr<wmfAPI, wmf_error_t (*)(wmfAPI*)>(api, wmf_api_destroy);
    QByteArray input = bytes;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) !=
        wmf_E_None)
        return {};
    wmfD_Rect box;
    if (wmf_scan(api, 0, &box) != wmf_E_None)
        return {};
    wmf_svg_t* svg = WMF_SVG_GetData(api);
    svg->out = wmf_stream_create(api, nullptr);
    svg->Description = const_cast<char*>("");
    svg->bbox = box;
    unsigned int width = 0;
    unsigned int height = 0;
    wmf_display_size(api, &width, &height, 96, 96);
    svg->width = std::max(1u, width);
    svg->height = std::max(1u, height);
    svg->flags |= WMF_SVG_INLINE_IMAGES;
    const wmf_error_t played = wmf_play(api, 0, &box);
    char* out = nullptr;
    unsigned long length = 0;
    wmf_stream_destroy(api, svg->out, &out, &length);
    QByteArray result =
        played == wmf_E_None && out ? QByteArray(out, qsizetype(length)) : QByteArray();
    wmf_free(api, out);
    wmf_mem_close(api);
    return result;
}

// GDI draws no line thinner than a device pixel. Drawn to scale, a metafile made for a finer
// device, as a page kept as a picture is, showed its one-unit rules as faint grey hairlines.
// Empty when no line is thinner.
QByteArray withLinesOfAPixelAtLeast(const QByteArray& svg, double unitsPerPixel)
{
    static const QRegularExpression width(QStringLiteral(R"(stroke-width(="|:\s*)([0-9.]+))"));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = width.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).toDouble() >= unitsPerPixel)
            continue;
        out += QStringView(text).mid(last, m.capturedStart(2) - last);
        out += QString::number(unitsPerPixel, 'f', 4);
        last = m.capturedEnd(2);
    }
    if (last == 0)
        return {};
    out += QStringView(text).mid(last);
    return out.toUtf8();
}

} // namespace

QImage drawMetafile(const QByteArray& bytes, PictureKind kind, QSize pixels)
{
    // Text in a metafile needs fonts, which only a GUI application has; the converter reads
    // RTF without one and keeps the metafile's own bytes anyway.
    if (pixels.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    if (kind == PictureKind::Wmf) {
        const QImage bitmap = onlyBitmapOfWmf(bytes);
        if (!bitmap.isNull())
            return bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QByteArray svg = kind == PictureKind::Emf ? emfToSvg(bytes) : wmfToSvg(bytes);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QRectF box = renderer.viewBoxF();
    const double scale =
        box.isEmpty() ? 1 : std::min(pixels.width() / box.width(), pixels.height() / box.height());
    if (scale < 1) {
        const QByteArray wider = withLinesOfAPixelAtLeast(svg, 1 / scale);
        if (!wider.isEmpty() && !renderer.load(wider))
            return {};
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace rtf
