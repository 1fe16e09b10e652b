// Replace All and one Find Next step on large documents, in a shown editor as the user has it,
// until the view has painted what the command left; Replace All also in a control never shown,
// which lays nothing out: the floor the shown one is held to.
#include "platform/richtextcontrol.h"
#include "search/searchengine.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One match of "needle" in every 100 characters, in paragraphs of 500.
QString document(int megabytes)
{
    const QString unit = QStringLiteral("The quick brown fox jumps over the lazy dog and finds a "
                                        "needle in the hay, then runs home again; ");
    Q_ASSERT(unit.size() == 100 - 1);
    QString text;
    const int units = megabytes * 10'000;
    text.reserve(units * 100 + 16);
    for (int i = 0; i < units; ++i) {
        text += unit;
        text += (i % 5 == 4) ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    text += QStringLiteral("haystackend");
    return text;
}

std::unique_ptr<RichTextControl> shownBox(int megabytes, bool shown = true)
{
    auto box = std::make_unique<RichTextControl>();
    box->resize(900, 700);
    if (shown)
        box->show();
    box->setText(document(megabytes));
    QApplication::processEvents();
    return box;
}

void replaceAllMatches(benchmark::State& state, int megabytes, bool shown)
{
    auto box = shownBox(megabytes, shown);
    SearchState values;
    // Each pass swaps the words back, so every pass replaces the same number of matches.
    const QString words[2] = {QStringLiteral("needle"), QStringLiteral("thread")};
    int pass = 0;
    int count = 0;
    for (auto _ : state) {
        SearchRequest r;
        r.text = words[pass % 2];
        count = replaceAll(*box, values, r, words[(pass + 1) % 2]);
        QApplication::processEvents(); // the view shows the last replacement
        ++pass;
        state.PauseTiming();
        box->document()->clearUndoRedoStacks();
        state.ResumeTiming();
    }
    state.counters["matches"] = count;
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// The only match is at the very end: one step reads the whole document.
void findNextToTheEnd(benchmark::State& state, int megabytes)
{
    auto box = shownBox(megabytes);
    SearchState values;
    values.Strr = QStringLiteral("haystackend");
    int found = -1;
    for (auto _ : state) {
        state.PauseTiming();
        box->setSelStart(0);
        state.ResumeTiming();
        found = findNextFromWindow(*box, values, 0);
        benchmark::DoNotOptimize(found);
    }
    if (found < 0)
        state.SkipWithError("the match was not found");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const int mb : {1, 10, 40}) {
        const std::string size = std::to_string(mb) + "MB";
        for (const bool shown : {true, false})
            benchmark::RegisterBenchmark(
                (std::string(shown ? "ReplaceAll/shown/" : "ReplaceAll/no-view/") + size).c_str(),
                [mb, shown](benchmark::State& s) { replaceAllMatches(s, mb, shown); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(mb == 1    ? 10
                             : mb == 10 ? 3
                                        : 2);
        benchmark::RegisterBenchmark(("FindNext/" + size).c_str(), findNextToTheEnd, mb)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
