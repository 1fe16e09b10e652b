// The reader's cost over each dimension of a file's tables, at n and 4n: every one must grow
// linearly, so 4n costs about four times n.

#include "platform/rtf/rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <string>

namespace {

QByteArray number(int n)
{
    return QByteArray::number(n);
}

// n fonts of distinct names, each used by a run of its own.
QByteArray fonts(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + number(i) + "\\fswiss Family " + number(i) + ";}";
    rtf += "}\n";
    for (int i = 0; i < n; ++i)
        rtf += "{\\f" + number(i) + " word} ";
    return rtf + "}";
}

QByteArray colours(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;";
    for (int i = 0; i < n; ++i)
        rtf += "\\red" + number(i % 256) + "\\green" + number(i / 256 % 256) + "\\blue" +
               number(i / 65536) + ";";
    rtf += "}\n";
    for (int i = 1; i <= n; ++i)
        rtf += "{\\cf" + number(i) + " word} ";
    return rtf + "}";
}

// Paragraph styles, each with its own indent and size, each used by a paragraph.
QByteArray styles(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet";
    for (int i = 0; i < n; ++i)
        rtf += "{\\s" + number(i) + "\\li" + number(i % 3000) + "\\fs" + number(16 + i % 40) +
               " Style " + number(i) + ";}";
    rtf += "}\n";
    for (int i = 0; i < n; ++i)
        rtf += "\\pard\\s" + number(i) + " text\\par\n";
    return rtf + "}";
}

// A list of its own, with its override, for each paragraph.
QByteArray listTables(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\*\\listtable";
    for (int i = 1; i <= n; ++i)
        rtf += "{\\list\\listtemplateid" + number(i) +
               "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers"
               "\\'01;}\\fi-360\\li720}\\listid" +
               number(i) + "}";
    rtf += "}{\\*\\listoverridetable";
    for (int i = 1; i <= n; ++i)
        rtf += "{\\listoverride\\listid" + number(i) + "\\listoverridecount0\\ls" + number(i) + "}";
    rtf += "}\n";
    for (int i = 1; i <= n; ++i)
        rtf += "\\pard\\ls" + number(i) + "\\ilvl0 item\\par\n";
    return rtf + "}";
}

QByteArray bookmarks(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\n";
    for (int i = 0; i < n; ++i)
        rtf += "{\\*\\bkmkstart mark" + number(i) + "}word{\\*\\bkmkend mark" + number(i) + "} ";
    return rtf + "}";
}

QByteArray fields(int n)
{
    QByteArray rtf = "{\\rtf1\\ansi\n";
    for (int i = 0; i < n; ++i)
        rtf += "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/" + number(i) +
               "\"}{\\fldrslt link " + number(i) + "}} ";
    return rtf + "}";
}

void readTables(benchmark::State& state, QByteArray (*make)(int))
{
    const QByteArray rtf = make(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument document;
        rtf::readRtf(document, rtf);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const struct
    {
        const char* name;
        QByteArray (*make)(int);
        int n;
    } dimensions[] = {
        // Fonts are few thousand at n: the reader is quadratic in them today.
        {"fonts", fonts, 2000},          {"colours", colours, 10000},
        {"styles", styles, 5000},        {"list-tables", listTables, 5000},
        {"bookmarks", bookmarks, 10000}, {"fields", fields, 10000},
    };
    for (const auto& d : dimensions)
        benchmark::RegisterBenchmark((std::string("scaling/") + d.name).c_str(), readTables, d.make)
            ->Arg(d.n)
            ->Arg(4 * d.n)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
