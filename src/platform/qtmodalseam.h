#pragma once

#include "modalseam.h"

#include <QPointer>

class QWidget;
class HelpViewer;
class QMessageBox;

// Widens a box to its title and its longest line of text, within the screen.
void fitMessageBox(QMessageBox& box);

// The seam as the user meets it: Qt's message boxes and dialogs.
class QtModalSeam : public ModalSeam
{
public:
    explicit QtModalSeam(QWidget* parent = nullptr);
    ~QtModalSeam() override;

    void setParent(QWidget* parent) { m_parent = parent; }

    int messageBox(const MessageBoxRequest& request) override;
    std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) override;
    std::optional<OleColor> colorDialog(const QString& title, OleColor initial) override;
    std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial,
                                         int flags) override;
    bool printerDialog(const PrinterDialogRequest& request, QPrinter& printer) override;
    std::optional<rtf::PageSetup> pageSetupDialog(const QString& title,
                                                  const rtf::PageSetup& initial) override;
    bool waitWithProgress(const ProgressRequest& request) override;
    void showHelp(const QString& helpFile, int command) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<HelpViewer> m_help;
};
