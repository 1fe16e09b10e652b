#include "settingsstore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Reading a FIFO waits for a writer and a device may never end; a huge file takes long to parse.
bool usableFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return !info.isSymLink() || !QFileInfo(info.symLinkTarget()).exists();
    return info.isFile() && info.size() <= SettingsStore::kMaxFileBytes;
}

// QSettings takes this lock to write and reads a lock it finds to see who holds it: a FIFO
// there would stop every later save for good.
bool usableLock(const QString& path)
{
    const QFileInfo info(path + QStringLiteral(".lock"));
    return !info.exists() || (info.isFile() && info.size() <= 4096);
}

QString memoryKey(const QString& app, const QString& section, const QString& key)
{
    return app + QLatin1Char('\n') + section + QLatin1Char('/') + key;
}

} // namespace

SettingsStore::SettingsStore(const QString& folder) : m_folder(folder) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::filePath(const QString& app) const
{
    return QDir(m_folder).filePath(app + QStringLiteral(".ini"));
}

QSettings* SettingsStore::settingsFor(const QString& app) const
{
    // Checked each time: QSettings reads the file again whenever it has changed on disk.
    const QString path = filePath(app);
    if (!usableFile(path) || !usableLock(path)) {
        if (m_app == app)
            m_settings.reset();
        return nullptr;
    }
    if (!m_settings || m_app != app) {
        m_app = app;
        m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // Dropped rather than kept, so that the next write does not copy them out again.
        for (const QString& key : m_settings->allKeys()) {
            const QVariant value = m_settings->value(key);
            if (value.typeId() == QMetaType::QString && value.toString().size() > kMaxValueLength)
                m_settings->remove(key);
        }
    }
    return m_settings.get();
}

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    QVariant value;
    if (const auto unsaved = m_unsaved.constFind(memoryKey(app, section, key));
        unsaved != m_unsaved.constEnd())
        value = *unsaved;
    else if (QSettings* settings = settingsFor(app))
        value = settings->value(section + QLatin1Char('/') + key);
    // A value that is not text (a garbled file read as a list) counts as absent, and so does
    // one no path could be, which would only make a menu lay out megabytes of caption.
    if (!value.isValid() || value.typeId() != QMetaType::QString ||
        value.toString().size() > kMaxValueLength)
        return defaultValue;
    return value.toString();
}

void SettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value)
{
    QSettings* settings = settingsFor(app);
    if (!settings) {
        m_unsaved.insert(memoryKey(app, section, key), value);
        return;
    }
    settings->setValue(section + QLatin1Char('/') + key, value);
    settings->sync();
}
