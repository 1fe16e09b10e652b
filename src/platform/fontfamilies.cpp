/*
 * Strips the foundry from family names, then drops repeats and sorts by the user's locale.
 */
#include "fontfamilies.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

QStringList plainFontFamilies(const QStringList& families)
{
    // Tied to the end, it removes one bracketed part: "A [x] [y]" becomes "A [x]".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\[\\]]*\\]$"));
    QStringList plain;
    QSet<QString> seen;
    for (QString family : families) {
        family.remove(foundry);
        family = family.trimmed();
        // Checked after stripping, since names that differ only by foundry become equal there.
        if (!family.isEmpty() && !seen.contains(family)) {
            seen.insert(family);
            plain << family;
        }
    }
    std::sort(plain.begin(), plain.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return plain;
}

QStringList plainFontFamilies()
{
    return plainFontFamilies(QFontDatabase::families());
}
