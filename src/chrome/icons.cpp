#include "icons.h"

#include <QFile>

QIcon themedIcon(const QString& themeName)
{
    const QString bundled = QStringLiteral(":/icons/%1.svg").arg(themeName);
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return QFile::exists(bundled) ? QIcon(bundled) : QIcon();
}
