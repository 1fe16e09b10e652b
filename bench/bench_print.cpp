// Printing a large document to PDF: the program's own print path against Qt's stock one on
// the same document.

#include "benchdata.h"
#include "platform/richtextcontrol.h"
#include "platform/rtf/picture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kParagraphs = 9000;
constexpr int kCharactersPerParagraph = 280; // about 2.5 million characters in all

// Builds a colour pattern in memory and returns it encoded as PNG. The remainders keep each
// channel within 0 to 255: at x = 60 red is 300 % 256 = 44.
QByteArray pngPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, (x + y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Seeded, so every run prints the same pages: fonts, sizes, colours, styles, alignment,
// bullets and a picture every few hundred paragraphs.
void fillDocument(RichTextControl& rt)
{
    static const char* const words[] = {
        "report", "minutes", "budget", "meeting", "draft",  "review", "schedule", "garden",
        "river",  "window",  "paper",  "pencil",  "coffee", "table",  "the",      "a"};
    static const char* const fonts[] = {"DejaVu Sans", "DejaVu Serif", "Liberation Mono"};
    static const QColor colours[] = {Qt::black, Qt::darkRed, Qt::darkBlue, Qt::darkGreen};
    // Every choice below draws from this one sequence. Adding, removing or reordering a bounded
    // call changes all the text and formats after it, and results no longer compare with earlier
    // runs.
    QRandomGenerator random(8);
    const QByteArray picture = pngPicture(120, 80);

    QTextCursor c(rt.document());
    // Groups all insertions into one edit, so the document reports its change once at endEditBlock
    // instead of after every word.
    c.beginEditBlock();
    for (int p = 0; p < kParagraphs; ++p) {
        // A new document already holds one empty paragraph, which p = 0 fills. Inserting a block
        // there too would leave a blank paragraph at the top.
        if (p > 0)
            c.insertBlock();
        QTextBlockFormat block;
        // The first test wins where both divide: 77 is centred, 11 and 22 are set right, 1 is
        // left. Paragraph 0 is centred too.
        block.setAlignment(p % 7 == 0    ? Qt::AlignHCenter
                           : p % 11 == 0 ? Qt::AlignRight
                                         : Qt::AlignLeft);
        c.setBlockFormat(block);
        // Must follow setBlockFormat, which replaces the whole block format, and a paragraph's
        // list membership is kept in that format.
        if (p % 13 == 0)
            c.createList(QTextListFormat::ListDisc);
        int length = 0;
        // Words go in whole, so a paragraph ends at 280 characters or a little over. The longest
        // word takes 9 with its space, which makes 288 the most.
        while (length < kCharactersPerParagraph) {
            QTextCharFormat f;
            f.setFontFamilies({QString::fromLatin1(fonts[random.bounded(3)])});
            // Sizes run from 9 to 16 points, as bounded(8) gives 0 to 7. On average one word in
            // ten is bold, one in fourteen italic and one in thirty underlined.
            f.setFontPointSize(9 + random.bounded(8));
            f.setFontWeight(random.bounded(10) == 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(random.bounded(14) == 0);
            f.setFontUnderline(random.bounded(30) == 0);
            f.setForeground(colours[random.bounded(4)]);
            const QString word = QString::fromLatin1(words[random.bounded(16)]) + QLatin1Char(' ');
            c.insertText(word, f);
            length += int(word.size());
        }
        // Paragraphs 0, 400 and so on up to 8800 end with the picture, 23 in all, each from the
        // same PNG bytes.
        if (p % 400 == 0)
            rtf::insertPicture(c, picture, rtf::PictureKind::Png);
    }
    c.endEditBlock();
}

// One document with its printer, shared by the three benchmarks registered for it. The directory
// is declared first and so destroyed last, after the printer that writes into it. Each print goes
// to the same out.pdf.
struct Fixture
{
    QTemporaryDir dir;
    RichTextControl rt;
    QPrinter printer{QPrinter::HighResolution};
    qsizetype rtfBytes = 0;

    Fixture()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        rt.resize(900, 700);
    }
};

std::unique_ptr<Fixture> generated()
{
    auto f = std::make_unique<Fixture>();
    fillDocument(f->rt);
    f->rtfBytes = f->rt.TextRTF().size();
    return f;
}

// Returns null when the file is absent or empty, and main then registers no benchmarks for it.
std::unique_ptr<Fixture> fromFile(const QString& name)
{
    auto f = std::make_unique<Fixture>();
    const QByteArray rtf = benchFile(name);
    if (rtf.isEmpty())
        return nullptr;
    f->rt.setTextRTF(rtf);
    f->rtfBytes = rtf.size();
    return f;
}

void report(benchmark::State& state, Fixture& f)
{
    state.counters["characters"] = double(f.rt.document()->characterCount());
    state.counters["rtf_bytes"] = double(f.rtfBytes);
}

// The benchmarks run only later, from RunSpecifiedBenchmarks, so each lambda holds its own
// shared_ptr to keep the fixture alive after this function returns. All three work on the same
// control, so a selection left by one is there for the next.
void registerFor(const std::string& label, std::shared_ptr<Fixture> f)
{
    benchmark::RegisterBenchmark(("print/SelPrint/whole/" + label).c_str(),
                                 [f](benchmark::State& state) {
                                     f->rt.setSelStart(0);
                                     for (auto _ : state)
                                         f->rt.SelPrint(&f->printer);
                                     report(state, *f);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("print/QTextDocument::print/whole/" + label).c_str(),
                                 [f](benchmark::State& state) {
                                     for (auto _ : state)
                                         f->rt.document()->print(&f->printer);
                                     report(state, *f);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark(("print/SelPrint/half-selected/" + label).c_str(),
                                 [f](benchmark::State& state) {
                                     // Selects the middle half: with 1000 characters, half is 500
                                     // and the selection starts at 250 and runs to 750.
                                     const int half = f->rt.document()->characterCount() / 2;
                                     f->rt.setSelStart(half / 2);
                                     f->rt.setSelLength(half);
                                     for (auto _ : state)
                                         f->rt.SelPrint(&f->printer);
                                     // Moves the start back to 0 after the last pass, outside the
                                     // timed loop.
                                     f->rt.setSelStart(0);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The document is generated here, before the library reads its options, so this cost is paid
    // even when a filter leaves its benchmarks out.
    registerFor("generated-9000-paragraphs", generated());
    if (auto office = fromFile(QStringLiteral("office-10mb.rtf")))
        registerFor("office-10mb.rtf", std::move(office));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
