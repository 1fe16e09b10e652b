// Key-press latency with the caret at the start, in the middle and at the end of the text, and
// in a table cell past the middle.
// The real main window is pressed in turn, in the same run, with a window holding an empty
// document (the goal's measure) and with a window holding only the paragraphs the first one
// shows (what the same view costs without the rest of the document). A bare QTextEdit holding
// the same document (Qt's own layout, which the window used before it laid out only what is
// shown) is pressed in a loop of its own: its presses take up to a hundred milliseconds at
// 40 MB, and pressed in turn they left the caches cold for the others. Two more bare QTextEdits,
// one holding the shown paragraphs and one an empty document, are pressed in turn in a loop of
// their own: how far Qt's own editor stands from an empty document on the same paragraph.

#include "benchdata.h"
#include "benchseam.h"
#include "benchwindow.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/settingsstore.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextTable>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUp = 20;
constexpr int kPresses = 200;
const QSize kWindowSize(900, 700);

// One key down and up, and the repaint it causes.
double press(QWidget* target, int n)
{
    const QChar c(u'a' + n % 26);
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A + n % 26, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A + n % 26, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void warmUp(const std::vector<QWidget*>& targets)
{
    for (int i = 0; i < kWarmUp; ++i)
        for (QWidget* target : targets)
            press(target, i);
}

// Each target follows each of the others equally often; the presses' times, a list for each.
std::vector<std::vector<double>> pressInTurn(const std::vector<QWidget*>& targets)
{
    std::vector<std::vector<double>> times(targets.size());
    for (int i = 0; i < kPresses; ++i)
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const std::size_t which = (std::size_t(i) + k) % targets.size();
            times[which].push_back(press(targets[which], i));
        }
    return times;
}

// p50_<name> and p99_<name>.
void setPercentiles(benchmark::State& state, const std::string& name,
                    const std::vector<double>& times)
{
    state.counters["p50_" + name] = percentile(times, 0.5);
    state.counters["p99_" + name] = percentile(times, 0.99);
}

// p50_<name> and p99_<name>: the first times' percentile over the second's.
void setRatios(benchmark::State& state, const std::string& name, const std::vector<double>& over,
               const std::vector<double>& under)
{
    state.counters["p50_" + name] = percentile(over, 0.5) / percentile(under, 0.5);
    state.counters["p99_" + name] = percentile(over, 0.99) / percentile(under, 0.99);
}

enum class Caret { Start, Middle, End, Table };

// Paragraphs kept below the last one shown, for lines that typing pulls up into view.
constexpr int kSpareParagraphs = 20;

// A paragraph's position, moved out of any table to the paragraph beside it.
int outsideTables(const QTextDocument& doc, int position, bool after)
{
    QTextTable* table = QTextCursor(doc.findBlock(position)).currentTable();
    while (table) {
        position = after ? table->lastPosition() + 1 : table->firstPosition() - 1;
        table = QTextCursor(doc.findBlock(position)).currentTable();
    }
    return std::clamp(position, 0, doc.characterCount() - 1);
}

// The window's shown paragraphs alone: its document between the first and the last shown,
// and the caret's paragraph in it (by number, as the RTF between may move positions) and
// place in that paragraph.
struct Shown
{
    QByteArray rtf;
    int paragraph;
    int offset;

    // The caret's position in a document read from rtf.
    int caretIn(const QTextDocument& doc) const
    {
        const QTextBlock block = doc.findBlockByNumber(paragraph);
        return block.position() + std::clamp(offset, 0, block.length() - 1);
    }
};

