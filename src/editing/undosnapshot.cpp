#include "undosnapshot.h"

#include "app/frmword.h"
#include "app/pendingcommands.h"

UndoSnapshot::UndoSnapshot(frmword& window) : w(window) { disablePending(w, {"Undo"}); }

void UndoSnapshot::TakeRtfSnapshot() {}

void UndoSnapshot::TakeTextSnapshot() {}

void UndoSnapshot::Undo_Click() {}
