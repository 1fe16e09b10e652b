#include "undosnapshot.h"

#include "platform/actionregistry.h"
#include "platform/documentcopy.h"
#include "platform/richtextcontrol.h"

#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

UndoSnapshot::UndoSnapshot(RichTextControl& rt, ActionRegistry& actions) : RT(rt)
{
    actions.on(QStringLiteral("Undo"), [this] { Undo_Click(); });
    QObject::connect(&RT, &RichTextControl::aboutToReplaceDocument, &RT,
                     [this] { RT_AboutToReplaceDocument(); });
    RT.document()->clearUndoRedoStacks();
}

UndoSnapshot::~UndoSnapshot() = default;

void UndoSnapshot::TakeRtfSnapshot()
{
    setMark();
}

void UndoSnapshot::TakeTextSnapshot()
{
    setMark();
}

void UndoSnapshot::setMark()
{
    m_emptyAtStart = false;
    m_detached.reset();
    RT.document()->clearUndoRedoStacks();
}

void UndoSnapshot::walkBackToMark()
{
    QTextDocument* doc = RT.document();
    // The change handler must not write into the history while it is being walked back.
    const QSignalBlocker quiet(&RT);
    QTextCursor at(doc);
    for (int steps = doc->availableUndoSteps(); steps > 0; --steps)
        doc->undo(&at);
    doc->clearUndoRedoStacks(QTextDocument::RedoStack);
}

void UndoSnapshot::Undo_Click()
{
    RichTextControl& rt = RT;
    const int caret = rt.SelStart();
    if (m_emptyAtStart || m_detached) {
        m_restoring = true;
        auto done = qScopeGuard([this] { m_restoring = false; });
        if (m_detached)
            rt.setTextFrom(*m_detached);
        else
            rt.setText(QString());
        // The document now is the snapshot, so a mark at its start stands for it again.
        setMark();
    } else {
        walkBackToMark();
        emit rt.Change();
    }
    rt.setSelStart(caret);
}

void UndoSnapshot::RT_AboutToReplaceDocument()
{
    if (m_restoring || m_emptyAtStart || m_detached)
        return;
    // Replacing the content clears RT's history. The document is about to go anyway, so walk
    // it back to the mark and keep that.
    walkBackToMark();
    m_detached = copyOfDocument(*RT.document());
}
