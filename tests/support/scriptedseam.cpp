/*
 * Stands in for the program's dialogs during tests by playing back a queue of answers in the order
 * they were scripted. Each dialog method describes its request in a Shown record and passes it to
 * next, which logs it and takes the front answer if its type fits. A missing or mismatched answer
 * fails the test and acts as a cancel, so the calling code can still finish. Progress is the
 * exception: it may go unscripted.
 */
#include "scriptedseam.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {

QString describe(const ScriptedSeam::Shown& s)
{
    return QStringLiteral("%1 \"%2\" titled \"%3\"").arg(s.kind, s.text, s.title);
}

} // namespace

void ScriptedSeam::answerBox(int answer)
{
    m_queue.push_back(BoxAnswer{answer});
}

// A filterIndex of 0 keeps the filter that the request itself proposes.
void ScriptedSeam::answerFile(const QString& fileName, int filterIndex)
{
    m_queue.push_back(FileAnswer{{fileName, filterIndex}});
}

void ScriptedSeam::answerColor(OleColor color)
{
    m_queue.push_back(color);
}

void ScriptedSeam::answerFont(const FontChoice& font)
{
    m_queue.push_back(font);
}

void ScriptedSeam::answerPrinter(std::function<void(QPrinter&)> configure)
{
    m_queue.push_back(PrinterAnswer{std::move(configure)});
}

void ScriptedSeam::cancel()
{
    m_queue.push_back(Cancel{});
}

void ScriptedSeam::answerPageSetup(const rtf::PageSetup& setup)
{
    m_queue.push_back(setup);
}

void ScriptedSeam::expectHelp()
{
    m_queue.push_back(HelpAnswer{});
}

// Lets the wait run to its end; cancelProgress makes it return at once as cancelled.
void ScriptedSeam::answerProgress()
{
    m_queue.push_back(ProgressAnswer{false});
}

void ScriptedSeam::cancelProgress()
{
    m_queue.push_back(ProgressAnswer{true});
}

QList<ScriptedSeam::Shown> ScriptedSeam::boxes() const
{
    QList<Shown> out;
    for (const Shown& s : m_shown)
        if (s.kind == QLatin1String("box"))
            out << s;
    return out;
}

// Returns null with cancelled set for a scripted cancel, an empty queue or an answer of another
// type. The request is logged in all these cases.
template <typename T> const T* ScriptedSeam::next(const Shown& shown, bool& cancelled)
{
    m_shown << shown;
    cancelled = false;
    if (m_queue.empty()) {
        // qFail records the failure but does not leave the function, so a cancel is returned as
        // well.
        QTest::qFail(qPrintable(QStringLiteral("unscripted %1").arg(describe(shown))), __FILE__,
                     __LINE__);
        cancelled = true;
        return nullptr;
    }
    if (std::holds_alternative<Cancel>(m_queue.front())) {
        m_queue.pop_front();
        cancelled = true;
        return nullptr;
    }
    if (!std::holds_alternative<T>(m_queue.front())) {
        QTest::qFail(
            qPrintable(QStringLiteral("%1 met a different scripted answer").arg(describe(shown))),
            __FILE__, __LINE__);
        // The misfit is dropped, so the next dialog meets the answer after it.
        m_queue.pop_front();
        cancelled = true;
        return nullptr;
    }
    // Holds a copy because pop_front destroys the queued answer. There is one for each T, so the
    // pointer is good until the next call with the same type.
    static thread_local T value;
    value = std::get<T>(m_queue.front());
    m_queue.pop_front();
    return &value;
}

