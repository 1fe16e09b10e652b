#include "windowfixture.h"

#include <QDir>
#include <QFile>

WindowFixture::WindowFixture()
{
    restart();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::restart()
{
    window.reset();
    // A new process reads the store afresh.
    settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("config")));
    programEnded = false;
    window = std::make_unique<frmword>(seam, *settings);
    window->endProgramHook = [this] { programEnded = true; };
}

QString WindowFixture::path(const QString& name) const
{
    return dir.filePath(name);
}

QString WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString p = path(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QByteArray WindowFixture::readFile(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
