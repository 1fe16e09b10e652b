#pragma once

// A seam for benchmarks: every box answers No, every file dialog gives one fixed file.

#include "platform/modalseam.h"

class BenchSeam : public ModalSeam
{
public:
    QString file;

    int messageBox(const MessageBoxRequest&) override { return vbNo; }
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest&) override
    {
        return FileDialogResult{file, 3};
    }
    std::optional<OleColor> colorDialog(const QString&, OleColor c) override { return c; }
    std::optional<FontChoice> fontDialog(const QString&, const FontChoice& f, int) override
    {
        return f;
    }
    bool printerDialog(const PrinterDialogRequest&, QPrinter&) override { return false; }
    void showHelp(const QString&, int) override {}
};
