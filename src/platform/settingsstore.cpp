#include "settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

SettingsStore::SettingsStore(const QString& folder) : m_folder(folder) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QSettings& SettingsStore::settingsFor(const QString& app) const
{
    if (!m_settings || m_app != app) {
        m_app = app;
        m_settings = std::make_unique<QSettings>(
            QDir(m_folder).filePath(app + QStringLiteral(".ini")), QSettings::IniFormat);
    }
    return *m_settings;
}

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    const QVariant value = settingsFor(app).value(section + QLatin1Char('/') + key);
    // A value that is not text (a garbled file read as a list) counts as absent.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return defaultValue;
    return value.toString();
}

void SettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value)
{
    QSettings& settings = settingsFor(app);
    settings.setValue(section + QLatin1Char('/') + key, value);
    settings.sync();
}
