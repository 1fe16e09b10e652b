#pragma once

#include "olecolor.h"
#include "rtf/pagesetup.h"

#include <QString>
#include <functional>
#include <optional>

class QPrinter;

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Error, Question, Exclamation, Information };

// The answers, as the commands compare them.
enum MsgAnswer { AnswerOK = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

struct MessageBoxRequest
{
    QString text;
    QString title; // empty: the application's default title
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    // Shown under the text, smaller: which file and why, where the text is a fixed one.
    QString detail;
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString filter; // "label|pattern|label|pattern"
    int filterIndex = 1;
    QString initDir;
    QString fileName;
    bool overwritePrompt = false;
};

struct FileDialogResult
{
    QString fileName;
    int filterIndex = 1;
};

struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    OleColor color = 0;
};

struct PrinterDialogRequest
{
    QString title;
    int flags = 0;
};

// Work under way that the user may stop: finished is asked while the box is up, fraction gives
// how far it is, from 0 to 1.
struct ProgressRequest
{
    QString text;
    std::function<bool()> finished;
    std::function<double()> fraction;
};

// Every modal interaction of the program passes here, so that tests can answer it.
class ModalSeam
{
public:
    virtual ~ModalSeam() = default;

    virtual int messageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<FileDialogResult> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<OleColor> colorDialog(const QString& title, OleColor initial) = 0;
    virtual std::optional<FontChoice> fontDialog(const QString& title, const FontChoice& initial,
                                                 int flags) = 0;
    // Configures printer; false when cancelled.
    virtual bool printerDialog(const PrinterDialogRequest& request, QPrinter& printer) = 0;
    // Paper, orientation and margins, starting from initial; nothing when cancelled.
    virtual std::optional<rtf::PageSetup> pageSetupDialog(const QString& title,
                                                          const rtf::PageSetup& initial) = 0;
    // Shows the progress of work under way, with a Cancel button, until it is finished; the
    // windows go on painting meanwhile. False when the user cancelled.
    virtual bool waitWithProgress(const ProgressRequest& request) = 0;
    // Opens the help viewer at its contents; not modal.
    virtual void showHelp(const QString& helpFile, int command) = 0;
};

inline QString defaultMessageBoxTitle()
{
    return QStringLiteral("Tolvanpad");
}

inline int MsgBox(ModalSeam& seam, const QString& text, MsgButtons buttons = MsgButtons::OK,
                  MsgIcon icon = MsgIcon::None, const QString& title = {},
                  const QString& detail = {})
{
    return seam.messageBox({text, title, buttons, icon, detail});
}
