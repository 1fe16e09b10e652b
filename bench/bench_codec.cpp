// Reading and writing RTF against Qt's own HTML import and export of the same document.

#include "benchdata.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

// The file is loaded once, outside the timed loop. Each pass parses it into a new QTextDocument,
// so building and destroying that document is part of the measured time.
void readRtf(benchmark::State& state, const QString& name)
{
    const QByteArray rtf = benchFile(name + QStringLiteral(".rtf"));
    if (rtf.isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    for (auto _ : state) {
        QTextDocument doc;
        rtf::readRtf(doc, rtf);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    // Total bytes over all passes, from which the library reports a rate; 20 passes over 1,000,000
    // bytes count as 20,000,000.
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void setHtml(benchmark::State& state, const QString& name)
{
    const QString html = QString::fromUtf8(benchFile(name + QStringLiteral(".html")));
    if (html.isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.characterCount());
    }
}

// The document is parsed once before the loop, so only turning it back into RTF is timed. toHtml
// starts from the same RTF, so both writers work on the same content.
void writeRtf(benchmark::State& state, const QString& name)
{
    QTextDocument doc;
    rtf::readRtf(doc, benchFile(name + QStringLiteral(".rtf")));
    for (auto _ : state)
        benchmark::DoNotOptimize(rtf::writeRtf(doc).size());
}

void toHtml(benchmark::State& state, const QString& name)
{
    QTextDocument doc;
    rtf::readRtf(doc, benchFile(name + QStringLiteral(".rtf")));
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.toHtml().size());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed. With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const char* doc : {"office-1mb", "office-10mb", "office-40mb"}) {
        const QString name = QString::fromLatin1(doc);
        benchmark::RegisterBenchmark((std::string("read/rtf/") + doc).c_str(), readRtf, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("read/setHtml/") + doc).c_str(), setHtml, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("write/rtf/") + doc).c_str(), writeRtf, name)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("write/toHtml/") + doc).c_str(), toHtml, name)
            ->Unit(benchmark::kMillisecond);
    }
    // These documents are registered for the RTF reader only, so they need no .html counterpart.
    for (const char* doc : {"minimal-1mb", "minimal-10mb", "minimal-40mb"})
        benchmark::RegisterBenchmark((std::string("read/rtf/") + doc).c_str(), readRtf,
                                     QString::fromLatin1(doc))
            ->Unit(benchmark::kMillisecond);
    // Runs after QGuiApplication has taken its own options out of argv, leaving the rest for the
    // benchmark library to parse.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
