/*
 * Ties the program together in one window object: runTolvanpad builds it from a modal seam and a
 * settings store, shows it, then opens a given document through files(). The registry, dialog,
 * state and controls are members here, and the command objects work on references handed to them.
 * An action reaches its command by name through the registry, as PrintHelpCommands shows.
 */
#pragma once

#include "chrome/toolbars.h"
#include "document/windowtitles.h"
#include "platform/actionregistry.h"
#include "platform/commondialog.h"
#include "platform/programend.h"
#include "platform/richtextcontrol.h"
#include "platform/sharedstate.h"

#include <QMainWindow>
#include <functional>
#include <memory>

// Forward declarations are enough for classes held by reference, pointer or std::unique_ptr;
// members held by value need their full headers above.
class ModalSeam;
class SettingsStore;
class QLabel;
class StatusBar;
class ToolbarHint;
class WindowGeometry;
class ViewCommands;
class UndoSnapshot;
class FileCommands;
class EditCommands;
class InsertCommands;
class FormatCommands;
class SearchCommands;
class PrintHelpCommands;

// The main window. It holds the controls, the shared state and the subsystems' commands,
// and wires them, handing each command exactly what it uses; the commands themselves live
// in their subsystems. Its controls are its own: tests find them by their names.
class frmword : public QMainWindow
{
    Q_OBJECT
public:
    frmword(ModalSeam& seam, SettingsStore& settings, QWidget* parent = nullptr);
    // Has to be defined where the command classes are complete types, since std::unique_ptr cannot
    // delete an object of a merely declared class.
    ~frmword() override;

    ActionRegistry& actions() { return m_actions; }
    SharedState& state() { return m_state; }
    CommonDialog& cd() { return m_cd; }
    ProgramEnd& programEnd() { return m_programEnd; }

    WindowGeometry& windowGeometry() { return *m_geometry; }
    UndoSnapshot& undo() { return *m_undo; }
    FileCommands& files() { return *m_files; }
    EditCommands& editing() { return *m_editing; }
    InsertCommands& inserting() { return *m_inserting; }
    FormatCommands& formatting() { return *m_formatting; }
    SearchCommands& search() { return *m_search; }
    PrintHelpCommands& printHelp() { return *m_printHelp; }
    ViewCommands& view() { return *m_view; }

    // The close request's handler.
    std::function<void(bool& Cancel)> queryUnload;

signals:
    void MouseDown(int Button, int Shift, double x, double y);
    void Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void Form_Load();
    void Form_QueryUnload(bool& Cancel);
    void Form_Unload();
    void wireWindowEvents();
    void dropFiles(const QStringList& paths, int position);

    // Both are borrowed and must outlive the window; runTolvanpad declares them before it, so they
    // are destroyed after it.
    ModalSeam& seam;
    SettingsStore& settings;
    ActionRegistry m_actions;
    CommonDialog m_cd;
    SharedState m_state;
    ProgramEnd m_programEnd;

    RichTextControl* RT = nullptr;
    RichTextControl* RT2 = nullptr; // scratch for inserting, never shown
    QLabel* Image1 = nullptr;
    Toolbars m_bars;
    StatusBar* StatusBar1 = nullptr;

    std::unique_ptr<RichTextControl> m_scratchText;
    std::unique_ptr<QLabel> m_scratchPicture;
    // Members are destroyed from the bottom up, so a command must stand below whatever it refers
    // to. PrintHelpCommands, for example, keeps a reference to an UndoSnapshot and is declared
    // after m_undo.
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<UndoSnapshot> m_undo;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<EditCommands> m_editing;
    std::unique_ptr<InsertCommands> m_inserting;
    std::unique_ptr<FormatCommands> m_formatting;
    std::unique_ptr<SearchCommands> m_search;
    std::unique_ptr<PrintHelpCommands> m_printHelp;
    std::unique_ptr<ViewCommands> m_view;
    std::unique_ptr<ToolbarHint> m_toolbarHint;
};