Shown shownParagraphs(RichTextControl& rt)
{
    std::unique_ptr<QTextDocument> doc(rt.document()->clone());
    const QTextBlock first = doc->findBlock(rt.cursorForPosition(QPoint(0, 0)).position());
    QTextBlock last =
        doc->findBlock(rt.cursorForPosition(QPoint(0, rt.viewport()->height() - 1)).position());
    for (int i = 0; i < kSpareParagraphs && last.next().isValid(); ++i)
        last = last.next();
    const QTextBlock from = doc->findBlock(outsideTables(*doc, first.position(), false));
    const int to = outsideTables(*doc, last.position() + last.length() - 1, true);
    const QTextBlock caret = doc->findBlock(rt.SelStart());
    const int paragraph = caret.blockNumber() - from.blockNumber();
    const int offset = rt.SelStart() - caret.position();
    QTextCursor c(doc.get());
    c.setPosition(to);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.setPosition(0);
    c.setPosition(from.position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    return {rtf::writeRtf(*doc), paragraph, offset};
}

int caretPosition(int length, Caret caret)
{
    return caret == Caret::Start ? 0 : caret == Caret::Middle ? length / 2 : length;
}

// The end of the first cell of the first table past the middle, or the middle.
int caretInATable(const QTextDocument& doc)
{
    const int middle = (doc.characterCount() - 1) / 2;
    for (QTextBlock b = doc.findBlock(middle); b.isValid(); b = b.next())
        if (const QTextTable* table = QTextCursor(b).currentTable())
            return table->cellAt(0, 0).lastCursorPosition().position();
    return middle;
}

void typing(benchmark::State& state, const QString& file, Caret caret)
{
    const QByteArray rtf = file.isEmpty() ? QByteArray("{\\rtf1 }") : benchFile(file);
    if (rtf.isEmpty())
        return state.SkipWithError("document missing; run bench/run");

    QTemporaryDir dir;
    BenchSeam seam;
    SettingsStore settings(dir.path());
    frmword w(seam, settings);
    w.programEnd().hook = [] {};
    RichTextControl& rt = *documentOf(w);
    rt.setTextRTF(rtf);
    w.resize(kWindowSize);
    w.show();
    QApplication::processEvents();
    rt.setFocus();
    rt.setSelStart(caret == Caret::Table ? caretInATable(*rt.document())
                                         : caretPosition(int(rt.Text().size()), caret));
    QApplication::processEvents();

    frmword shownWindow(seam, settings);
    shownWindow.programEnd().hook = [] {};
    RichTextControl& shown = *documentOf(shownWindow);
    const Shown part = shownParagraphs(rt);
    shown.setTextRTF(part.rtf);
    shownWindow.resize(kWindowSize);
    shownWindow.show();
    QApplication::processEvents();
    shown.setSelStart(part.caretIn(*shown.document()));

    frmword emptyWindow(seam, settings);
    emptyWindow.programEnd().hook = [] {};
    RichTextControl& empty = *documentOf(emptyWindow);
    empty.setTextRTF("{\\rtf1 }");
    emptyWindow.resize(kWindowSize);
    emptyWindow.show();
    QApplication::processEvents();

    // The same view size as the document's, so both lay out and paint the same lines.
    QTextEdit bare;
    rtf::readRtf(*bare.document(), rtf);
    bare.resize(rt.size());
    bare.show();
    QApplication::processEvents();
    QTextCursor mid(bare.document());
    mid.setPosition(caret == Caret::Table
                        ? caretInATable(*bare.document())
                        : caretPosition(bare.document()->characterCount() - 1, caret));
    bare.setTextCursor(mid);

    QTextEdit qtShown, qtEmpty;
    rtf::readRtf(*qtShown.document(), part.rtf);
    for (QTextEdit* e : {&qtShown, &qtEmpty}) {
        e->resize(rt.size());
        e->show();
    }
    QApplication::processEvents();
    QTextCursor shownCaret(qtShown.document());
    shownCaret.setPosition(part.caretIn(*qtShown.document()));
    qtShown.setTextCursor(shownCaret);

    // The views lay out the rest of the document in the background after loading; finish
    // that first, so no press pays for it.
    for (QTextDocument* doc : {rt.document(), shown.document(), empty.document(), bare.document()})
        doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    QApplication::processEvents();
    const std::vector<QWidget*> windows = {&rt, &empty, &shown};
    warmUp(windows);
    std::vector<std::vector<double>> times;
    for (auto _ : state)
        times = pressInTurn(windows);
    const std::vector<QWidget*> bareView = {&bare};
    warmUp(bareView);
    const std::vector<double> qt = pressInTurn(bareView)[0];
    const std::vector<QWidget*> qtViews = {&qtShown, &qtEmpty};
    warmUp(qtViews);
    const std::vector<std::vector<double>> qtTimes = pressInTurn(qtViews);

    const std::vector<double>& program = times[0];
    setPercentiles(state, "ms", program);
    setPercentiles(state, "bare_ms", qt);
    setRatios(state, "ratio", program, qt);
    if (!file.isEmpty()) {
        setPercentiles(state, "empty_ms", times[1]);
        setRatios(state, "empty_ratio", program, times[1]);
        setPercentiles(state, "shown_ms", times[2]);
        setRatios(state, "shown_ratio", program, times[2]);
        setPercentiles(state, "qt_shown_ms", qtTimes[0]);
        setPercentiles(state, "qt_empty_ms", qtTimes[1]);
        setRatios(state, "qt_shown_ratio", qtTimes[0], qtTimes[1]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless told otherwise: bench/run also measures it under Xvfb.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::pair<Caret, const char*> carets[] = {{Caret::Start, "start"},
                                                    {Caret::Middle, "middle"},
                                                    {Caret::End, "end"},
                                                    {Caret::Table, "table"}};
    for (const char* doc : {"", "office-1mb.rtf", "office-10mb.rtf", "office-40mb.rtf"})
        for (const auto& [caret, where] : carets) {
            if (!*doc && caret != Caret::Start)
                continue;
            const QString file = QString::fromLatin1(doc);
            const std::string name = std::string("typing/") + (*doc ? doc : "empty") +
                                     (*doc ? "/" : "") + (*doc ? where : "");
            benchmark::RegisterBenchmark(
                name.c_str(), [file, caret](benchmark::State& s) { typing(s, file, caret); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
