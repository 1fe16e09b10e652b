#pragma once

// Properties that the codec and the rich text control agree on, beyond Qt's own formats.

#include <QTextFormat>

namespace rtf {

enum Property {
    // Baseline offset of characters in twips (positive raises). Qt's own baselineOffset is a
    // percentage of the font height, so it is recomputed from this whenever the size changes.
    BaselineOffsetTwips = QTextFormat::UserProperty + 1,
    // On a QTextImageFormat: the picture's original encoded bytes (QByteArray), written back
    // unchanged, and what they are (PictureKind as int).
    PictureData = QTextFormat::UserProperty + 2,
    PictureKindProperty = QTextFormat::UserProperty + 3,
    // On the root frame: the document's page setup (pagesetup.h), eight properties from here;
    // codec properties of the whole document follow from PageSetupFirst + 8.
    PageSetupFirst = QTextFormat::UserProperty + 16,
};

enum class PictureKind { Png = 1, Jpeg = 2, Bitmap = 3, Emf = 4, Wmf = 5 };

} // namespace rtf
