// One line of plain text of 8 MB and 60 MB in the shown main window: the time from LoadFile
// until the view has painted it, and key presses with the caret in the middle of the line
// (typing, and an arrow after each, the step Qt would take over the whole line).

#include "benchseam.h"
#include "benchwindow.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

const QSize kWindowSize(900, 700);
constexpr int kPresses = 40;

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// sendEvent delivers both events before it returns, and processEvents then handles what the key
// left queued, such as a posted repaint. The result is therefore the whole cost of one key press,
// not just of its handler.
double press(QWidget* target, int key, const QString& text)
{
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
    return since(start);
}

// Nearest rank on a sorted copy; v must hold at least one sample. With 40 samples, p = 0.5 gives
// 0.5 * 39 + 0.5 = 20, so v[20]; p = 0.99 gives 39.11, cut to 39, the slowest press.
double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void longLine(benchmark::State& state, int megabytes)
{
    // Declared before the settings and the window, so it is destroyed after them and the directory
    // outlives both.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return state.SkipWithError("cannot write the file");
        // No newline is written, so the file is one line. For 8 MB that is 8388608 / 6 = 1398101
        // repeats, or 8388606 bytes. The enclosing block closes the file before it is loaded.
        file.write(QByteArray("words ").repeated((megabytes << 20) / 6));
    }
    BenchSeam seam;
    SettingsStore settings(dir.filePath(QStringLiteral("config")));
    frmword w(seam, settings);
    w.programEnd().hook = [] {};
    RichTextControl& rt = *documentOf(w);
    rt.progressDelayMs = 60 * 60 * 1000;
    w.resize(kWindowSize);
    w.show();
    QApplication::processEvents();
    double open = 0;
    std::vector<double> typing, arrows;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rt.LoadFile(path);
        // repaint draws at once instead of queueing an update, so the time taken next includes the
        // painting.
        rt.viewport()->repaint();
        open = since(start);
        rt.setFocus();
        rt.setSelStart(int(rt.document()->characterCount() / 2));
        QApplication::processEvents();
        // Letters run from a to z and start again at i = 26. Arrows go left on even i and right on
        // odd, so each pair of rounds moves the caret on by two characters and it stays near the
        // middle.
        for (int i = 0; i < kPresses; ++i) {
            typing.push_back(press(&rt, Qt::Key_A + i % 26, QString(QChar(u'a' + i % 26))));
            arrows.push_back(press(&rt, i % 2 ? Qt::Key_Right : Qt::Key_Left, QString()));
        }
    }
    state.counters["open_shown_ms"] = open;
    state.counters["type_p50_ms"] = percentile(typing, 0.5);
    state.counters["type_p99_ms"] = percentile(typing, 0.99);
    state.counters["arrow_p50_ms"] = percentile(arrows, 0.5);
    state.counters["arrow_p99_ms"] = percentile(arrows, 0.99);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One pass is enough for the percentiles, which come from its 40 presses of each kind. The
    // library's own time covers the load and all the presses together; the counters separate them.
    for (int megabytes : {8, 60})
        benchmark::RegisterBenchmark(("longline/" + std::to_string(megabytes) + "mb").c_str(),
                                     [megabytes](benchmark::State& s) { longLine(s, megabytes); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
