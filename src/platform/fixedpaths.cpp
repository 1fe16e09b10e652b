#include "fixedpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace fixedpaths {

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

QString appPath()
{
    return QCoreApplication::applicationDirPath();
}

QString helpFile()
{
    // Installed as <prefix>/share/tolvanpad/help beside <prefix>/bin; the build tree mirrors it.
    return QDir(appPath()).absoluteFilePath(QStringLiteral("../share/tolvanpad/help/index.html"));
}

QString map(const QString& windowsPath)
{
#ifdef Q_OS_WIN
    return windowsPath;
#else
    const QString key = windowsPath.toLower();
    if (key == QLatin1String("c:\\my documents\\untitled.txt"))
        return QDir(documentsFolder()).filePath(QStringLiteral("untitled.txt"));
    if (key == QLatin1String("c:\\my documents"))
        return documentsFolder();
    if (key == QLatin1String("c:\\windows"))
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (key == QLatin1String("d:\\toldev\\tolvanpad.hlp"))
        return helpFile();
    return windowsPath;
#endif
}

} // namespace fixedpaths
