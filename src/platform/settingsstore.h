#pragma once

#include <QString>
#include <memory>

class QSettings;

// Per-user text values by application, section and key, kept as one INI file per
// application in a folder of the store's own.
class SettingsStore
{
public:
    explicit SettingsStore(const QString& folder);
    ~SettingsStore();

    // The user's own store.
    static QString defaultFolder();

    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    void SaveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value);

    QString folder() const { return m_folder; }

private:
    QSettings& settingsFor(const QString& app) const;

    QString m_folder;
    mutable QString m_app;
    mutable std::unique_ptr<QSettings> m_settings;
};
