// Undo after a key press, after a format command and after Open, in the real main window;
// Select All + Bold and its Undo on the whole document, with the window shown and never shown
// (which lays nothing out: the floor the shown one is held to).

#include "benchdata.h"
#include "benchseam.h"
#include "benchwindow.h"
#include "chrome/toolbars.h"
#include "editing/undosnapshot.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// One main window with a document loaded, ready to be pressed and undone. The member order
// matters: settings reads the path of dir, w keeps using seam and settings, and rt is looked up
// inside w. Destruction runs the other way, so the window goes before what it was built on.
struct Window
{
    QTemporaryDir dir;
    BenchSeam seam;
    SettingsStore settings{dir.path()};
    frmword w{seam, settings};
    RichTextControl& rt = *documentOf(w);

    // With shown false the window gets its text and caret but is never painted. A file that cannot
    // be loaded shows up as an empty text, which the callers test before they measure.
    explicit Window(const QString& file, bool shown = true)
    {
        w.programEnd().hook = [] {};
        rt.LoadFile(benchDataDir() + QLatin1Char('/') + file);
        // The document's own file, so Open asks whether to save it rather than for a name.
        w.state().CurrentFile = benchDataDir() + QLatin1Char('/') + file;
        if (shown)
            w.show();
        // Handles the events of loading and showing now, so that the first measured step does not
        // pay for them.
        QApplication::processEvents();
        rt.setFocus();
        rt.setSelStart(rt.Text().size() / 2);
    }

    // Takes only 'a' to 'z', since the key code is counted from Key_A: 'x' gives Key_A + 23, which
    // is Key_X. Events are not processed here, so a repaint the key leaves queued falls into the
    // time of the Undo that follows.
    void press(char c)
    {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(&rt, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_A + (c - 'a'), Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(&rt, &up);
    }
};

// Times only the Undo, not the prepare step that gives it something to undo. One window serves
// every iteration, so each starts from the document the previous Undo left.
template <typename Prepare>
void timeUndo(benchmark::State& state, const QString& file, Prepare prepare)
{
    Window win(file);
    if (win.rt.Text().isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    for (auto _ : state) {
        prepare(win);
        const auto start = std::chrono::steady_clock::now();
        win.w.undo().Undo_Click();
        // Undo may only queue its repaint; running the queue before the clock is read counts that
        // work too.
        QApplication::processEvents();
        // The library wants seconds here, whatever unit it reports: 0.012 is shown as 12 ms. It
        // uses this value only because the registration asks for UseManualTime.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Select All, then the format bar's Bold, until the view has painted; then Undo of it.
void selectAllBold(benchmark::State& state, const QString& file, bool shown, bool timeUndo)
{
    Window win(file, shown);
    if (win.rt.Text().isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    // Both halves run in every iteration, whichever one is reported: Undo needs the formatting
    // before it, and the next formatting needs the document put back.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        win.w.actions().action(QStringLiteral("selectall"))->trigger();
        win.w.actions().action(formatButtonName(FormatButton::Bold))->trigger();
        QApplication::processEvents();
        const double format = since(start);
        start = std::chrono::steady_clock::now();
        win.w.undo().Undo_Click();
        QApplication::processEvents();
        state.SetIterationTime(timeUndo ? since(start) : format);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform as it is constructed. It
    // replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char* doc : {"office-1mb.rtf", "office-10mb.rtf"}) {
        const QString file = QString::fromLatin1(doc);
        // The lambda holds its own copy of file, because it runs from RunSpecifiedBenchmarks, long
        // after this loop has ended.
        benchmark::RegisterBenchmark(
            (std::string("undo/after-key/") + doc).c_str(),
            [file](benchmark::State& s) { timeUndo(s, file, [](Window& win) { win.press('x'); }); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(50);
        benchmark::RegisterBenchmark(
            (std::string("undo/after-format/") + doc).c_str(),
            [file](benchmark::State& s) {
                timeUndo(s, file, [](Window& win) {
                    // Selects five characters from the caret in the middle, so the command has
                    // text to work on; it is set again before each Undo.
                    win.rt.setSelLength(5);
                    win.w.actions().action(QStringLiteral("SuperScript"))->trigger();
                });
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        benchmark::RegisterBenchmark(
            (std::string("undo/after-open/") + doc).c_str(),
            [file](benchmark::State& s) {
                timeUndo(s, file, [file](Window& win) {
                    // The seam hands this path to the open dialog and answers No to boxes, so Open
                    // runs through without a user and loads the same document again.
                    win.seam.file = benchDataDir() + QLatin1Char('/') + file;
                    win.w.actions().action(QStringLiteral("open"))->trigger();
                });
            })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    // Registers four runs, such as format/select-all-bold/shown/office-10mb.rtf and
    // undo/select-all-bold/no-view/office-10mb.rtf. Here timeUndo is the loop's flag, which hides
    // the function of that name.
    for (const bool shown : {true, false})
        for (const bool timeUndo : {false, true}) {
            const std::string name = std::string(timeUndo ? "undo" : "format") +
                                     "/select-all-bold/" + (shown ? "shown" : "no-view") +
                                     "/office-10mb.rtf";
            benchmark::RegisterBenchmark(name.c_str(),
                                         [shown, timeUndo](benchmark::State& s) {
                                             selectAllBold(s, QStringLiteral("office-10mb.rtf"),
                                                           shown, timeUndo);
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
