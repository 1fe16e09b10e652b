// Opening a document into the shown window until its text is painted, three ways in one run:
//   open/shown      LoadFile as the program does it
//   open/in-place   the document read into the control's own, shown document and the caret
//                   moved to its start (how opening worked before)
//   read/no-view    the same bytes read into a document no view shows (the floor)

#include "benchdata.h"
#include "benchseam.h"
#include "benchwindow.h"
#include "platform/rtf/rtfreader.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QSize kWindowSize(900, 700);

// Watches for a paint event on the widget it is installed on. Returning false lets the event go on
// to the widget, which still paints as usual.
struct PaintSeen : QObject
{
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

enum class Way { Shown, InPlace, NoView };

void open(benchmark::State& state, const QString& name, Way way)
{
    const QString path = benchDataDir() + QLatin1Char('/') + name;
    // Read here only to find out whether the document is there. The timed part of every way reads
    // the file again from its path, so disk access is counted in all three.
    const QByteArray bytes = benchFile(name);
    if (bytes.isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    for (auto _ : state) {
        if (way == Way::NoView) {
            QElapsedTimer t;
            t.start();
            QTextDocument doc;
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            rtf::readRtf(doc, f.readAll());
            // The library expects seconds: 250,000,000 ns becomes 0.25. The time is taken while
            // the document still exists, so its destruction is left out.
            state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
            continue;
        }
        // Each pass gets its own settings directory and window, so nothing opened in one pass
        // carries over to the next. Building them happens before the timer starts.
        QTemporaryDir dir;
        BenchSeam seam;
        SettingsStore settings(dir.path());
        frmword w(seam, settings);
        w.programEnd().hook = [] {};
        RichTextControl& rt = *documentOf(w);
        w.resize(kWindowSize);
        w.show();
        // Handles the events from showing the empty window before the filter is installed.
        // Otherwise that first paint could be taken for the document's and end the wait too early.
        QApplication::processEvents();
        PaintSeen seen;
        rt.viewport()->installEventFilter(&seen);
        QElapsedTimer t;
        t.start();
        if (way == Way::Shown) {
            rt.LoadFile(path);
        } else {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            rtf::readRtf(*rt.document(), f.readAll());
            rt.setTextCursor(QTextCursor(rt.document()));
        }
        // The flag is set just before the viewport paints, but processEvents returns only after
        // the event has been handled, so the painting is included. If the viewport was already
        // painted during the load, the loop is not entered.
        while (!seen.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        rt.viewport()->removeEventFilter(&seen);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::pair<const char*, Way> ways[] = {{"open/shown/", Way::Shown},
                                                {"open/in-place/", Way::InPlace},
                                                {"read/no-view/", Way::NoView}};
    for (const char* doc : {"office-10mb.rtf", "office-40mb.rtf", "minimal-10mb.rtf"}) {
        for (const auto& [prefix, way] : ways) {
            const QString file = QString::fromLatin1(doc);
            // A plain copy, because a structured binding cannot be captured by a lambda before
            // C++20. The lambda holds its values by copy since it runs long after this loop has
            // ended.
            const Way w = way;
            // UseManualTime makes the library report the values given to SetIterationTime, which
            // keeps window setup and teardown out of the result.
            benchmark::RegisterBenchmark((std::string(prefix) + doc).c_str(),
                                         [file, w](benchmark::State& s) { open(s, file, w); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
