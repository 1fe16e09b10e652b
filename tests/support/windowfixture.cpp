/*
 * Builds the main window on a scripted seam and a store in a temporary folder, and looks up its
 * controls, actions and toolbar buttons for the tests. Lookups go to the current window at each
 * call, so after restart() they find the new window's controls, while references taken before it
 * dangle. A missing control ends the whole test program; a toolbar place out of range gives null.
 */
#include "windowfixture.h"

#include "chrome/statusbar.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

namespace {

template <typename T> T& named(const frmword& w, const char* name)
{
    // Type and name must both match, at any depth below the window.
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("The window has no %s", name);
    return *found;
}

void click(QAction* a)
{
    // Null arrives here when a button's place is out of range.
    if (a && !a->isSeparator() && a->isEnabled())
        a->trigger();
}

} // namespace

WindowFixture::WindowFixture()
{
    // Whatever the window keeps beside the store goes to the test folders, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    restart();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::restart()
{
    // The old window goes first, while the store it was built on still exists: the next assignment
    // destroys that store.
    window.reset();
    // A new process reads the store afresh.
    settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("config")));
    programEnded = false;
    window = std::make_unique<frmword>(seam, *settings);
    // The hook captures this, so the fixture must stay where it is while the window lives.
    window->programEnd().hook = [this] { programEnded = true; };
}

QString WindowFixture::path(const QString& name) const
{
    return dir.filePath(name);
}

QString WindowFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    const QString p = path(name);
    // A name such as "sub/a.rtf" gets its folder made first.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return p;
}

QByteArray WindowFixture::readFile(const QString& p)
{
    QFile f(p);
    // A file that cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

RichTextControl& WindowFixture::rt() const
{
    return named<RichTextControl>(*window, "RT");
}
QComboBox& WindowFixture::sizeBox() const
{
    return named<QComboBox>(*window, "Combo1");
}
QComboBox& WindowFixture::fontBox() const
{
    return named<QComboBox>(*window, "cmbFonts");
}
QPushButton& WindowFixture::colorsButton() const
{
    return named<QPushButton>(*window, "cmdColors");
}
QFrame& WindowFixture::swatch() const
{
    return named<QFrame>(*window, "Picture1");
}
QWidget& WindowFixture::paletteHost() const
{
    return named<QWidget>(*window, "CoolBar1");
}
QToolBar& WindowFixture::toolBar() const
{
    return named<QToolBar>(*window, "Toolbar1");
}
QToolBar& WindowFixture::formatBar() const
{
    return named<QToolBar>(*window, "Toolbar3");
}
StatusBar& WindowFixture::statusBar() const
{
    return named<StatusBar>(*window, "StatusBar1");
}

QAction* WindowFixture::action(const QString& name) const
{
    return window->actions().action(name);
}

QMenu* WindowFixture::menu(const QString& name) const
{
    return window->actions().menu(name);
}

void WindowFixture::trigger(const char* name) const
{
    QAction* a = action(name);
    // A failed check returns from this function alone: the calling test runs on, already marked as
    // failed.
    QVERIFY2(a, name);
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
}

QAction* WindowFixture::toolbarButton(int index) const
{
    // Place 1 is entry 0; value() gives null for place 0 or one past the end.
    return toolBar().actions().value(index - 1);
}

QAction* WindowFixture::formatButton(FormatButton slot) const
{
    return formatBar().actions().value(int(slot) - 1);
}

void WindowFixture::clickToolbarButton(int index) const
{
    click(toolbarButton(index));
}

void WindowFixture::clickFormatButton(FormatButton slot) const
{
    click(formatButton(slot));
}

void WindowFixture::select(int start, int length) const
{
    rt().setSelStart(start);
    rt().setSelLength(length);
}
