/*
 * Builds the objects behind the File menu and connects its entries to them. The recent list comes
 * first, since saving and opening both hold a reference to it, and opening also needs saving.
 */
#include "filecommands.h"

#include "platform/actionregistry.h"
#include "platform/programend.h"
#include "platform/richtextcontrol.h"

FileCommands::FileCommands(RichTextControl& RT, CommonDialog& cd, ModalSeam& seam,
                           SharedState& state, SettingsStore& settings, ActionRegistry& actions,
                           ProgramEnd& programEnd, TitleSink setTitle)
    : m_recent(settings, actions, cd), m_save(RT, cd, seam, state, m_recent, setTitle, programEnd),
      m_open(RT, cd, seam, state, m_save, m_recent, setTitle)
{
    // A dialog or box closing leaves the keyboard nowhere in particular; the user goes on
    // typing into the document.
    const auto thenTyping = [rt = &RT, end = &programEnd](std::function<void()> command) {
        // The returned command outlives this constructor, so it keeps its own copy of the command
        // and plain pointers to the control and the program end.
        return [rt, end, command = std::move(command)] {
            command();
            // A command may end the program, and then the focus is left alone.
            if (!end->ended())
                rt->SetFocus();
        };
    };
    actions.on(QStringLiteral("New"), thenTyping([this] { New_Click(); }));
    actions.on(QStringLiteral("open"), thenTyping([this] { open_Click(); }));
    actions.on(QStringLiteral("Save"), thenTyping([this] { Save_Click(); }));
    actions.on(QStringLiteral("Saveas"), thenTyping([this] { Saveas_Click(); }));
    // Exit is registered without the return to typing.
    actions.on(QStringLiteral("exit"), [this] { exit_Click(); });
    for (int n = 1; n <= RecentFiles::kSlots; ++n)
        actions.on(QStringLiteral("f%1").arg(n), thenTyping([this, n] { f_Click(n); }));
}
