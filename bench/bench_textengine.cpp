// What Qt's text engine alone costs for the paragraph the typing benchmark's "start" rows type
// into, the first of each office document, against an empty paragraph: laying it out again
// after a letter is typed at its start, and drawing its lines. A key that carries a word over
// every line of the paragraph pays both whole, whatever the view around them does.
//
// draw/first-line-clip draws the whole paragraph with the painter clipped to its first line:
// clipped glyphs are still fetched and placed, so painting part of a paragraph costs well over
// that part's share.

#include "benchdata.h"
#include "platform/rtf/rtfreader.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The view's text width in the typing benchmark's window.
constexpr double kLineWidth = 850;

struct Paragraph
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont font;
};

Paragraph firstParagraph(const QString& file)
{
    if (file.isEmpty())
        return {QString(), {}, QFont()};
    const QByteArray rtf = benchFile(file);
    if (rtf.isEmpty())
        return {};
    QTextDocument doc;
    rtf::readRtf(doc, rtf);
    const QTextBlock block = doc.firstBlock();
    return {block.text(), block.textFormats(), block.charFormat().font()};
}

int layOut(QTextLayout& layout)
{
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kLineWidth);
        line.setPosition(QPointF(0, line.height() * lines++));
    }
    layout.endLayout();
    return lines;
}

// The letter typed at the paragraph's start, its formats moved along.
std::unique_ptr<QTextLayout> typedAtStart(const Paragraph& p, int n)
{
    auto layout = std::make_unique<QTextLayout>(QChar(u'a' + n % 26) + p.text, p.font);
    QList<QTextLayout::FormatRange> formats = p.formats;
    for (QTextLayout::FormatRange& f : formats) {
        if (f.start == 0)
            ++f.length;
        else
            ++f.start;
    }
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    return layout;
}

void layoutAfterKey(benchmark::State& state, const QString& file)
{
    const Paragraph p = firstParagraph(file);
    if (!file.isEmpty() && p.text.isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    int n = 0, lines = 0;
    for (auto _ : state) {
        std::unique_ptr<QTextLayout> layout = typedAtStart(p, n++);
        lines = layOut(*layout);
        benchmark::DoNotOptimize(layout->boundingRect());
    }
    state.counters["chars"] = double(p.text.size());
    state.counters["lines"] = lines;
}

enum class Draw { AllLines, FirstLine, AllClippedToFirstLine };

void draw(benchmark::State& state, const QString& file, Draw what)
{
    const Paragraph p = firstParagraph(file);
    if (!file.isEmpty() && p.text.isEmpty())
        return state.SkipWithError("document missing; run bench/run");
    std::unique_ptr<QTextLayout> layout = typedAtStart(p, 0);
    const int lines = layOut(*layout);
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF first = layout->lineAt(0).rect();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        if (what == Draw::FirstLine) {
            layout->lineAt(0).draw(&painter, QPointF());
            continue;
        }
        if (what == Draw::AllClippedToFirstLine)
            painter.setClipRect(first);
        layout->draw(&painter, QPointF());
    }
    state.counters["lines"] = lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const char* doc : {"", "office-1mb.rtf", "office-10mb.rtf", "office-40mb.rtf"}) {
        const QString file = QString::fromLatin1(doc);
        const std::string name = std::string("textengine/") + (*doc ? doc : "empty");
        benchmark::RegisterBenchmark((name + "/layout").c_str(), [file](benchmark::State& s) {
            layoutAfterKey(s, file);
        })->Unit(benchmark::kMicrosecond);
        const std::pair<Draw, const char*> draws[] = {
            {Draw::AllLines, "/draw/all-lines"},
            {Draw::FirstLine, "/draw/first-line"},
            {Draw::AllClippedToFirstLine, "/draw/first-line-clip"}};
        for (const auto& [what, suffix] : draws)
            benchmark::RegisterBenchmark((name + suffix).c_str(), [file, what = what](
                                                                      benchmark::State& s) {
                draw(s, file, what);
            })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
