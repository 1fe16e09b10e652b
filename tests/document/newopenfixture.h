#pragma once

// The files and colours the New and Open tests start from.

#include "filefixture.h"

namespace filetest {

inline const QByteArray kOld = "old bytes that must survive\n";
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

inline void checkFiles(const WindowFixture& f, const QStringList& files)
{
    for (const QString& entry : files) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        const QString format = entry.section(QLatin1Char('='), 1);
        if (format == QLatin1String("old"))
            QCOMPARE(WindowFixture::readFile(f.path(name)), kOld);
        else
            QCOMPARE(formatOf(f.path(name)), format);
    }
}

} // namespace filetest
