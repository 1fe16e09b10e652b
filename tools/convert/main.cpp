// tolvanpad-convert: the document codec from the command line, reading as the program opens a
// file and writing as it saves one.

#include "platform/paging/pdfexport.h"
#include "platform/rtf/documenttext.h"
#include "platform/rtf/openlimits.h"
#include "platform/rtf/plaintext.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Kept apart from the help text because a bad command line prints this line alone to stderr, while
// --help prints it ahead of kHelp on stdout.
constexpr auto kUsage = "usage: tolvanpad-convert [--to rtf|txt|pdf] INPUT OUTPUT\n";
constexpr auto kHelp =
    "Converts a document between RTF and plain text, as Tolvanpad opens and saves it, or\n"
    "exports it as a PDF laid out as Tolvanpad prints it.\n"
    "\n"
    "  INPUT             an RTF file, or any other file, read as plain text (- for standard\n"
    "                    input)\n"
    "  OUTPUT            the file to write (- for standard output, but not for a PDF)\n"
    "  --to rtf|txt|pdf  the format to write; without it, plain text when OUTPUT ends in\n"
    "                    .txt, a PDF when it ends in .pdf, RTF otherwise. A PDF has the\n"
    "                    document's own paper and margins, or else the locale's paper with\n"
    "                    2 cm margins\n"
    "  --help            show this help\n"
    "  --version         show the version\n";

enum class Format { Rtf, Text, Pdf };

struct Options
{
    QString input;
    QString output;
    // Empty when no --to was given; main then chooses by the ending of the output name.
    std::optional<Format> format;
};

enum class Parsed { Run, Help, Version, Bad };

// Fills input and output only when it returns Run. Arguments are judged from left to right and the
// first decisive one ends the scan, so "--help --bogus" gives Help but "--bogus --help" gives Bad.
// When --to is repeated, the last value wins.
Parsed parse(const QStringList& arguments, Options& options)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--help" || argument == u"-h")
            return Parsed::Help;
        if (argument == u"--version")
            return Parsed::Version;
        if (argument == u"--to" || argument.startsWith(u"--to=")) {
            // "--to=" is five characters, so "--to=pdf" leaves "pdf". For a bare "--to" this is
            // empty and is replaced by the next argument below.
            QString value = argument.mid(5);
            if (argument == u"--to") {
                // Stepping i here also keeps the loop from taking the value for a file name.
                if (++i == arguments.size())
                    return Parsed::Bad;
                value = arguments[i];
            }
            if (value == u"rtf")
                options.format = Format::Rtf;
            else if (value == u"txt")
                options.format = Format::Text;
            else if (value == u"pdf")
                options.format = Format::Pdf;
            else
                return Parsed::Bad;
        } else if (argument == u"--") {
            // Everything after "--" is a file name, even if it starts with a dash.
            files += arguments.mid(i + 1);
            break;
        } else if (argument.startsWith(u'-') && argument != u"-") {
            return Parsed::Bad;
        } else {
            files += argument;
        }
    }
    // Both names are required and extra ones are refused, so files[0] and files[1] exist below.
    if (files.size() != 2)
        return Parsed::Bad;
    options.input = files[0];
    options.output = files[1];
    return Parsed::Run;
}

void fail(const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("tolvanpad-convert: ") + message + u'\n'), stderr);
}