int ScriptedSeam::messageBox(const MessageBoxRequest& r)
{
    Shown s;
    s.kind = QStringLiteral("box");
    s.text = r.text;
    s.detail = r.detail;
    s.title = r.title.isEmpty() ? defaultMessageBoxTitle() : r.title;
    s.buttons = r.buttons;
    s.icon = r.icon;
    // Runs before the box is logged and its answer taken, so the hook can still queue that answer.
    if (whileBoxShown)
        whileBoxShown();
    bool cancelled = false;
    const BoxAnswer* a = next<BoxAnswer>(s, cancelled);
    // A box with only an OK button cannot be cancelled, so it gives OK.
    if (!a)
        return r.buttons == MsgButtons::OK ? AnswerOK : AnswerCancel;
    return a->answer;
}

std::optional<FileDialogResult> ScriptedSeam::fileDialog(const FileDialogRequest& r)
{
    Shown s;
    s.kind = r.kind == FileDialogKind::Open ? QStringLiteral("open") : QStringLiteral("save");
    s.title = r.title;
    s.filter = r.filter;
    s.initDir = r.initDir;
    s.fileName = r.fileName;
    s.filterIndex = r.filterIndex;
    s.flags = r.overwritePrompt ? 2 : 0;
    bool cancelled = false;
    const FileAnswer* a = next<FileAnswer>(s, cancelled);
    if (!a)
        return std::nullopt;
    FileDialogResult result = a->result;
    if (result.filterIndex == 0)
        result.filterIndex = r.filterIndex;
    return result;
}

std::optional<OleColor> ScriptedSeam::colorDialog(const QString& title, OleColor initial)
{
    Shown s;
    s.kind = QStringLiteral("color");
    s.title = title;
    s.flags = int(initial);
    bool cancelled = false;
    const OleColor* a = next<OleColor>(s, cancelled);
    if (!a)
        return std::nullopt;
    return *a;
}

std::optional<FontChoice> ScriptedSeam::fontDialog(const QString& title, const FontChoice& initial,
                                                   int flags)
{
    Shown s;
    s.kind = QStringLiteral("font");
    s.title = title;
    s.text = initial.name;
    s.flags = flags;
    bool cancelled = false;
    const FontChoice* a = next<FontChoice>(s, cancelled);
    if (!a)
        return std::nullopt;
    return *a;
}

bool ScriptedSeam::printerDialog(const PrinterDialogRequest& r, QPrinter& printer)
{
    Shown s;
    s.kind = QStringLiteral("printer");
    s.title = r.title;
    s.flags = r.flags;
    bool cancelled = false;
    const PrinterAnswer* a = next<PrinterAnswer>(s, cancelled);
    if (!a)
        return false;
    if (a->configure)
        a->configure(printer);
    return true;
}

std::optional<rtf::PageSetup> ScriptedSeam::pageSetupDialog(const QString& title,
                                                            const rtf::PageSetup& initial)
{
    Shown s;
    s.kind = QStringLiteral("pagesetup");
    s.title = title;
    s.pageSetup = initial;
    bool cancelled = false;
    const rtf::PageSetup* a = next<rtf::PageSetup>(s, cancelled);
    if (!a)
        return std::nullopt;
    return *a;
}

void ScriptedSeam::showHelp(const QString& helpFile, int command)
{
    Shown s;
    s.kind = QStringLiteral("help");
    s.fileName = helpFile;
    s.flags = command;
    bool cancelled = false;
    next<HelpAnswer>(s, cancelled);
}

bool ScriptedSeam::waitWithProgress(const ProgressRequest& r)
{
    Shown s;
    s.kind = QStringLiteral("progress");
    s.text = r.text;
    // Without a progress answer in front, the wait is not logged and the queue stays untouched for
    // the dialog that follows.
    if (!m_queue.empty() && std::holds_alternative<ProgressAnswer>(m_queue.front())) {
        bool cancelled = false;
        // The front was just checked, so next cannot return null here.
        if (next<ProgressAnswer>(s, cancelled)->cancel)
            return false;
    }
    // As under the real box, the event loop runs until the work is done.
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (r.finished())
            loop.quit();
    });
    // Polls every 5 milliseconds; work that is already done skips the loop.
    tick.start(5);
    if (!r.finished())
        loop.exec();
    return true;
}
