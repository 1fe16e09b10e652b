#include "fixedpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fixedpaths {

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A dialog told to start in a folder that is not there starts in the working folder, which
// the user never chose.
QString startFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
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
        return startFolder(QStandardPaths::DocumentsLocation);
    if (key == QLatin1String("c:\\windows"))
        return startFolder(QStandardPaths::PicturesLocation);
    if (key == QLatin1String("d:\\toldev\\tolvanpad.hlp"))
        return helpFile();
    return windowsPath;
#endif
}

} // namespace fixedpaths
