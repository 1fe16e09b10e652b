#pragma once

#include "app/frmword.h"
#include "chrome/statusbar.h"
#include "format/formatbuttons.h"
#include "platform/settingsstore.h"
#include "scriptedseam.h"
#include "selection.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <memory>

// A main window on a scripted seam, with its settings store and files in a temporary folder.
// The window's controls are found by their names, as a screen reader or a user finds them.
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

    RichTextControl& rt() const;
    QComboBox& sizeBox() const;
    QComboBox& fontBox() const;
    QPushButton& colorsButton() const;
    QFrame& swatch() const;
    QWidget& paletteHost() const;
    QToolBar& toolBar() const;
    QToolBar& formatBar() const;
    StatusBar& statusBar() const;
    SharedState& state() const { return window->state(); }
    CommonDialog& cd() const { return window->cd(); }

    QAction* action(const QString& name) const;
    QAction* action(const char* name) const { return action(QString::fromLatin1(name)); }
    QMenu* menu(const QString& name) const;
    QMenu* menu(const char* name) const { return menu(QString::fromLatin1(name)); }
    // Runs a menu entry or button by its name, as a click would: it must be there and enabled.
    void trigger(const char* name) const;
    // Toolbar1's buttons by their 1-based place, separators included.
    QAction* toolbarButton(int index) const;
    QAction* formatButton(FormatButton slot) const;
    // A click on a bar's button: nothing happens on a separator or a disabled button.
    void clickToolbarButton(int index) const;
    void clickFormatButton(FormatButton slot) const;

    void select(int start, int length) const;

    QTemporaryDir dir;
    ScriptedSeam seam;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<frmword> window;
    bool programEnded = false;
};
