/*
 * Stores the recent file names under numbered settings keys and mirrors them onto menu actions.
 * Adding a name writes only the settings; the menu follows when LoadRecentFiles runs, so a caller
 * that wants the new name visible calls that afterwards. A blank slot counts as free when adding
 * and as hidden when loading.
 */
#include "recentfiles.h"

#include "documenttexts.h"
#include "platform/actionregistry.h"
#include "platform/commondialog.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QMenu>

namespace {

const QString kSection = QStringLiteral("RecFiles");

QString keyOf(int n)
{
    return QStringLiteral("Filename%1").arg(n);
}

bool isBlank(const QString& value)
{
    return value.trimmed().isEmpty();
}

} // namespace

RecentFiles::RecentFiles(SettingsStore& settings, ActionRegistry& actions, CommonDialog& cd)
    : m_settings(settings), m_actions(actions), m_cd(cd)
{
}

QString RecentFiles::slot(int n) const
{
    return m_settings.GetSetting(documenttexts::kApp, kSection, keyOf(n));
}

void RecentFiles::setSlot(int n, const QString& value)
{
    m_settings.SaveSetting(documenttexts::kApp, kSection, keyOf(n), value);
}

QAction* RecentFiles::entry(int n) const
{
    return m_actions.action(QStringLiteral("f%1").arg(n));
}

QAction* RecentFiles::separator() const
{
    if (QMenu* file = m_actions.menu(QStringLiteral("file")))
        for (QAction* a : file->actions())
            if (a->objectName() == QLatin1String("sep3"))
                return a;
    return nullptr;
}

void RecentFiles::AddRecentFile()
{
    AddRecentFile(m_cd.FileName);
}

void RecentFiles::AddRecentFile(const QString& name)
{
    for (int n = 1; n <= kSlots; ++n) {
        if (isBlank(slot(n))) {
            setSlot(n, name);
            return;
        }
    }
    // Runs from the last slot down so that each name is read before its slot is overwritten: with
    // A, B, C, D stored, adding E leaves E, A, B, C and drops D.
    for (int n = kSlots; n > 1; --n)
        setSlot(n, slot(n - 1));
    setSlot(1, name);
}

void RecentFiles::LoadRecentFiles()
{
    bool any = false;
    for (int n = 1; n <= kSlots; ++n) {
        const QString value = slot(n);
        QAction* a = entry(n);
        if (!a)
            continue;
        const bool shown = !isBlank(value);
        if (shown) {
            // The caption is the path itself; a '&' in it must not become an access key.
            a->setText(QString(value).replace(QLatin1Char('&'), QLatin1String("&&")));
            // Keeps the raw path for caption(), since the visible text has its ampersands doubled:
            // "A&B.rtf" is shown from "A&&B.rtf".
            a->setData(value);
        }
        a->setVisible(shown);
        any = any || shown;
    }
    if (QAction* sep = separator())
        sep->setVisible(any);
}

QString RecentFiles::caption(int n) const
{
    const QAction* a = entry(n);
    return a ? a->data().toString() : QString();
}
