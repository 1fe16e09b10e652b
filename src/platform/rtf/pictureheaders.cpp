/*
 * Reads and builds the few header bytes that tell bitmap and metafile data apart or make them
 * readable. The bitmap part puts a 14-byte file header before a bare DIB, while the metafile
 * checks only look at the leading bytes and change nothing.
 */
#include "pictureheaders.h"

#include <algorithm>
#include <cstdint>

namespace rtf {

QByteArray bitmapFile(const QByteArray& dib)
{
    if (dib.size() < 40)
        return {};
    const auto headerSize = readLittleEndian<std::uint32_t>(dib, 0);
    const auto bitCount = readLittleEndian<std::uint16_t>(dib, 14);
    const auto compression = readLittleEndian<std::uint32_t>(dib, 16);
    auto colours = readLittleEndian<std::uint32_t>(dib, 32);
    // A count of zero means a full palette, so 8 bits a pixel give 256 entries and, with a 40-byte
    // header, pixels at 14 + 40 + 1024 = 1078.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    std::uint64_t offset =
        14 + std::uint64_t(headerSize) + std::uint64_t(std::min(colours, 256u)) * 4;
    if (compression == 3 && headerSize == 40)
        offset += 12; // the three colour masks
    // A wrong header size in the data must not point past the end of the file; the sum is 64-bit
    // so that it cannot wrap before this check.
    offset = std::min<std::uint64_t>(offset, 14 + std::uint64_t(dib.size()));
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<std::uint32_t>(std::uint32_t(dib.size() + 14), file.data() + 2);
    qToLittleEndian<std::uint32_t>(std::uint32_t(offset), file.data() + 10);
    file.append(dib);
    return file;
}

bool isPlaceableWmf(const QByteArray& bytes)
{
    return bytes.size() >= PlaceableWmfHeaderSize &&
           readLittleEndian<std::uint32_t>(bytes, 0) == 0x9ac6cdd7;
}

bool hasWmfHeader(const QByteArray& bytes)
{
    const qsizetype at = isPlaceableWmf(bytes) ? PlaceableWmfHeaderSize : 0;
    // In memory (1) or on disk (2), and a header of nine 16-bit words.
    return bytes.size() >= at + WmfHeaderSize && (bytes[at] == 1 || bytes[at] == 2) &&
           bytes[at + 1] == 0 && bytes[at + 2] == 9 && bytes[at + 3] == 0;
}

} // namespace rtf
