#pragma once

#include <QString>

class ActionRegistry;
class CommonDialog;
class QAction;
class SettingsStore;

// The four recent-file slots of the settings store and their entries f1 to f4 in the File
// menu. The list is not ordered by recency until it is full, and a name may stand twice.
class RecentFiles
{
public:
    RecentFiles(SettingsStore& settings, ActionRegistry& actions, CommonDialog& cd);

    static constexpr int kSlots = 4;

    // Records the common dialog's present FileName.
    void AddRecentFile();
    void AddRecentFile(const QString& name);
    void LoadRecentFiles();

    // The path entry fn stands for, exactly as stored.
    QString caption(int n) const;

private:
    QString slot(int n) const;
    void setSlot(int n, const QString& value);
    QAction* entry(int n) const;
    QAction* separator() const;

    SettingsStore& m_settings;
    ActionRegistry& m_actions;
    CommonDialog& m_cd;
};
