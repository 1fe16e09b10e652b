#pragma once

// The files and colours the New and Open tests start from.

#include "filefixture.h"

namespace filetest {

inline const QByteArray kRtf = "{\\rtf1\\ansi rich text}";
inline const QByteArray kText = "plain notes";
inline const QString kFixedText = QStringLiteral("fixed document");
inline constexpr OleColor kRed = 255;
inline constexpr OleColor kWhite = 16777215;

inline void prepareFiles(WindowFixture& f)
{
    f.writeFile(QStringLiteral("doc.rtf"), kRtf);
    f.writeFile(QStringLiteral("notes.txt"), kText);
}

} // namespace filetest
