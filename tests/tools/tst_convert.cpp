/*
 * Runs the built converter as a child process and checks its exit status, its two output streams
 * and the files it leaves. initTestCase() writes in.rtf, which several tests read; the others
 * write their own input into the same folder, which lasts for the whole run. The tests hold the
 * converter to three exit statuses: 0 for success, 1 for a file it cannot read, write or open, and
 * 2 for a command line it does not accept.
 */
#include "convertfixture.h"
#include "support/oversizedfile.h"
#include "support/tmpfs.h"

#include <QDir>

// The converter's conversions between RTF and text, its options, streams and messages.

class ConvertTest : public QObject, public ConvertFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void convertsRtfToText();
    void convertsTextToRtf();
    void formatOptionWinsOverTheName();
    void writesToStandardOutput();
    void readsStandardInput();
    void reportsFailures_data();
    void reportsFailures();
    void namesWhyAFullDiskTookNoFile_data();
    void namesWhyAFullDiskTookNoFile();
    void refusesWhatTheProgramWouldNotOpen_data();
    void refusesWhatTheProgramWouldNotOpen();
    void answersHelpAndVersion();
};

void ConvertTest::initTestCase()
{
    // A check that fails in here fails initTestCase(), and Qt Test then runs none of the tests.
    startConverter();
}

