#pragma once

#include "app/sharedstate.h"
#include "platform/commondialog.h"
#include "platform/dispatcher.h"
#include "platform/richtextcontrol.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class ModalSeam;
class SettingsStore;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class StatusBar;
class WindowGeometry;
class ViewCommands;
class UndoSnapshot;
class FileCommands;
class EditCommands;
class FormatCommands;
class SearchCommands;
class PrintHelpCommands;

// The main window. It holds the controls, the shared state and the subsystems' commands,
// and wires them; the commands themselves live in their subsystems.
class frmword : public QMainWindow
{
    Q_OBJECT
public:
    frmword(ModalSeam& seam, SettingsStore& settings, QWidget* parent = nullptr);
    ~frmword() override;

    ModalSeam& seam;
    SettingsStore& settings;
    Dispatcher dispatcher;
    CommonDialog cd;
    SharedState state;

    RichTextControl* RT = nullptr;
    RichTextControl* RT2 = nullptr; // scratch for inserting, never shown
    QLabel* Image1 = nullptr;

    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* cmbFonts = nullptr;
    QFrame* Picture1 = nullptr;
    QPushButton* cmdColors = nullptr;
    QWidget* CoolBar1 = nullptr; // the colour palette's host, hidden at start
    StatusBar* StatusBar1 = nullptr;

    // Menu entries and menus by their names ("Save", "Saveas", "edit", "ChangeCase", ...).
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    void registerAction(QAction* action);
    void registerMenu(QMenu* menu);
    // The toolbars' buttons by 1-based index; separators and placeholders included.
    QAction* Toolbar1Button(int index) const;
    QAction* Toolbar3Button(int index) const;
    QList<QAction*> toolbar1Buttons;
    QList<QAction*> toolbar3Buttons;

    void Toolbar1_ButtonClick(int index);
    void Toolbar3_ButtonClick(int index);

    // Runs a handler through the dispatcher when the action fires.
    void on(const QString& actionName, std::function<void()> handler);

    // Ends the program at once: no further handler runs and nothing more is stored.
    void EndProgram();
    bool ended() const { return m_ended; }
    std::function<void()> endProgramHook;

    WindowGeometry& windowGeometry() { return *m_geometry; }
    UndoSnapshot& undo() { return *m_undo; }
    FileCommands& files() { return *m_files; }
    EditCommands& editing() { return *m_editing; }
    FormatCommands& formatting() { return *m_formatting; }
    SearchCommands& search() { return *m_search; }
    PrintHelpCommands& printHelp() { return *m_printHelp; }
    ViewCommands& view() { return *m_view; }

    // The close request's handler; set by the file commands.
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
    void Form_Unload();
    void dropFiles(const QStringList& paths, int position);

    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    bool m_ended = false;

    std::unique_ptr<RichTextControl> m_scratchText;
    std::unique_ptr<QLabel> m_scratchPicture;
    std::unique_ptr<WindowGeometry> m_geometry;
    std::unique_ptr<UndoSnapshot> m_undo;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<EditCommands> m_editing;
    std::unique_ptr<FormatCommands> m_formatting;
    std::unique_ptr<SearchCommands> m_search;
    std::unique_ptr<PrintHelpCommands> m_printHelp;
    std::unique_ptr<ViewCommands> m_view;
};
