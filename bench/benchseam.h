#pragma once

// A seam for benchmarks: every box answers No, every open dialog gives one fixed file and
// every save dialog is cancelled, so nothing is ever written over the benchmark's documents.

#include "platform/modalseam.h"

#include <QCoreApplication>

class BenchSeam : public ModalSeam
{
public:
    QString file;

    int messageBox(const MessageBoxRequest&) override { return AnswerNo; }
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) override
    {
        if (request.kind == FileDialogKind::Save)
            return std::nullopt;
        return FileDialogResult{file, 3};
    }
    std::optional<OleColor> colorDialog(const QString&, OleColor c) override { return c; }
    std::optional<FontChoice> fontDialog(const QString&, const FontChoice& f, int) override
    {
        return f;
    }
    bool printerDialog(const PrinterDialogRequest&, QPrinter&) override { return false; }
    std::optional<rtf::PageSetup> pageSetupDialog(const QString&, const rtf::PageSetup&) override
    {
        return std::nullopt;
    }
    bool waitWithProgress(const ProgressRequest& request) override
    {
        while (!request.finished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return true;
    }
    void showHelp(const QString&, int) override {}
};
