#include "filecommands.h"

#include "app/frmword.h"

FileCommands::FileCommands(frmword& w)
    : m_recent(w), m_save(w, m_recent), m_open(w, m_save, m_recent)
{
    // A dialog or box closing leaves the keyboard nowhere in particular; the user goes on
    // typing into the document.
    const auto thenTyping = [&w](std::function<void()> command) {
        return [&w, command = std::move(command)] {
            command();
            if (!w.ended())
                w.RT->SetFocus();
        };
    };
    w.on(QStringLiteral("New"), thenTyping([this] { New_Click(); }));
    w.on(QStringLiteral("open"), thenTyping([this] { open_Click(); }));
    w.on(QStringLiteral("Save"), thenTyping([this] { Save_Click(); }));
    w.on(QStringLiteral("Saveas"), thenTyping([this] { Saveas_Click(); }));
    w.on(QStringLiteral("exit"), [this] { exit_Click(); });
    for (int n = 1; n <= RecentFiles::kSlots; ++n)
        w.on(QStringLiteral("f%1").arg(n), thenTyping([this, n] { f_Click(n); }));
    w.queryUnload = [this](bool& Cancel) { Form_QueryUnload(Cancel); };
}
