#include "platform/rtf/metafile.h"

#include <QTest>
#include <QtEndian>

namespace {

void put16(QByteArray& out, int v)
{
    char b[2];
    qToLittleEndian<std::uint16_t>(std::uint16_t(v), b);
    out.append(b, 2);
}

void put32(QByteArray& out, std::uint32_t v)
{
    char b[4];
    qToLittleEndian<std::uint32_t>(v, b);
    out.append(b, 4);
}

// A bitmap of 16 colours, 2 x 2: blue and red on top, red and blue below.
QByteArray sixteenColourBitmap()
{
    QByteArray dib;
    put32(dib, 40);
    put32(dib, 2);
    put32(dib, 2);
    put16(dib, 1);
    put16(dib, 4);
    for (int i = 0; i < 6; ++i)
        put32(dib, 0); // no compression, sizes and colours as the depth gives them
    for (int i = 0; i < 16; ++i)
        put32(dib, i == 0 ? 0x00ff0000 : i == 1 ? 0x000000ff : 0); // red, blue
    // Bottom row first, each padded to four bytes.
    dib.append("\x01\0\0\0\x10\0\0\0", 8);
    return dib;
}

// A metafile that copies the bitmap over the whole of its window, as a word processor wraps a
// pasted picture.
QByteArray bitmapMetafile(const QByteArray& dib)
{
    QByteArray records;
    const auto record = [&](int function, const QList<int>& params, const QByteArray& tail) {
        put32(records, std::uint32_t(3 + params.size() + tail.size() / 2));
        put16(records, function);
        for (const int p : params)
            put16(records, p);
        records.append(tail);
    };
    record(0x0103, {8}, {});      // SetMapMode: anisotropic
    record(0x020b, {0, 0}, {});   // SetWindowOrg
    record(0x020c, {20, 20}, {}); // SetWindowExt
    QByteArray stretch;
    put32(stretch, 0x00cc0020); // SRCCOPY
    put16(stretch, 0);          // colours from the bitmap's table
    for (const int p : {2, 2, 0, 0, 20, 20, 0, 0})
        put16(stretch, p); // source height, width, y, x; destination height, width, y, x
    record(0x0f43, {}, stretch + dib); // StretchDIB
    record(0x0000, {}, {});
    QByteArray header;
    put16(header, 1);
    put16(header, 9);
    put16(header, 0x0300);
    put32(header, std::uint32_t((18 + records.size()) / 2));
    put16(header, 0);
    put32(header, std::uint32_t((stretch.size() + dib.size()) / 2 + 3));
    put16(header, 0);
    return header + records;
}

} // namespace

class MetafileTest : public QObject
{
    Q_OBJECT
private slots:
    // Drawn through SVG, such a bitmap of 16 colours used to come out black.
    void aMetafileHoldingABitmapShowsTheBitmap()
    {
        const QImage image = rtf::drawMetafile(bitmapMetafile(sixteenColourBitmap()),
                                               rtf::PictureKind::Wmf, QSize(40, 40));
        QCOMPARE(image.size(), QSize(40, 40));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(36, 3), QColor(Qt::red));
        QCOMPARE(image.pixelColor(3, 36), QColor(Qt::red));
        QCOMPARE(image.pixelColor(36, 36), QColor(Qt::blue));
    }
};

QTEST_MAIN(MetafileTest)
#include "tst_metafile.moc"
