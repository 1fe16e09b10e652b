// From process start to the main window shown and first painted, against a bare main window
// holding a QTextEdit. Each iteration starts a fresh process of this program.

#include "benchseam.h"
#include "benchwindow.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// The parent's reading is subtracted from the child's, so the clock must count from a start shared
// by all processes, as the steady clock does on Linux.
qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Prints the milliseconds since `spawned` at show and at first paint, then quits.
struct PaintWatch : QObject
{
    qint64 spawned;
    qint64 shown = 0;
    explicit PaintWatch(qint64 s) : spawned(s) {}
    // The filter runs before the widget handles the event, so the second number is when the first
    // paint arrives. Quitting is queued to let that paint finish, and removing the filter keeps
    // the output to one line. `shown` must be set by then, which relies on the paint coming from
    // the event loop after show() returns.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            std::printf("%f %f\n", (shown - spawned) / 1e6, (nowNs() - spawned) / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            o->removeEventFilter(this);
        }
        return false;
    }
};

int child(int argc, char** argv, bool ours, qint64 spawned)
{
    // Built after `spawned` was taken, so creating the application counts towards both times, as
    // do the settings and window below.
    QApplication app(argc, argv);
    PaintWatch watch(spawned);
    if (ours) {
        QTemporaryDir dir;
        BenchSeam seam;
        SettingsStore settings(dir.path());
        frmword w(seam, settings);
        w.programEnd().hook = [] {};
        RichTextControl& rt = *documentOf(w);
        rt.viewport()->installEventFilter(&watch);
        w.show();
        watch.shown = nowNs();
        return app.exec();
    }
    QMainWindow w;
    auto* edit = new QTextEdit(&w);
    w.setCentralWidget(edit);
    w.resize(800, 600);
    edit->viewport()->installEventFilter(&watch);
    w.show();
    watch.shown = nowNs();
    return app.exec();
}

// Starts this program again for each pass and reads the two times it prints. Both arrive in
// milliseconds: a paint at 120.5 is passed on as 0.1205 seconds.
void startup(benchmark::State& state, bool ours)
{
    const QString self = QString::fromLocal8Bit(qgetenv("TOLVANPAD_BENCH_SELF"));
    double shown = 0, painted = 0;
    for (auto _ : state) {
        QProcess p;
        p.setProgram(self);
        // Taken before the process is started, so the system's work of launching and loading it is
        // included.
        const qint64 spawned = nowNs();
        p.setArguments({ours ? QStringLiteral("--child=ours") : QStringLiteral("--child=bare"),
                        QString::number(spawned)});
        p.start();
        p.waitForFinished(30000);
        const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
        // A child that crashed, or had not finished within 30 seconds, does not leave the two
        // numbers, and the benchmark stops with an error.
        if (parts.size() != 2)
            return state.SkipWithError("child failed");
        shown += parts[0].toDouble();
        painted += parts[1].toDouble();
        state.SetIterationTime(parts[1].toDouble() / 1000.0);
    }
    state.counters["shown_ms"] = shown / state.iterations();
    state.counters["painted_ms"] = painted / state.iterations();
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the user has chosen and otherwise uses offscreen. The children inherit the
    // variable, so they run on the same one.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Checked before QCoreApplication is created, because a process may hold only one application
    // object and the child needs a QApplication. The 8 is the length of "--child="; anything but
    // "ours" after it gives the bare window.
    if (argc >= 3 && std::strncmp(argv[1], "--child=", 8) == 0) {
        const bool ours = std::strcmp(argv[1] + 8, "ours") == 0;
        const qint64 spawned = QByteArray(argv[2]).toLongLong();
        // Passes on the program name alone, so QApplication does not see the child's own
        // arguments.
        int childArgc = 1;
        return child(childArgc, argv, ours, spawned);
    }
    qputenv("TOLVANPAD_BENCH_SELF", argv[0]);
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("startup/tolvanpad", startup, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("startup/bare-qmainwindow", startup, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
