#pragma once

#include "platform/modalseam.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <variant>

// Answers the program's boxes and dialogs from a queue and records each one. Meeting a box
// or dialog that was not scripted fails the running test, naming it.
class ScriptedSeam : public ModalSeam
{
public:
    struct Cancel
    {
    };

    struct Shown
    {
        QString kind; // "box", "open", "save", "color", "font", "printer", "help", "progress"
        QString text;
        QString detail;
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        QString filter;
        QString initDir;
        QString fileName;
        int filterIndex = 0;
        int flags = 0;
        std::optional<rtf::PageSetup> pageSetup; // where a page-setup dialog started
    };

    // Queue entries, in the order the program will meet them.
    void answerBox(int answer);
    // filterIndex 0: the entry the dialog starts on, as when the user leaves the list alone.
    void answerFile(const QString& fileName, int filterIndex = 1);
    void answerColor(OleColor color);
    void answerFont(const FontChoice& font);
    // A printer dialog accepted; the callback may configure the printer (PDF output).
    void answerPrinter(std::function<void(QPrinter&)> configure = {});
    void cancel(); // the next dialog or box is cancelled
    void answerPageSetup(const rtf::PageSetup& setup);
    void expectHelp();
    // Whether a progress box shows depends on how long the work takes, so one that is not
    // scripted is left up until its work is done, and not recorded. Scripted, it must show:
    // left up, or cancelled at once.
    void answerProgress();
    void cancelProgress();

    // Runs while each message box is up: what the real box does to the windows around it.
    std::function<void()> whileBoxShown;

    const QList<Shown>& shown() const { return m_shown; }
    QList<Shown> boxes() const;
    void clearShown() { m_shown.clear(); }
    bool allAnswered() const { return m_queue.empty(); }
    int pending() const { return int(m_queue.size()); }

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
    struct BoxAnswer
    {
        int answer;
    };
    struct FileAnswer
    {
        FileDialogResult result;
    };
    struct PrinterAnswer
    {
        std::function<void(QPrinter&)> configure;
    };
    struct HelpAnswer
    {
    };
    struct ProgressAnswer
    {
        bool cancel = false;
    };
    using Answer = std::variant<Cancel, BoxAnswer, FileAnswer, OleColor, FontChoice, PrinterAnswer,
                                rtf::PageSetup, HelpAnswer, ProgressAnswer>;

    template <typename T> const T* next(const Shown& shown, bool& cancelled);

    std::deque<Answer> m_queue;
    QList<Shown> m_shown;
};
