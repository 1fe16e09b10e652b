#pragma once

#include <QString>

// How an offer to save the document ended.
struct SaveResult
{
    enum class End { NothingWritten, Written, OverwriteCancelled, WriteFailed };

    End end = End::NothingWritten;
    QString path; // the file written

    bool wrote() const { return end == End::Written; }
    bool failed() const { return end == End::WriteFailed; }
};
