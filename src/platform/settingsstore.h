#pragma once

#include <QHash>
#include <QString>
#include <memory>

class QSettings;

// Per-user text values by application, section and key, kept as one INI file per
// application in a folder of the store's own. Nothing in the store can hold up the program:
// a file that is not a regular one, or far larger than the store ever writes, is neither read
// nor written (the values of this run are kept in memory), and a value longer than any path
// reads as absent and is left out when the file is next written.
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

    // No path is longer (the system's limit counts the terminating NUL).
    static constexpr qsizetype kMaxValueLength = 4095;
    // A dozen values of at most a path each stay far below this; a file of this size still
    // reads in a few tenths of a second.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    QString filePath(const QString& app) const;
    // Null when the application's file cannot be used.
    QSettings* settingsFor(const QString& app) const;

    QString m_folder;
    mutable QString m_app;
    mutable std::unique_ptr<QSettings> m_settings;
    // Values written this run while the file cannot be used, by application, section and key.
    mutable QHash<QString, QString> m_unsaved;
};