void ConvertTest::convertsRtfToText()
{
    const Run run = convert({path("in.rtf"), path("out.txt")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(readFile("out.txt"), QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void ConvertTest::convertsTextToRtf()
{
    // A lone byte E9 is not valid UTF-8, so this must be read in a single-byte code page. The
    // braces are RTF syntax and have to come out escaped.
    writeFile("latin.txt", "caf\xe9 {x}\r\nnext");
    const Run run = convert({path("latin.txt"), path("out.rtf")});
    QCOMPARE(run.exitCode, 0);
    const QByteArray rtf = readFile("out.rtf");
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY2(rtf.contains("caf\\'e9 \\{x\\}") && rtf.contains("next"), rtf.constData());
    // Searching for \par also finds the start of each \pard, hence four matches for two
    // paragraphs.
    QCOMPARE(rtf.count("\\par"), 2 + 2); // two paragraphs, two \pard

    // And back: the same text.
    QCOMPARE(convert({path("out.rtf"), path("back.txt")}).exitCode, 0);
    // The way back does not restore the bytes: é is now UTF-8 and the CR LF a plain LF.
    QCOMPARE(readFile("back.txt"), QByteArray("caf\xc3\xa9 {x}\nnext"));
}

void ConvertTest::formatOptionWinsOverTheName()
{
    // Each output name asks for the other format than the option does; the two calls also cover
    // both spellings, "--to txt" and "--to=rtf".
    QCOMPARE(convert({"--to", "txt", path("in.rtf"), path("named.rtf")}).exitCode, 0);
    QVERIFY(readFile("named.rtf").startsWith("caf\xc3\xa9"));
    QCOMPARE(convert({"--to=rtf", path("in.rtf"), path("named.txt")}).exitCode, 0);
    QVERIFY(readFile("named.txt").startsWith("{\\rtf1"));
}

void ConvertTest::writesToStandardOutput()
{
    Run run = convert({path("in.rtf"), "-"});
    QCOMPARE(run.exitCode, 0);
    // "-" has no extension to tell a format by, and without --to the result is RTF.
    QVERIFY(run.out.startsWith("{\\rtf1") && run.out.endsWith("}\n"));
    run = convert({"--to", "txt", path("in.rtf"), "-"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void ConvertTest::readsStandardInput()
{
    // The input has no name here, so the text format can only come from the output's name.
    const Run run = convert({"-", path("stdin.txt")}, kRtf);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readFile("stdin.txt"), QByteArray("caf\xc3\xa9 bold\nsecond \xce\xa9"));
}

void ConvertTest::reportsFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString in = path("in.rtf");
    QTest::newRow("missing input") << QStringList{path("missing.rtf"), path("x.rtf")} << 1
                                   << "cannot read " + path("missing.rtf");
    // The folder exists, so this row covers a path that is there but cannot be read as a file.
    QTest::newRow("input is a folder")
        << QStringList{folder(), path("x.rtf")} << 1 << "cannot read " + folder();
    QTest::newRow("output cannot be written") << QStringList{in, path("no/such/folder/x.rtf")} << 1
                                              << "cannot write " + path("no/such/folder/x.rtf");
    // From here on the command line itself is wrong, which gives status 2 instead of 1.
    QTest::newRow("no arguments") << QStringList{} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("one file") << QStringList{in} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("three files") << QStringList{in, in, in} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("unknown format")
        << QStringList{"--to", "doc", in, path("x")} << 2 << "usage: tolvanpad-convert";
    // With --to as the last argument, no value is left for it to take.
    QTest::newRow("format missing")
        << QStringList{in, path("x"), "--to"} << 2 << "usage: tolvanpad-convert";
    QTest::newRow("unknown option")
        << QStringList{"--fast", in, path("x")} << 2 << "usage: tolvanpad-convert";
}

void ConvertTest::reportsFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = convert(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    // One line end means a one-line message, even for wrong usage.
    QCOMPARE(run.err.count('\n'), 1);
    // Whoever pipes the output must not get the message mixed into it.
    QVERIFY(run.out.isEmpty());
}

void ConvertTest::namesWhyAFullDiskTookNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("RTF") << "out.rtf";
    QTest::newRow("plain text") << "out.txt";
}

// A full disk takes the first bytes without a reason; the message used to say "Unknown error".
void ConvertTest::namesWhyAFullDiskTookNoFile()
{
    QFETCH(QString, name);
    const QString disk = path("disk");
    // Unmounts on every way out of the test, a skip or a failed check included, and so before the
    // fixture removes its folder.
    Tmpfs tmpfs(disk, QStringLiteral("64k"));
    if (!tmpfs.mounted())
        QSKIP("mounting a small file system needs root");
    // 40 bytes times 8192 is 327,680 bytes, five times the 65,536 the disk holds. The input itself
    // lies in the fixture's folder, outside the small disk.
    writeFile("large.txt", QByteArray("a line longer than the small disk holds\n").repeated(8192));
    const Run run = convert({path("large.txt"), disk + u'/' + name});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("cannot write") && run.err.contains("No space left on device"),
             run.err.constData());
    // Neither a cut-off output nor a temporary file may stay behind; QDir::Hidden makes the
    // listing include names that start with a dot.
    QCOMPARE(QDir(disk).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void ConvertTest::refusesWhatTheProgramWouldNotOpen_data()
{
    QTest::addColumn<OversizedFile>("file");

    // Both sizes lie just past their limit: the RTF has its head on top of 1024 MB, the text,
    // without a head, one byte more than 192 MB.
    QList<std::pair<const char*, OversizedFile>> cases = {
        {"file above a gigabyte",
         {.name = "huge.rtf",
          .head = "{\\rtf1 ",
          .rest = 1024LL * 1024 * 1024,
          .reason = "The file is larger than 1024 MB, the most this program opens"}},
        {"text above 192 MB",
         {.name = "huge.txt",
          .rest = 192LL * 1024 * 1024 + 1,
          .reason = "The file is larger than 192 MB, the most this program opens as text"}},
    };
    cases << oneCharacterTooMany();
    for (const auto& [name, file] : cases)
        QTest::newRow(name) << file;
}

void ConvertTest::refusesWhatTheProgramWouldNotOpen()
{
    QFETCH(OversizedFile, file);
    // Skips only the current row; the sparse files are still tested in the sanitizer build.
    if (!file.sparse && qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED"))
        QSKIP("a document of 64 MB takes too long under the sanitizers");
    const QString name = file.name;
    QVERIFY(writeOversized(path(name), file));
    // The refusal concerns the input, so it must be the same for either output format.
    for (const QString& to : {QStringLiteral("rtf"), QStringLiteral("txt")}) {
        const QString out = path("refused." + to);
        const Run run = convert({"--to", to, path(name), out});
        QCOMPARE(run.exitCode, 1);
        // Compares the whole message, so any further line on the error stream fails the test too.
        QCOMPARE(
            QString::fromUtf8(run.err),
            QStringLiteral("tolvanpad-convert: cannot open %1: %2\n").arg(path(name), file.reason));
        QVERIFY(!QFile::exists(out));
    }
    // Frees the space before the next row writes its file. After a failed check this is not
    // reached, and the file stays until the fixture's folder is removed.
    QFile::remove(path(name));
}

void ConvertTest::answersHelpAndVersion()
{
    Run run = convert({"--help"});
    QCOMPARE(run.exitCode, 0);
    // Help that was asked for goes to standard output with status 0, unlike the usage line for a
    // wrong call, which goes to the error stream with status 2.
    QVERIFY(run.out.startsWith("usage: tolvanpad-convert [--to rtf|txt|pdf] INPUT OUTPUT\n"));
    run = convert({"--version"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("tolvanpad-convert "));
}

// Makes a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(ConvertTest)
#include "tst_convert.moc"
