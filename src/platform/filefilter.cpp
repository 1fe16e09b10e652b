/*
 * Cuts a |-separated string into label and pattern pairs and makes one dialog filter of each, its
 * patterns joined by spaces.
 */
#include "filefilter.h"

#include <QStringList>

QList<NameFilter> nameFiltersFromPairs(const QString& pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QList<NameFilter> filters;
    // A last label without a pattern part is dropped: "A|*.a|B" gives one filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = p.trimmed();
            if (trimmed == QLatin1String("*.*"))
                patterns << QStringLiteral("*");
            else if (!trimmed.isEmpty())
                patterns << trimmed;
        }
        // "A|" has a pattern part, but an empty one, and so matches every file.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        const QString label = parts[i].trimmed();
        filters.append({label, label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                                   QLatin1Char(')')});
    }
    return filters;
}
