#pragma once

#include <QStringList>

class frmword;

// Entries whose commands are not built yet stay visible but disabled, never silent.
void disablePending(frmword& w, const QStringList& actionNames);
