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

// A WMF's records, and the header that counts them.
struct Wmf
{
    QByteArray records;
    int largest = 0; // in words
    int objects = 0;

    void record(int function, const QList<int>& params, const QByteArray& tail = {})
    {
        const int words = 3 + int(params.size()) + int(tail.size() / 2);
        put32(records, std::uint32_t(words));
        put16(records, function);
        for (const int p : params)
            put16(records, p);
        records.append(tail);
        largest = std::max(largest, words);
    }

    QByteArray file() const
    {
        QByteArray header;
        put16(header, 1);
        put16(header, 9);
        put16(header, 0x0300);
        put32(header, std::uint32_t((18 + records.size()) / 2));
        put16(header, objects);
        put32(header, std::uint32_t(largest));
        put16(header, 0);
        return header + records;
    }
};

// A metafile that copies the bitmap over the whole of its window, as a word processor wraps a
// pasted picture.
QByteArray bitmapMetafile(const QByteArray& dib)
{
    Wmf wmf;
    wmf.record(0x0103, {8});      // SetMapMode: anisotropic
    wmf.record(0x020b, {0, 0});   // SetWindowOrg
    wmf.record(0x020c, {20, 20}); // SetWindowExt
    QByteArray stretch;
    put32(stretch, 0x00cc0020); // SRCCOPY
    put16(stretch, 0);          // colours from the bitmap's table
    for (const int p : {2, 2, 0, 0, 20, 20, 0, 0})
        put16(stretch, p); // source height, width, y, x; destination height, width, y, x
    wmf.record(0x0f43, {}, stretch + dib); // StretchDIB
    wmf.record(0x0000, {});
    return wmf.file();
}

// A metafile of one line across a window a thousand units wide, in a pen one unit wide.
QByteArray lineMetafile()
{
    Wmf wmf;
    wmf.objects = 1;
    wmf.record(0x0103, {8});             // SetMapMode: anisotropic
    wmf.record(0x020b, {0, 0});          // SetWindowOrg
    wmf.record(0x020c, {1000, 1000});    // SetWindowExt
    wmf.record(0x02fa, {0, 1, 0, 0, 0}); // CreatePenIndirect: solid, 1 wide, black
    wmf.record(0x012d, {0});             // SelectObject
    wmf.record(0x0214, {500, 0});        // MoveTo: y, x
    wmf.record(0x0213, {500, 1000});     // LineTo
    wmf.record(0x0000, {});
    return wmf.file();
}

// The same as an EMF: a line across a device a thousand pixels wide, in a pen one wide.
QByteArray lineEnhancedMetafile()
{
    QByteArray records;
    const auto record = [&](int type, const QList<std::int32_t>& params) {
        put32(records, std::uint32_t(type));
        put32(records, std::uint32_t(8 + 4 * params.size()));
        for (const std::int32_t p : params)
            put32(records, std::uint32_t(p));
    };
    record(38, {1, 0, 1, 0, 0}); // CreatePen 1: solid, 1 wide, black
    record(37, {1});             // SelectObject
    record(27, {0, 500});        // MoveToEx
    record(54, {1000, 500});     // LineTo
    record(14, {0, 16, 20});     // EOF
    QByteArray header;
    put32(header, 1);
    put32(header, 88);
    for (const std::int32_t v : {0, 0, 999, 999, 0, 0, 26458, 26458})
        put32(header, std::uint32_t(v)); // bounds in pixels, frame in hundredths of a millimetre
    put32(header, 0x464d4520);
    put32(header, 0x10000);
    put32(header, std::uint32_t(88 + records.size()));
    put32(header, 6);
    put16(header, 2);
    put16(header, 0);
    for (const std::int32_t v : {0, 0, 0, 1000, 1000, 264, 264})
        put32(header, std::uint32_t(v)); // no description or palette; the device's size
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

    // GDI draws no line thinner than a pixel: a page kept as a metafile, drawn small, used to
    // show its table's one-unit rules as faint grey hairlines.
    void linesAreAtLeastAPixelWide_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::newRow("wmf") << lineMetafile() << int(rtf::PictureKind::Wmf);
        QTest::newRow("emf") << lineEnhancedMetafile() << int(rtf::PictureKind::Emf);
    }

    void linesAreAtLeastAPixelWide()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        const QImage image = rtf::drawMetafile(bytes, rtf::PictureKind(kind), QSize(100, 100));
        QVERIFY(!image.isNull());
        // The darkest pixel across the line, on white: a line of a pixel falling between two
        // rows darkens each by half; the hairline it was left them nearly white.
        int darkest = 255;
        for (int y = 40; y < 60; ++y) {
            const QRgb p = image.pixel(50, y);
            darkest = std::min(darkest, (qGray(p) * qAlpha(p) + 255 * (255 - qAlpha(p))) / 255);
        }
        QVERIFY2(darkest < 140, qPrintable(QString::number(darkest)));
    }
};

QTEST_MAIN(MetafileTest)
#include "tst_metafile.moc"
