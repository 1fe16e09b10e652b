#pragma once

#include "app/frmword.h"
#include "platform/settingsstore.h"
#include "scriptedseam.h"

#include <QTemporaryDir>
#include <memory>

// A main window on a scripted seam, with its settings store and files in a temporary folder.
struct WindowFixture
{
    WindowFixture();
    ~WindowFixture();

    // A path inside the temporary folder.
    QString path(const QString& name) const;
    // Writes bytes to a file in the temporary folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

    // Makes a new window (after a restart, say) on the same store and seam.
    void restart();

    QTemporaryDir dir;
    ScriptedSeam seam;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<frmword> window;
    bool programEnded = false;
};
