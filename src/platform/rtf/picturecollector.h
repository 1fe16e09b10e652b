#pragma once

// The data and properties of one \pict group, turned into a picture the document can hold.

#include "rtfcontent.h"

#include <QByteArray>
#include <optional>
#include <string_view>

namespace rtf {

class PictureCollector
{
public:
    enum class Format {
        Unknown,
        Png,
        Jpeg,
        DeviceIndependent,
        DeviceDependent,
        Emf,
        Wmf,
        Unsupported
    };

    void reset() { *this = PictureCollector(); }
    void appendHex(std::string_view text);
    void appendBinary(std::string_view bytes);

    Format format = Format::Unknown;
    int pixelWidth = 0;  // \picw: pixels, or hundredths of a millimetre for metafiles
    int pixelHeight = 0; // \pich
    int goalWidth = 0;   // \picwgoal, twips
    int goalHeight = 0;  // \pichgoal
    int scaleX = 100;
    int scaleY = 100;
    int bitsPerPixel = 1; // \picbpp, for \wbitmap
    int bytesPerLine = 0; // \picwbmp

    // nullopt when the data is not a picture this program can keep.
    std::optional<PendingPicture> finish();

private:
    QByteArray m_data;
    int m_highNibble = -1;
};

} // namespace rtf
