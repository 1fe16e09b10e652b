#include "filecommands.h"

#include "app/frmword.h"

FileCommands::FileCommands(frmword& w)
    : m_recent(w), m_save(w, m_recent), m_open(w, m_save, m_recent)
{
    w.on(QStringLiteral("New"), [this] { New_Click(); });
    w.on(QStringLiteral("open"), [this] { open_Click(); });
    w.on(QStringLiteral("Save"), [this] { Save_Click(); });
    w.on(QStringLiteral("Saveas"), [this] { Saveas_Click(); });
    w.on(QStringLiteral("exit"), [this] { exit_Click(); });
    for (int n = 1; n <= RecentFiles::kSlots; ++n)
        w.on(QStringLiteral("f%1").arg(n), [this, n] { f_Click(n); });
    w.queryUnload = [this](bool& Cancel) { Form_QueryUnload(Cancel); };
}
