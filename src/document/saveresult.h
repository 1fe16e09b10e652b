#pragma once

#include <QString>

// How an offer to save the document ended.
struct SaveResult
{
    enum class End { NothingWritten, Written, Cancelled, OverwriteCancelled, WriteFailed };

    End end = End::NothingWritten;
    QString path; // the file written

    bool wrote() const { return end == End::Written; }
    bool failed() const { return end == End::WriteFailed; }
    // The user called the offer off: the command that made it must not go on.
    bool cancelled() const { return end == End::Cancelled || end == End::OverwriteCancelled; }
};
