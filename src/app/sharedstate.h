/*
 * Keeps plain values that commands read by reference, and builds the window titles from a path.
 */
#pragma once

#include "platform/richtextcontrol.h"

#include <QString>

// The window-level state the commands share.
struct SharedState
{
    QString CurrentFile;
    FileFormat CurrentFileType = FileFormat::Rtf;
    QString LastAnswer = QStringLiteral("2");
    int FindPos = 0;
    bool CancelClose = false;
    // WindowGeometry::Form_Resize stores no size while this is false.
    bool Loaded = false;
};

namespace titles {
inline QString startup()
{
    return QStringLiteral("untitled-tolvanpad  ");
}
inline QString opened(const QString& path)
{
    return path + QStringLiteral(" -  tolvanpad");
}
// One space follows the dash here, two in opened().
inline QString saved(const QString& path)
{
    return path + QStringLiteral(" - tolvanpad");
}
} // namespace titles
