#include "icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The icons sit in a static library, whose resource initialiser the linker would otherwise drop.
static void loadBundledIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

const QString kBundledFolder = QStringLiteral(":/icons");
const QString kProgramIcon = QStringLiteral("tolvanpad");

// A theme that lacks a few of the bars' icons would mix two styles on one bar, so the theme
// gets the bars only when it has every icon bundled with the program.
bool themeHasWholeSet()
{
    // Asked once per theme, since start-up builds every button in a row.
    static QString askedTheme;
    static bool answer = false;
    const QString theme = QIcon::themeName() + u'\n' + QIcon::themeSearchPaths().join(u'\n');
    if (theme == askedTheme)
        return answer;
    askedTheme = theme;
    const QStringList files =
        QDir(kBundledFolder).entryList({QStringLiteral("*.svg")}, QDir::Files);
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        if (name != kProgramIcon && !QIcon::hasThemeIcon(name))
            return answer = false;
    }
    return answer = !files.isEmpty();
}

} // namespace

QIcon themedIcon(const QString& themeName)
{
    loadBundledIcons();
    const QString bundled = QStringLiteral("%1/%2.svg").arg(kBundledFolder, themeName);
    if (!QFile::exists(bundled))
        return QIcon::fromTheme(themeName);
    if (themeName == kProgramIcon || themeHasWholeSet())
        return QIcon::fromTheme(themeName, QIcon(bundled));
    return QIcon(bundled);
}
