#pragma once

#include "fileformat.h"

#include <QString>

// The window-level state the commands share.
struct SharedState
{
    QString CurrentFile;
    FileFormat CurrentFileType = FileFormat::Rtf;
    QString LastAnswer = QStringLiteral("2");
    int FindPos = 0;
    bool CancelClose = false;
    bool Loaded = false;
};