// Returns the whole input, or nullopt after having printed the reason, so callers add no message
// of their own. A known size is checked before any bytes are loaded, and the bytes actually read
// are checked again.
std::optional<QByteArray> readInput(const QString& path)
{
    QFile file;
    // The comma operator sets the name before the open that needs it.
    const bool opened = path == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                     : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    QByteArray bytes;
    // A pipe tells its size only once read, up to one byte past the limit.
    const qint64 size = opened && !file.isSequential() ? file.size() : 0;
    // A pipe, or a file that failed to open, counts as 0 here. The pipe is judged by the second
    // size check, the failed open by the error check at the end.
    QString reason = rtf::fileSizeRefusal(size);
    // Plain text has a size check of its own, made here before the whole file is loaded. Peeking
    // leaves the read position at the start, so readAll still returns everything.
    if (reason.isEmpty() && size > 0 && !rtf::looksLikeRtf(file.peek(4096)))
        reason = rtf::textSizeRefusal(size);
    if (!reason.isEmpty()) {
        fail(QStringLiteral("cannot open %1: %2").arg(path, reason));
        return std::nullopt;
    }
    if (opened && !file.isSequential()) {
        bytes = file.readAll();
    } else if (opened) {
        // With <= rather than <, input longer than the limit ends up with more bytes than allowed,
        // which the check below can see. Stopping at exactly the limit would make it look like
        // input that just fits.
        while (bytes.size() <= rtf::MaxRtfFileBytes) {
            const QByteArray chunk = file.read(1 << 20);
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
    }
    reason = rtf::fileSizeRefusal(bytes.size());
    if (!reason.isEmpty()) {
        fail(QStringLiteral("cannot open %1: %2").arg(path, reason));
        return std::nullopt;
    }
    // A read that fails midway gives an empty chunk just as the end of input does. Only error()
    // tells them apart, and the partial bytes are then dropped.
    if (!opened || file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

bool writeOutput(const QString& path, const QByteArray& bytes)
{
    if (path == u"-") {
        QFile out;
        // The flush pushes out buffered bytes while a failure can still be reported; on closing it
        // would go unnoticed.
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
            return false;
        }
        return true;
    }
    // Written beside the target and renamed over it once complete, so an interrupted run
    // leaves the old file whole.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // A full disk first takes part of the bytes without a reason; the next write gives it,
    // and a commit that fails on buffered bytes says only "Unknown error".
    for (qint64 at = 0; written && at < bytes.size();) {
        // Continues where the last write stopped: if 60 of 100 bytes are taken, the next call
        // offers the other 40, and a result of 0 or -1 ends the loop as a failure. Empty output
        // skips the loop and still commits an empty file.
        const qint64 n = file.write(bytes.constData() + at, bytes.size() - at);
        written = n > 0;
        // Keeps an error result of -1 from moving the offset back.
        at += std::max<qint64>(n, 0);
    }
    // Without a successful commit, QSaveFile discards its temporary file and the target stays as
    // it was.
    if (!written || !file.flush() || !file.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// The document as the program opens the bytes.
// Why the program would not open the input, or empty. Plain text is decoded into text.
QString refusal(const QByteArray& input, QString& text)
{
    // The text length of RTF is known only after parsing, so read() checks it later; text is left
    // untouched here.
    if (rtf::looksLikeRtf(input))
        return {};
    // Bytes are checked before the decoding, characters after it.
    if (QString reason = rtf::textSizeRefusal(input.size()); !reason.isEmpty())
        return reason;
    text = rtf::decodePlainText(input);
    return rtf::documentSizeRefusal(text.size());
}

// Reads the input as the program opens a file, and refuses what it refuses, with its reason.
bool read(QTextDocument& document, const QByteArray& input, const QString& name)
{
    document.setUndoRedoEnabled(false);
    QString text;
    QString reason = refusal(input, text);
    if (reason.isEmpty() && rtf::looksLikeRtf(input)) {
        rtf::readRtf(document, input);
        // Qt counts the final paragraph separator too, so an empty document reports 1 and is
        // measured as 0.
        reason = rtf::documentSizeRefusal(document.characterCount() - 1);
    } else if (reason.isEmpty()) {
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        cursor.insertText(text);
        cursor.endEditBlock();
    }
    if (!reason.isEmpty())
        fail(QStringLiteral("cannot open %1: %2").arg(name, reason));
    return reason.isEmpty();
}

// Text to text needs no document and takes the short way. All other cases go through a
// QTextDocument. Either way a refusal has been reported by the time nullopt is returned.
std::optional<QByteArray> convert(const QByteArray& input, const QString& name, Format format)
{
    if (!rtf::looksLikeRtf(input) && format == Format::Text) {
        QString text;
        if (const QString reason = refusal(input, text); !reason.isEmpty()) {
            fail(QStringLiteral("cannot open %1: %2").arg(name, reason));
            return std::nullopt;
        }
        // What a document built from this text would give back as its plain text.
        return rtf::encodePlainText(text.replace(QChar::Nbsp, u' '));
    }
    QTextDocument document;
    if (!read(document, input, name))
        return std::nullopt;
    return format == Format::Text ? rtf::encodePlainText(rtf::documentText(document))
                                  : rtf::writeRtf(document);
}

// Returns the exit code for main: 2 for a wrong command line, 1 for a failure, 0 on success.
int exportPdf(const QByteArray& input, const QString& name, const QString& output)
{
    // Reached only with an explicit --to pdf, since "-" does not end in .pdf.
    if (output == u"-") {
        fail(QStringLiteral("a PDF is written to a file, not to standard output"));
        return 2;
    }
    QTextDocument document;
    if (!read(document, input, name))
        return 1;
    // This overload takes the finished document and writes the file itself, so writeOutput is not
    // involved. An empty string means success.
    const QString error = exportPdf(document, output);
    if (!error.isEmpty()) {
        fail(QStringLiteral("cannot write %1: %2").arg(output, error));
        return 1;
    }
    return 0;
}

// QCoreApplication::arguments() needs an application object, but which class to create depends on
// the parsed arguments, so argv is converted by hand.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const Parsed parsed = parse(argumentsOf(argc, argv), options);
    // An explicit --to wins over the ending, and case is ignored, so "A.PDF" means PDF. "-" has
    // neither ending and gives RTF.
    const Format format = options.format.value_or(
        options.output.endsWith(u".txt", Qt::CaseInsensitive)   ? Format::Text
        : options.output.endsWith(u".pdf", Qt::CaseInsensitive) ? Format::Pdf
                                                                : Format::Rtf);
    // A PDF is laid out, which takes fonts and a screen's resolution; without a display the
    // offscreen platform gives both. RTF and text need only QImage for their pictures.
    std::unique_ptr<QCoreApplication> application;
    if (parsed == Parsed::Run && format == Format::Pdf) {
        // Must be set before QGuiApplication is constructed, as that is when the platform plugin
        // is loaded. A platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tolvanpad-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOLVANPAD_VERSION));

    switch (parsed) {
    case Parsed::Help:
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    case Parsed::Version:
        // Joined at compile time, so TOLVANPAD_VERSION has to be defined as a string literal.
        std::fputs("tolvanpad-convert " TOLVANPAD_VERSION "\n", stdout);
        return 0;
    case Parsed::Bad:
        std::fputs(kUsage, stderr);
        return 2;
    case Parsed::Run:
        break;
    }

    // The input is fully in memory before any output is opened, so INPUT and OUTPUT may name the
    // same file.
    const std::optional<QByteArray> input = readInput(options.input);
    if (!input)
        return 1;
    if (format == Format::Pdf)
        return exportPdf(*input, options.input, options.output);
    const std::optional<QByteArray> output = convert(*input, options.input, format);
    if (!output)
        return 1;
    return writeOutput(options.output, *output) ? 0 : 1;
}
